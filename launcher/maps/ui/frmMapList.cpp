// The map cycle list editor: maps picked from the map box and put in the order a
// hosted server cycles through them; stored only on "&OK".
#include "launcher/maps/ui/frmMapList.h"

#include "launcher/maps/ui/WaitState.h"
#include "launcher/uicommon/DialogButton.h"
#include "shared/DebugLog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Shows the two lists that a MapCycleEditor keeps and turns clicks into calls on it. A handler
// passes a row to the editor, which changes its own lists and returns the row to select, or
// nothing when there is nothing to redraw; showLists then rebuilds both widgets from the editor.
// The widgets hold no data of their own, so a change to the editor's lists shows only after
// showLists. The editor's lists are saved through cmdOK_Click, while Cancel and Escape just close
// the dialog.
QListWidget *list(const QString &name, const QString &tip, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(name);
    l->setToolTip(tip);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setMinimumSize(170, 220);
    return l;
}

void fill(QListWidget *widget, const QStringList &items, int row)
{
    widget->clear();
    widget->addItems(items);
    // Clearing drops the selection, so it is set again here; -1, or a row past the end, leaves
    // nothing selected.
    if (row >= 0 && row < widget->count()) widget->setCurrentRow(row);
}

} // namespace

// The window hints leave a title bar without a close button. The widgets are built first, then the
// tab order and the connections, and GetMapNames fills the lists last, since it needs both list
// widgets.
frmMapList::frmMapList(MapBoxList &shell, DebugLog log, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , editor_(shell, log)
    , log_(log)
{
    setObjectName(u"frmMapList"_s);
    setWindowTitle(u"Edit Map Cycle List"_s);
    setModal(true);

    auto *fraGot = new QGroupBox(u"Availible Map&s"_s, this);
    fraGot->setObjectName(u"fraMapsGot"_s);
    lstMapsGot_ = list(u"lstMapsGot"_s, u"Doubel click a map to add it to the map list"_s, fraGot);
    QPushButton *cdmAdd = button(u"cdmAdd"_s, u"&Add"_s, fraGot);
    QPushButton *cmdRefreshGotMaps = button(u"cmdRefreshGotMaps"_s, u"&Refresh"_s, fraGot);
    auto *gotButtons = new QHBoxLayout;
    gotButtons->addWidget(cdmAdd);
    gotButtons->addWidget(cmdRefreshGotMaps);
    auto *gotLayout = new QVBoxLayout(fraGot);
    gotLayout->addWidget(lstMapsGot_);
    gotLayout->addLayout(gotButtons);

    auto *fraSelected = new QGroupBox(u"Maps &To Cycle"_s, this);
    fraSelected->setObjectName(u"fraMapsSelected"_s);
    lstMapsSelected_
        = list(u"lstMapsSelected"_s, u"Doubel click a map to remove it from the map list"_s, fraSelected);
    QPushButton *cmdUP = button(u"cmdUP"_s, u"&Up"_s, fraSelected, u"Move the selected map up in the list"_s);
    QPushButton *cmdDown
        = button(u"cmdDown"_s, u"&Down"_s, fraSelected, u"Move the selected map down in the list"_s);
    QPushButton *cmdRefreshSelectedMaps = button(
        u"cmdRefreshSelectedMaps"_s, u"Re&vert"_s, fraSelected, u"Goes bacl to the last saved map list."_s);
    QPushButton *cmdRemove = button(u"cmdRemove"_s, u"R&emove"_s, fraSelected);
    QPushButton *cmdClear = button(u"cmdClear"_s, u"C&lear"_s, fraSelected);
    auto *selectedButtons = new QVBoxLayout;
    for (QPushButton *b : { cmdUP, cmdDown, cmdRefreshSelectedMaps, cmdRemove, cmdClear })
        selectedButtons->addWidget(b);
    selectedButtons->addStretch();
    auto *selectedLayout = new QHBoxLayout(fraSelected);
    selectedLayout->addWidget(lstMapsSelected_);
    selectedLayout->addLayout(selectedButtons);

    QPushButton *cmdOK = button(u"cmdOK"_s, u"&OK"_s, this);
    // Enter in the dialog presses this button, and so saves.
    cmdOK->setDefault(true);
    QPushButton *cmdCancel = button(u"cmdCancel"_s, u"&Cancel"_s, this);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);

    auto *lists = new QHBoxLayout;
    lists->addWidget(fraGot);
    lists->addWidget(fraSelected);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(bottom);

    // Chained pair by pair, each call starting where the last one ended; a new button must be put
    // into the chain at its place.
    setTabOrder(lstMapsGot_, cdmAdd);
    setTabOrder(cdmAdd, cmdRefreshGotMaps);
    setTabOrder(cmdRefreshGotMaps, lstMapsSelected_);
    setTabOrder(lstMapsSelected_, cmdUP);
    setTabOrder(cmdUP, cmdDown);
    setTabOrder(cmdDown, cmdRefreshSelectedMaps);
    setTabOrder(cmdRefreshSelectedMaps, cmdRemove);
    setTabOrder(cmdRemove, cmdClear);
    setTabOrder(cmdClear, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cdmAdd, &QPushButton::clicked, this, &frmMapList::cdmAdd_Click);
    connect(cmdRefreshGotMaps, &QPushButton::clicked, this, &frmMapList::cmdRefreshGotMaps_Click);
    connect(cmdUP, &QPushButton::clicked, this, &frmMapList::cmdUP_Click);
    connect(cmdDown, &QPushButton::clicked, this, &frmMapList::cmdDown_Click);
    connect(cmdRefreshSelectedMaps, &QPushButton::clicked, this, &frmMapList::cmdRefreshSelectedMaps_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmMapList::cmdRemove_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmMapList::cmdClear_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmMapList::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMapList::cmdCancel_Click);
    // The double click has already made its item the current one, so currentRow() is the row that
    // was clicked.
    connect(
        lstMapsGot_, &QListWidget::itemDoubleClicked, this, [this] { AddMap(lstMapsGot_->currentRow()); });
    connect(lstMapsSelected_, &QListWidget::itemDoubleClicked, this,
        [this] { RemMap(lstMapsSelected_->currentRow()); });

    GetMapNames();
    adjustSize();
    // Fixed at the size the finished layout asks for, so this has to follow the building of the
    // widgets.
    setFixedSize(sizeHint());
}

// Rebuilds both lists even if one changed, so a caller passes the row to select in each, or -1 for
// none. A currentRow() given as argument is read before the lists are cleared, which is why the
// selection can survive.
void frmMapList::showLists(int gotRow, int selectedRow)
{
    fill(lstMapsGot_, editor_.lists().got, gotRow);
    fill(lstMapsSelected_, editor_.lists().selected, selectedRow);
}

void frmMapList::GetMapNames()
{
    editor_.GetMapNames();
    showLists(-1, -1);
}

void frmMapList::CheckDublicates()
{
    editor_.CheckDublicates();
    showLists(-1, lstMapsSelected_->currentRow());
}

void frmMapList::AddMap(int index)
{
    // Without a returned row the widgets stay as they are, selection included. Otherwise the
    // returned row is selected on the left, and the right list loses its selection.
    if (const std::optional<int> gotRow = editor_.AddMap(index)) showLists(*gotRow, -1);
}

void frmMapList::RemMap(int index)
{
    // The mirror of AddMap: the returned row belongs to the right list, and the left one loses its
    // selection.
    if (const std::optional<int> selectedRow = editor_.RemMap(index)) showLists(-1, *selectedRow);
}

bool frmMapList::SaveMaps()
{
    return editor_.SaveMaps();
}

void frmMapList::cdmAdd_Click()
{
    AddMap(lstMapsGot_->currentRow());
}

void frmMapList::cmdRemove_Click()
{
    RemMap(lstMapsSelected_->currentRow());
}

void frmMapList::cmdUP_Click()
{
    // The returned row is selected on the right, ready for the next click, and the left selection
    // is kept too, unlike after AddMap or RemMap.
    if (const std::optional<int> row = editor_.MoveUp(lstMapsSelected_->currentRow()))
        showLists(lstMapsGot_->currentRow(), *row);
}

void frmMapList::cmdDown_Click()
{
    if (const std::optional<int> row = editor_.MoveDown(lstMapsSelected_->currentRow()))
        showLists(lstMapsGot_->currentRow(), *row);
}

void frmMapList::cmdClear_Click()
{
    // Asked before WaitState disables the window, so the question is not put under the hourglass
    // pointer; a refusal changes nothing.
    if (!MapCycleEditor::ConfirmClear()) return;
    // Lives to the end of the method, so the window takes input again only after the lists are
    // redrawn.
    const WaitState wait(this);
    editor_.Clear();
    showLists(-1, -1);
}

void frmMapList::cmdRefreshGotMaps_Click()
{
    const WaitState wait(this);
    // The callback lets the editor have the lists redrawn while it is still working; the call
    // after it shows the final state. Both keep the right selection and drop the left one.
    editor_.RefreshGot([this] { showLists(-1, lstMapsSelected_->currentRow()); });
    showLists(-1, lstMapsSelected_->currentRow());
}

void frmMapList::cmdRefreshSelectedMaps_Click()
{
    if (!MapCycleEditor::ConfirmRevert()) return;
    const WaitState wait(this);
    // Two callbacks for the editor to redraw with: the first drops both selections, the second
    // keeps the row selected on the right. The window stays disabled throughout, as wait outlives
    // the call.
    editor_.Revert([this] { showLists(-1, -1); }, [this] { showLists(-1, lstMapsSelected_->currentRow()); });
    showLists(-1, lstMapsSelected_->currentRow());
}

void frmMapList::cmdOK_Click()
{
    // When saving fails the dialog stays open with the edited lists, so the user can try again or
    // cancel.
    if (!SaveMaps()) return;
    log_.write(u"...map list changes saved"_s);
    done(QDialog::Accepted);
}

void frmMapList::cmdCancel_Click()
{
    log_.write(u"...map list changes canceled"_s);
    // Closes through done() and not reject(), which is overridden below to call this method and
    // would recurse without end.
    done(QDialog::Rejected);
}

// QDialog calls this for Escape; passing it on to the Cancel handler gets that way out logged too.
void frmMapList::reject()
{
    cmdCancel_Click();
}
