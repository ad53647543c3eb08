// The "Find Servers" window and the main menu's way into it.
#include "launcher/serverbrowser/ui/frmFindServers.h"

#include "launcher/addressbook/AddressBook.h"
#include "launcher/addressbook/HostBox.h"
#include "launcher/addressbook/ui/frmNew.h"
#include "launcher/core/Options.h"
#include "launcher/core/ShellActions.h"
#include "launcher/serverbrowser/ServerFilter.h"
#include "launcher/serverbrowser/ServerListModel.h"
#include "launcher/serverstatus/ui/PlayersPanel.h"
#include "shared/DebugLog.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Shows one search as a sortable, filterable list and lets the user join a server or put it in the
// address book. search builds a request from the options and the book and starts the finder; the
// finder's signals lead to sync, which passes changed lines to the model and refreshes the labels,
// buttons and player panel. The view sits on the filter, so selectedLine translates a selected row
// into the finder's line, the number the other methods work with. Hiding the window cancels a
// running search. GoFindServers owns the window's life and brings the caller's host history up to
// date afterwards.
QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Enter in the list joins; no button takes it.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QCheckBox *checkBox(const QString &name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// Enter or Down in the filter box goes on to the list, as the user means to pick from it.
class FilterKeys : public QObject {
public:
    FilterKeys(QTreeView *list, QObject *parent)
        : QObject(parent)
        , list_(list)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Other events and keys go on to the filter box as usual. The three keys handled below are
        // swallowed by returning true, so Enter does not also reach the dialog.
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down)
            return QObject::eventFilter(watched, event);
        // At the best match: the first row as the list is sorted now.
        list_->setFocus();
        // With no rows left by the filter the focus still moves, but there is no row to make
        // current.
        if (list_->model()->rowCount() > 0) list_->setCurrentIndex(list_->model()->index(0, 0));
        return true;
    }

private:
    QTreeView *list_;
};

} // namespace

frmFindServers::frmFindServers(AddressBook &book, FinderShell shell, Options &options, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMaximizeButtonHint)
    , book_(book)
    , shell_(std::move(shell))
    , options_(options)
    , finder_(new ServerFinder(this))
    , model_(new ServerListModel(this))
    , filter_(new ServerFilter(model_, this))
{
    setObjectName(u"frmFindServers"_s);
    setWindowTitle(u"Find Servers"_s);
    setModal(true);
    if (parent) setWindowIcon(parent->window()->windowIcon());

    txtFilter_ = new QLineEdit(this);
    txtFilter_->setObjectName(u"txtFilter"_s);
    txtFilter_->setPlaceholderText(u"name or map"_s);
    txtFilter_->setClearButtonEnabled(true);
    auto *lblFilter = new QLabel(u"Fi&lter:"_s, this);
    lblFilter->setObjectName(u"lblFilter"_s);
    lblFilter->setBuddy(txtFilter_);
    chkHideEmpty_ = checkBox(u"chkHideEmpty"_s, u"Hide &empty"_s, this);
    chkHideFull_ = checkBox(u"chkHideFull"_s, u"Hide f&ull"_s, this);
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(lblFilter);
    filterRow->addWidget(txtFilter_, 1);
    filterRow->addWidget(chkHideEmpty_);
    filterRow->addWidget(chkHideFull_);

    lstServers_ = new QTreeView(this);
    lstServers_->setObjectName(u"lstServers"_s);
    // The view sees the filter, not the model, so its row numbers change with sorting and
    // filtering and must not be used as finder lines.
    lstServers_->setModel(filter_);
    lstServers_->setRootIsDecorated(false);
    lstServers_->setUniformRowHeights(true);
    lstServers_->setAllColumnsShowFocus(true);
    lstServers_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstServers_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstServers_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstServers_->setSortingEnabled(true);
    lstServers_->sortByColumn(ServerListModel::kPing, Qt::AscendingOrder);
    lstServers_->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView *header = lstServers_->header();
    // The name column takes the spare width instead of the last one.
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    // Widths set once: measuring a thousand rows at every answer would stall the window.
    const QFontMetrics fm(font());
    header->setSectionResizeMode(ServerListModel::kName, QHeaderView::Stretch);
    // Each fixed column is measured from a sample text in the window's font, with some pixels
    // added for the cell's margins.
    header->resizeSection(ServerListModel::kAddress, fm.horizontalAdvance(u"255.255.255.255:22450"_s) + 16);
    header->resizeSection(ServerListModel::kMap, fm.horizontalAdvance(u"dm/boathouse_x"_s) + 16);
    header->resizeSection(ServerListModel::kPlayers, fm.horizontalAdvance(u"Players_"_s) + 24);
    header->resizeSection(ServerListModel::kPing, fm.horizontalAdvance(u"querying..._"_s) + 16);
    header->resizeSection(ServerListModel::kSource, fm.horizontalAdvance(u"LAN, master, book"_s) + 16);
    // The header's length with its present name column swapped for the sample name's width. With a
    // sample of 150, a header of 700 and a name column of 100 the least width is 150 + 24 + 700 -
    // 100 = 774.
    lstServers_->setMinimumSize(fm.horizontalAdvance(u"Stand-in server name"_s) + 24 + header->length()
            - header->sectionSize(ServerListModel::kName),
        fm.height() * 12);

    fraPlayers_ = new PlayersPanel(this);
    fraPlayers_->list()->setMinimumHeight(120);

    lblProgress_ = new QLabel(this);
    lblProgress_->setObjectName(u"lblProgress"_s);
    lblProgress_->setTextFormat(Qt::PlainText);
    prgSearch_ = new QProgressBar(this);
    prgSearch_->setObjectName(u"prgSearch"_s);
    prgSearch_->setTextVisible(false);
    prgSearch_->setMaximumHeight(fm.height());
    lblSources_ = new QLabel(this);
    lblSources_->setObjectName(u"lblSources"_s);
    // Plain text, because the label shows error texts and addresses from the options, which could
    // otherwise be read as markup.
    lblSources_->setTextFormat(Qt::PlainText);
    lblSources_->setWordWrap(true);
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(lblProgress_);
    progressRow->addWidget(prgSearch_, 1);

    cmdJoin_ = button(u"cmdJoin"_s, u"&Join"_s, this);
    cmdJoin_->setToolTip(u"Join the selected server (Enter or a double click in the list)"_s);
    cmdAddToBook_ = button(u"cmdAddToBook"_s, u"&Add to Address Book"_s, this);
    cmdRefresh_ = button(u"cmdRefresh"_s, u"Re&fresh"_s, this);
    cmdRefresh_->setToolTip(u"Look for servers again (F5)"_s);
    cmdClose_ = button(u"cmdClose"_s, u"&Close"_s, this);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : { cmdJoin_, cmdAddToBook_, cmdRefresh_, cmdClose_ })
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto *left = new QVBoxLayout;
    left->addLayout(filterRow);
    left->addWidget(lstServers_, 3);
    left->addWidget(fraPlayers_, 1);
    left->addLayout(progressRow);
    left->addWidget(lblSources_);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    // Sets the Tab order by hand to follow the layout: filter row, list, players, then the
    // buttons.
    setTabOrder(txtFilter_, chkHideEmpty_);
    setTabOrder(chkHideEmpty_, chkHideFull_);
    setTabOrder(chkHideFull_, lstServers_);
    setTabOrder(lstServers_, fraPlayers_->list());
    setTabOrder(fraPlayers_->list(), cmdJoin_);
    setTabOrder(cmdJoin_, cmdAddToBook_);
    setTabOrder(cmdAddToBook_, cmdRefresh_);
    setTabOrder(cmdRefresh_, cmdClose_);

    mnuServer_ = new QMenu(this);
    mnuServer_->setObjectName(u"mnuServer"_s);
    QAction *join = mnuServer_->addAction(u"&Join"_s);
    join->setObjectName(u"mnuServerJoin"_s);
    QAction *add = mnuServer_->addAction(u"&Add to Address Book..."_s);
    add->setObjectName(u"mnuServerAdd"_s);
    QAction *copy = mnuServer_->addAction(u"&Copy Address"_s);
    copy->setObjectName(u"mnuServerCopy"_s);
    mnuServer_->addSeparator();
    QAction *refresh = mnuServer_->addAction(u"Re&fresh"_s);
    refresh->setObjectName(u"mnuServerRefresh"_s);
    connect(join, &QAction::triggered, this, &frmFindServers::cmdJoin_Click);
    connect(add, &QAction::triggered, this, &frmFindServers::cmdAddToBook_Click);
    connect(copy, &QAction::triggered, this, [this] {
        // Asked when the action runs, not when the menu opens, because a sync or a new sort may
        // have moved the rows in between.
        const int line = selectedLine();
        if (line >= 0) QGuiApplication::clipboard()->setText(finder_->servers().at(line).address);
    });
    connect(refresh, &QAction::triggered, this, &frmFindServers::cmdRefresh_Click);
    // The entries that act on a server are switched each time the menu opens; Refresh needs no
    // selection and stays enabled.
    connect(mnuServer_, &QMenu::aboutToShow, this, [this, join, add, copy] {
        const bool selected = selectedLine() >= 0;
        for (QAction *a : { join, add, copy })
            a->setEnabled(selected);
    });

    syncTimer_.setSingleShot(true);
    syncTimer_.setInterval(100);
    connect(&syncTimer_, &QTimer::timeout, this, &frmFindServers::sync);
    // Answers come in hundreds; the list takes them in a few times a second.
    connect(finder_, &ServerFinder::changed, this, [this] {
        // A running timer is not started again; restarting it would let a steady stream of answers
        // put the update off for as long as it lasts. With 100 ms this gives at most about ten
        // updates a second.
        if (!syncTimer_.isActive()) syncTimer_.start();
    });
    connect(finder_, &ServerFinder::finished, this, &frmFindServers::searchEnded);

    connect(txtFilter_, &QLineEdit::textChanged, filter_, &ServerFilter::setText);
    connect(chkHideEmpty_, &QCheckBox::toggled, filter_, &ServerFilter::setHideEmpty);
    connect(chkHideFull_, &QCheckBox::toggled, filter_, &ServerFilter::setHideFull);
    txtFilter_->installEventFilter(new FilterKeys(lstServers_, this));
    connect(lstServers_, &QAbstractItemView::activated, this, &frmFindServers::cmdJoin_Click);
    // The selection model exists only once setModel has been called, so this connection has to
    // come after it. Setting another model later would leave it on the old selection model.
    connect(lstServers_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        enableButtons();
        showPlayers();
    });
    // A reset clears the selection without a selectionChanged signal, so the buttons and the
    // player panel need this second trigger.
    connect(filter_, &QAbstractItemModel::modelReset, this, [this] {
        enableButtons();
        showPlayers();
    });
    connect(lstServers_, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &pos) { showMenu(lstServers_->viewport()->mapToGlobal(pos)); });
    // The keyboard's way to the menu: at the selected row.
    for (const QKeySequence &keys : { QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu) }) {
        auto *shortcut = new QShortcut(keys, lstServers_);
        // Works only while the list itself has the focus, so the keys keep their usual meaning in
        // the filter box.
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            const QRect row = lstServers_->visualRect(lstServers_->currentIndex());
            // Without a current row, or with one that is filtered out, the rectangle is not valid
            // and the menu opens near the list's top left corner.
            const QPoint at = row.isValid() ? row.center() : QPoint(8, 8);
            showMenu(lstServers_->viewport()->mapToGlobal(at));
        });
    }
    connect(cmdJoin_, &QPushButton::clicked, this, &frmFindServers::cmdJoin_Click);
    connect(cmdAddToBook_, &QPushButton::clicked, this, &frmFindServers::cmdAddToBook_Click);
    connect(cmdRefresh_, &QPushButton::clicked, this, &frmFindServers::cmdRefresh_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &frmFindServers::cmdClose_Click);
    // Goes through the button's click, so F5 and the button share one path.
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, cmdRefresh_,
        &QPushButton::click);

    shell_.run().log().write(u"Opening find servers"_s);
    enableButtons();
    showProgress();
    // The list starts with the focus, so the arrow keys and Enter work at once without a trip
    // through the filter box.
    lstServers_->setFocus();
}

frmFindServers::~frmFindServers() = default;

int frmFindServers::exec()
{
    adjustSize();
    // Room for a dozen more rows than the least it needs, within the screen.
    QSize size = sizeHint() + QSize(0, fontMetrics().height() * 8);
    // At most nine tenths of the free screen area: 1920 x 1080 allows 1728 x 972. The resize below
    // still keeps to the layout's minimum, even if that is larger.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size.expandedTo(minimumSizeHint()));
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    // Read after the resize, so the centring uses the final size.
    QRect frame = frameGeometry();
    // A hidden owner gives no useful place to centre on, so the primary screen is used instead.
    if (owner && owner->isVisible())
        frame.moveCenter(owner->frameGeometry().center());
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
    return QDialog::exec();
}

void frmFindServers::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as a restore after minimizing, and must
    // not start a search. A list that already has servers is kept when the window is shown again.
    if (!event->spontaneous() && !finder_->isRunning() && finder_->servers().isEmpty()) search();
}

void frmFindServers::hideEvent(QHideEvent *event)
{
    // A closed window asks no server anything.
    if (!event->spontaneous() && finder_->isRunning()) {
        // A cancelled finder sends no finished signal, so searchEnded is called by hand to take in
        // the last lines and give back the normal cursor.
        finder_->cancel();
        searchEnded();
    }
    QDialog::hideEvent(event);
}

void frmFindServers::search()
{
    notes_.clear();
    FinderRequest request;
    const QList<BroadcastTarget> interfaces = InterfaceTargets();
    // Addresses in the options replace the interfaces altogether. Those TargetFor cannot read are
    // left out; if none remains, lanTargets is empty and the local network is not searched.
    if (options_.LanBroadcast.isEmpty()) request.lanTargets = interfaces;
    for (const QString &address : options_.LanBroadcast) {
        if (const std::optional<BroadcastTarget> t = TargetFor(address, interfaces))
            request.lanTargets.append(*t);
    }
    // This parse only decides whether the user gets a note; the range that is used comes from
    // LanPortsOr below.
    if (!ParsePortRange(options_.LanPorts))
        notes_ << u"the local network ports \""_s + options_.LanPorts + u"\" are not understood (Options)"_s;
    request.lanPorts = LanPortsOr(options_.LanPorts);
    const MasterList masters = ParseMasterList(options_.Masters);
    for (const QString &refused : masters.refused)
        notes_ << u"\""_s + refused + u"\" is no master server (Options)"_s;
    request.masters = masters.masters;
    request.book = book_.AddressEntries();
    // Kept because showProgress describes the networks, ports and book size that were asked for,
    // which the options may no longer match. It must be set before the sync at the end.
    request_ = request;

    shell_.run().log().write(u"\tlooking for servers: "_s + QString::number(request.lanTargets.size())
        + u" network(s), "_s + QString::number(request.masters.size()) + u" master(s), "_s
        + QString::number(request.book.size()) + u" address book entries"_s);
    // Paired with unsetCursor in searchEnded, which runs both when the search finishes and when
    // hiding the window cancels it.
    setCursor(Qt::BusyCursor);
    finder_->start(request);
    // Takes over the list as start left it, without waiting for the first changed signal, so the
    // old results and counts do not linger.
    sync();
}

void frmFindServers::sync()
{
    // sync is also called directly, and a pending timer would only repeat the work just done.
    syncTimer_.stop();
    // Read before the model changes, because a reset in model_->sync clears the selection.
    const int selected = selectedLine();
    // The finder forgets these lines once they are taken, so they must reach the model in this
    // same call; taking them elsewhere would leave rows out of date.
    const QList<int> changed = finder_->takeChanged();
    model_->sync(finder_->servers(), changed);
    // The search relies on the ascending order takeChanged promises. The panel is refilled only
    // when the selected server itself changed, which spares it work during a busy search.
    // showPlayers asks for the selection again, so after a reset it clears the panel.
    if (selected >= 0 && std::binary_search(changed.cbegin(), changed.cend(), selected)) showPlayers();
    showProgress();
    enableButtons();
}

void frmFindServers::searchEnded()
{
    sync();
    unsetCursor();
    if (!finder_->isRunning())
        shell_.run().log().write(u"\tservers found: "_s + QString::number(finder_->servers().size())
            + u", answered: "_s + QString::number(finder_->answered()));
}

void frmFindServers::showProgress()
{
    const int asked = int(finder_->servers().size());
    lblProgress_->setText(
        QString::number(finder_->answered()) + u" of "_s + QString::number(asked) + u" answered"_s);
    // Qt shows a bar with the range 0 to 0 as a moving busy sign, so the maximum is at least 1
    // while no server is known.
    prgSearch_->setRange(0, qMax(1, asked));
    // While the search runs the bar counts queries that ended, with or without an answer: 25 ended
    // of 40 lines shows 25 of 40. Once it has stopped the bar is full, even if a cancel left
    // queries open.
    prgSearch_->setValue(finder_->isRunning() ? finder_->ended() : qMax(1, asked));

    QStringList parts;
    if (request_.lanTargets.isEmpty()) {
        parts << u"Local network: no network here can broadcast"_s;
    } else {
        QStringList addresses;
        for (const BroadcastTarget &t : request_.lanTargets)
            addresses << t.broadcast.toString();
        parts << u"Local network: "_s + addresses.join(u", "_s) + u", ports "_s
                + PortRangeText(request_.lanPorts);
        for (const QString &error : finder_->lanErrors())
            parts << error;
    }
    if (request_.masters.isEmpty()) parts << u"no master servers set (Options)"_s;
    // Each master is in one of three states: still asked, ended with an error, or ended with the
    // number of servers it listed.
    for (const MasterOutcome &m : finder_->masters()) {
        QString text = u"master "_s + m.address + u": "_s;
        if (!m.done)
            text += u"asking..."_s;
        else if (!m.error.isEmpty())
            text += m.error;
        else
            text += QString::number(m.listed) + u" server(s)"_s;
        parts << text;
    }
    parts << u"address book: "_s + QString::number(request_.book.size()) + u" entries"_s;
    parts << notes_;
    lblSources_->setText(parts.join(u"; "_s));
}

int frmFindServers::selectedLine() const
{
    const QModelIndexList rows = lstServers_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return -1;
    const QModelIndex source = filter_->mapToSource(rows.first());
    return source.isValid() ? source.row() : -1;
}

void frmFindServers::enableButtons()
{
    const bool selected = selectedLine() >= 0;
    cmdJoin_->setEnabled(selected);
    cmdAddToBook_->setEnabled(selected);
}

void frmFindServers::showPlayers()
{
    const int line = selectedLine();
    // The model's own row count is the limit, since the panel reads from the model. It therefore
    // shows the same state as the row in the list, even when the finder is already further on.
    if (line < 0 || line >= model_->rowCount()) {
        fraPlayers_->clear();
        return;
    }
    const FoundServer &server = model_->server(line);
    // The player list is passed on only for an online server; otherwise the panel gets the status
    // line alone.
    if (server.state == FoundServer::State::Online)
        fraPlayers_->setStatus(StatusDetail(server), server.status.playerList);
    else
        fraPlayers_->setStatus(StatusDetail(server));
}

void frmFindServers::showMenu(const QPoint &globalPos)
{
    // popup returns at once, unlike exec, so no nested event loop runs here and the chosen action
    // arrives through its triggered signal.
    mnuServer_->popup(globalPos);
}

void frmFindServers::cmdJoin_Click()
{
    const int line = selectedLine();
    if (line < 0) return;
    // Copied before the window hides: hiding cancels a running search and syncs the list, after
    // which the selection may differ.
    const QString address = finder_->servers().at(line).address;
    shell_.run().log().write(u"\tjoining "_s + address);
    // Set while the window surely exists; GoFindServers reads it once exec has returned.
    joined_ = true;
    hide();
    // The launch may end the program and take this window with it.
    QPointer<frmFindServers> self(this);
    JoinPicked(shell_, address, options_);
    // Lets events left by the launch run, which may close the owner and delete this window. No
    // member may be touched after this without asking self.
    QCoreApplication::processEvents();
    if (self) done(QDialog::Accepted);
}

void frmFindServers::cmdAddToBook_Click()
{
    const int line = selectedLine();
    if (line < 0) return;
    // Asked before the dialog opens, so the user does not fill in an entry the book cannot take.
    if (!RoomForAnother(book_)) return;
    // A copy, not a reference: the dialog runs its own event loop, in which the finder can go on
    // adding servers and move its list in memory.
    const FoundServer server = finder_->servers().at(line);
    const QString name = DisplayName(server);
    frmNew dialog(book_, shell_.run().log(), this);
    // A server with neither host name nor alias is offered under its address, so the name field
    // does not start empty.
    dialog.setEntry(name.isEmpty() ? server.address : name, server.address);
    const int before = book_.AddressCount();
    dialog.exec();
    // The count tells whether an entry was added. With 5 entries before and 6 after, the new one
    // is at index 5, which is the old count; if the dialog was dismissed, the count is unchanged
    // and nothing else happens.
    if (book_.AddressCount() <= before) return;
    bookChanged_ = true;
    // Uses the finder's line from before the dialog, not the view's row, which may have moved
    // while the dialog was open.
    finder_->addedToBook(line, book_.entry(before).Alias);
    sync();
}

void frmFindServers::cmdRefresh_Click()
{
    search();
}

void frmFindServers::cmdClose_Click()
{
    // Closing hides the window, so hideEvent ends a search that is still running.
    close();
}

bool GoFindServers(AddressBook &book, FinderShell shell, Options &options, QWidget *parent)
{
    // The window is a child of the one that opened it, which a launch from it may close.
    QPointer<frmFindServers> dialog = new frmFindServers(book, shell, options, parent);
    dialog->exec();
    // The pointer turns null if the window was destroyed during exec; both answers are then false,
    // and the delete below does nothing.
    const bool joined = dialog && dialog->joined();
    const bool changed = dialog && dialog->bookChanged();
    delete dialog.data();
    // Once the program has ended, the shell's state is neither read nor written. An unchanged book
    // needs no new host history.
    if (shell.programEnded() || !changed) return joined;
    MainState state = shell.state();
    // Only hostHistory is replaced; the rest of the state goes back as it was read.
    state.hostHistory = UpdateAddressCombo(RemoveAddressHosts(state.hostHistory, book), book);
    shell.applyState(state);
    return joined;
}

QAction *AddFindServersEntry(QMenu *menu, QAction *after, QWidget *window, std::function<void()> open)
{
    auto *action = new QAction(u"&Find Servers..."_s, window);
    action->setObjectName(u"mnuRMBFindServers"_s);
    action->setShortcut(QKeySequence(Qt::Key_F6));
    action->setShortcutContext(Qt::WindowShortcut);
    const QList<QAction *> actions = menu->actions();
    const qsizetype at = actions.indexOf(after);
    // Inserted before the action that follows after: in a menu A, B, C with after = B it goes
    // before C. If after is last or not in the menu, the null makes insertAction append.
    menu->insertAction(at >= 0 && at + 1 < actions.size() ? actions.at(at + 1) : nullptr, action);
    // On the window too, so that F6 works with the menu closed.
    window->addAction(action);
    // With the window as context the connection ends when the window is destroyed, so open is not
    // called for a window that is gone. The lambda holds its own copy of open, which outlives this
    // call.
    QObject::connect(action, &QAction::triggered, window, [open = std::move(open)] { open(); });
    return action;
}
