// The launcher's main window: its controls wired to the rules (frmMainStartup.cpp
// holds its start-up and shutdown, frmMainMenus.cpp its menus and keys).
#include "launcher/shell/ui/frmMain.h"

#include "launcher/addressbook/HostBox.h"
#include "launcher/addressbook/ui/frmAddressBook.h"
#include "launcher/commands/ParametersBox.h"
#include "launcher/commands/ui/DocumentViewer.h"
#include "launcher/commands/ui/InsertCommandMenu.h"
#include "launcher/consolelog/ui/frmLogFound.h"
#include "launcher/discovery/ConfigDiscovery.h"
#include "launcher/discovery/ConfigFiles.h"
#include "launcher/discovery/LeaveModBox.h"
#include "launcher/discovery/MapBox.h"
#include "launcher/discovery/MapListLoader.h"
#include "launcher/discovery/ModBox.h"
#include "launcher/discovery/ModDiscovery.h"
#include "launcher/discovery/ui/BusyBox.h"
#include "launcher/discovery/ui/ConfigMenus.h"
#include "launcher/discovery/ui/SwallowNextPress.h"
#include "launcher/launch/DMFlags.h"
#include "launcher/launch/ui/RunMenu.h"
#include "launcher/maps/MapRename.h"
#include "launcher/maps/ui/MapBoxEvents.h"
#include "launcher/maps/ui/MapPopup.h"
#include "launcher/modcontrol/ModControlHost.h"
#include "launcher/notes/MapNote.h"
#include "launcher/notes/ui/MapNoteWindows.h"
#include "launcher/serverbrowser/ui/frmFindServers.h"
#include "launcher/settings/ProfileAssociation.h"
#include "launcher/settings/ProfileFile.h"
#include "launcher/settings/ui/frmOptions.h"
#include "launcher/shell/ui/MainStateBinding.h"
#include "launcher/shell/ui/MainWindowFilters.h"
#include "launcher/uicommon/SpinBar.h"
#include "launcher/uicommon/WindowShow.h"
#include "launcher/windows/PopupCompleter.h"
#include "launcher/windows/frmAbout.h"
#include "launcher/windows/frmWait.h"
#include "shared/AppInfo.h"
#include "shared/TextFunctions.h"
#include "ui_frmMain.h"

#include <QShortcut>
#include <QShowEvent>

using namespace Qt::StringLiterals;

namespace {

QString arrayName(const QString &name, int index)
{
    return name + u"("_s + QString::number(index) + u")"_s;
}

} // namespace

frmMain::frmMain(RunContext run, QWidget *parent)
    : QWidget(parent)
    , run_(std::move(run))
    , ui_(std::make_unique<Ui::frmMain>())
{
    ui_->setupUi(this);
    setWindowTitle(app::kTitle);
    // Fixed single border, no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    modLibraries_ = ModControlHost::LibraryCandidates();
    setupControls();
    connectHandlers();

    CentreOnScreen(this);
}

frmMain::~frmMain()
{
    if (busy_) QApplication::restoreOverrideCursor();
    // The controls still send events while they are destroyed after this body; the
    // watchers and connections that reach into the window go first.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    delete mapBoxEvents_;
    // Deleting one may delete another, so each is held by a guard.
    QList<QPointer<QObject>> watchers;
    for (QObject *child : children()) {
        if (!child->isWidgetType()) watchers.append(child);
    }
    for (const QPointer<QObject> &child : watchers)
        delete child.data();
}

void frmMain::setupControls()
{
    // Designer names no object "optHost(0)": the control arrays take the system's names here.
    optHost_[0] = ui_->optHost_0_;
    optHost_[1] = ui_->optHost_1_;
    const auto flags = FlagBoxes(*ui_);
    for (int i = 0; i < 2; ++i)
        optHost_[i]->setObjectName(arrayName(u"optHost"_s, i));
    for (int i = 0; i < kDMFlagCount; ++i) {
        chkDMFlag_[i] = flags[static_cast<size_t>(i)];
        chkDMFlag_[i]->setObjectName(arrayName(u"chkDMFlag"_s, i));
    }

    // Enter adds nothing to a box's list nor swaps its text for a listed name. The
    // map list brings its own completer (any part of the name) when it is filled;
    // a mod named in capitals is used as written.
    ui_->cboMapName->setCompleter(nullptr);
    ui_->cboMODName->setCompleter(nullptr);
    ShowList(ui_->cboMapName, &lists_.maps);
    // Rows of one height are laid out without measuring each: the list of a large
    // installation opens in a moment instead of most of a second.
    if (auto *view = qobject_cast<QListView *>(ui_->cboMapName->view())) view->setUniformItemSizes(true);
    ShowList(ui_->cboMODName, &lists_.mods);
    ShowList(ui_->cboHostName, &lists_.hosts);
    ShowList(ui_->cboAddidCommand, &lists_.parameters);
    // The history is offered while typing; "10.0.0.1" never becomes a listed "10.0.0.12".
    (new PopupCompleter(ui_->cboHostName))->setObjectName(u"cboHostNameCompleter"_s);
    (new PopupCompleter(ui_->cboAddidCommand))->setObjectName(u"cboAddidCommandCompleter"_s);

    // Sizes that follow the font: the small buttons and the number boxes.
    ui_->cmdInsertMap->setFixedWidth(ui_->cmdInsertMap->fontMetrics().horizontalAdvance(u">"_s) + 14);
    ui_->cmdInsertCommand->setFixedWidth(ui_->cmdInsertMap->minimumWidth());
    ui_->cmdClearHost->setFixedWidth(ui_->cmdClearHost->fontMetrics().horizontalAdvance(u"X"_s) + 14);
    const int numberWidth = ui_->txtPort->fontMetrics().horizontalAdvance(u"000000"_s) + 12;
    ui_->txtPort->setMinimumWidth(numberWidth);
    for (auto [box, bar] : { std::pair { ui_->txtMaxPlayers, ui_->vsMaxPlayers },
             std::pair { ui_->txtFrag, ui_->vsFrag }, std::pair { ui_->txtTime, ui_->vsTime } }) {
        box->setFixedWidth(numberWidth);
        bar->setFixedHeight(box->sizeHint().height());
        CountUpwards(bar);
    }
    // Building the tab strip measured its page before these sizes were set; nested
    // layouts keep what they measured until told.
    for (QLayout *l : findChildren<QLayout *>())
        l->invalidate();
    // The window as designed (the values of one copy, beside MainState); the bars stand where their boxes
    // say.
    ApplyState(*ui_, MainController::DesignState());
    txtMaxPlayers_LostFocus();
    txtFrag_LostFocus();
    txtTime_LostFocus();
    for (QWidget *w : findChildren<QWidget *>()) {
        if (!w->objectName().isEmpty() && !controls_.contains(w->objectName()))
            controls_.insert(w->objectName(), w);
    }

    connect(ui_->mnuRMBOpenGameDir, &QAction::triggered, this, &frmMain::OpenGameDirectory);
    connect(ui_->mnuRMBOpenBaseDir, &QAction::triggered, this, &frmMain::OpenBaseDirectory);
    // The entry shows the window's key for it; the window's own F10 does the work
    // (an entry of a popup menu takes no keys), so the two never compete.
    connect(ui_->mnuRMBExit, &QAction::triggered, this, [this] { close(); });
    connect(ui_->mnuRMBExitWithoutSaving, &QAction::triggered, this, &frmMain::ExitWithoutSaving);
}

void frmMain::connectHandlers()
{
    connect(ui_->chkMPOptions, &QCheckBox::toggled, this, [this] { chkMPOptions_Click(); });
    connect(ui_->chkPort, &QCheckBox::toggled, this, [this] { chkPort_Click(); });
    connect(ui_->chkPassword, &QCheckBox::toggled, this, [this] { chkPassword_Click(); });
    connect(optHost_[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on) optHost_Selected(true);
    });
    connect(optHost_[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on) optHost_Selected(false);
    });
    connect(ui_->vsMaxPlayers, &QScrollBar::valueChanged, this, [this] { vsMaxPlayers_Change(); });
    connect(ui_->vsFrag, &QScrollBar::valueChanged, this, [this] { vsFrag_Change(); });
    connect(ui_->vsTime, &QScrollBar::valueChanged, this, [this] { vsTime_Change(); });

    // The label over the password box takes clicks only while the box cannot.
    ui_->lblPassword->setVisible(!ui_->txtPassword->isEnabled());

    // Leaving a box runs its check; the label takes a click for the box beneath.
    const auto onLeave = [this](QWidget *box, std::function<void(Qt::FocusReason)> left) {
        box->installEventFilter(new LeaveWatch(this, std::move(left)));
    };
    onLeave(ui_->txtMaxPlayers, [this](Qt::FocusReason) { txtMaxPlayers_LostFocus(); });
    onLeave(ui_->txtFrag, [this](Qt::FocusReason) { txtFrag_LostFocus(); });
    onLeave(ui_->txtTime, [this](Qt::FocusReason) { txtTime_LostFocus(); });
    onLeave(ui_->txtPassword, [this](Qt::FocusReason reason) {
        txtPassword_LostFocus();
        // A refused password keeps the focus; the click that tried to leave it is
        // dropped as the mod box drops it, so it does not act behind the message.
        if (QApplication::focusWidget() == ui_->txtPassword && reason == Qt::MouseFocusReason)
            SwallowNextPress::install();
    });
    ui_->txtPassword->installEventFilter(new EventWatch(this, QEvent::EnabledChange, [this](QEvent *) {
        ui_->lblPassword->setVisible(!ui_->txtPassword->isEnabled());
        return true;
    }));
    ui_->lblPassword->installEventFilter(new EventWatch(this, QEvent::MouseButtonPress, [this](QEvent *e) {
        if (static_cast<QMouseEvent *>(e)->button() != Qt::LeftButton) return true;
        lblPassword_Click();
        return false;
    }));
    onLeave(ui_->cboMODName, [this](Qt::FocusReason reason) { leaveModBox(reason == Qt::MouseFocusReason); });
    onLeave(ui_->cboHostName, [this](Qt::FocusReason) {
        MainState s = state();
        HostBoxLostFocus(s, book_);
        applyState(s);
    });
    onLeave(ui_->cboAddidCommand, [this](Qt::FocusReason) { CheckAddComOnLeave(*this); });
    // The right button opens the main menu over the window's frames, wherever the pointer is.
    qApp->installEventFilter(new MainWindowRightClick(
        this, [this](QWidget *w, QMouseEvent *mouse, bool press) { return rightClick(w, mouse, press); }));
    // Function keys belong to the window, before any of its controls (not to its dialogs).
    for (const int key : { Qt::Key_F1, Qt::Key_F2, Qt::Key_F5, Qt::Key_F10 }) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] {
            if (!ended_) handleFunctionKey(key);
        });
    }
    // The keyboard's way to the main menu, as on every Linux desktop: at the focused control.
    for (const QKeySequence &keys : { QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu) }) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (!ended_) ShowRMBMenuAtFocus();
        });
    }

    connect(ui_->tabGameType, &QTabWidget::tabBarClicked, this, [this] { RefreshDMFlags(); });
    connectDMFlags();
    connectDiscovery();
    // The mod control is attached during Load: the Run button and its menu look it up when they run.
    WireLaunch(*this, ui_->cmdRun, [this](const QPoint &pos) { ShowRunSiNPopup(pos); });
    connectSubsystems();
    connectMaps();
    connect(
        ui_->mnuLoadProfile, &QAction::triggered, this, [this] { LoadFromFile(*this, options_, modHost_); });
    connect(ui_->mnuSaveProfile, &QAction::triggered, this, [this] {
        const QPointer<QWidget> focused = QApplication::focusWidget();
        leaveFocusedBox();
        SaveToFile(*this, options_, modHost_);
        // The window is busy while it saves, which drops the keyboard focus; the user
        // goes on typing where they were.
        if (focused && focused->window() == this && focused->isEnabled()) focused->setFocus();
    });
}

// ---------------------------------------------------------------- state

MainState frmMain::state() const
{
    return ReadState(*ui_);
}

void frmMain::applyState(const MainState &state)
{
    // The option's handler shows its mode even while multiplayer stays off; the
    // multiplayer box has the last word, as after the user's clicks.
    if (ApplyState(*ui_, state)) MultiPlayer(state.multiplayer);
}

void frmMain::runCommand()
{
    // A count-down or a switch that comes round after a quit request launches nothing.
    if (ended_) return;
    // A box still being typed in counts as left (as a click on the button leaves it);
    // a box that keeps the focus refused its text, and the launch waits for it.
    if (!leaveFocusedBox()) return;
    RunCommand(*this, options_, modHost_);
}

void frmMain::ShowRunSiNPopup(const QPoint &globalPos)
{
    if (ended_ || !leaveFocusedBox()) return;
    ShowRunMenu(*this, options_, modHost_, ui_->cmdRun, this, globalPos);
}

bool frmMain::leaveFocusedBox()
{
    const QPointer<QWidget> focused = QApplication::focusWidget();
    if (!focused || focused->window() != this || !isVisible()) return true;
    // The box gets its focus-out as on any other way out of it, so its own leave
    // rule runs (the add-in's boxes included), then has the focus back.
    focused->clearFocus();
    if (!focused || ended_) return false;
    if (QApplication::focusWidget() == focused) return false;
    if (focused->isEnabled() && focused->isVisible()) focused->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmMain::focusPassword()
{
    if (ui_->txtPassword->isEnabled()) ui_->txtPassword->setFocus();
}

bool frmMain::consoleLog(const QString &gameDir)
{
    const bool goOn = ShowLogFound(options_, this, gameDir);
    // A quit request (SIGTERM, a logout) while the window was open ended the
    // program and closed the window: the launch that opened it must not go on.
    if (ended_) {
        options_.ContinueLaunch = false;
        return false;
    }
    return goOn;
}

void frmMain::waitToRun(int &launchDelay)
{
    frmWait wait(
        launchDelay, run_, [this] { runCommand(); }, [this] { EndProgram(); }, [this] { return ended_; },
        this);
    wait.exec();
}

void frmMain::hostChanged(bool host)
{
    if (modHost_) modHost_->Server(host);
}

void frmMain::setModControlLibraries(const QStringList &libraries)
{
    modLibraries_ = libraries;
}

// ---------------------------------------------------------------- deathmatch flags

void frmMain::RefreshDMFlags(bool blankAfterColon)
{
    MainState s = state();
    const double n = DMFlags(s, modHost_);
    // A too large extra value was reset to "0".
    if (ui_->txtExtraDMFlag->text() != s.flags.extraText) ui_->txtExtraDMFlag->setText(s.flags.extraText);
    ui_->fraDMFlags->setTitle(DMFlagsCaption(n, blankAfterColon));
}

void frmMain::connectDMFlags()
{
    for (int i = 0; i < kDMFlagCount; ++i) {
        QCheckBox *box = chkDMFlag_[i];
        // The exclusion follows clicks only: boxes set from a number must keep
        // every bit, "Skin Teams" and "Model Teams" together included.
        connect(box, &QCheckBox::clicked, this, [this, i] {
            MainState s = state();
            DMFlagClicked(s.flags, i);
            applyState(s);
            RefreshDMFlags();
        });
        // A box set from a switch, a profile or the stored settings shows its
        // number in the caption as a click would.
        connect(box, &QCheckBox::toggled, this, [this] { RefreshDMFlags(); });
    }
    // toggled: a stored state restored in code enables the text as a click does.
    connect(ui_->chkExtraDMFlag, &QCheckBox::toggled, this, [this](bool on) {
        ui_->txtExtraDMFlag->setEnabled(on);
        RefreshDMFlags(false);
    });
    connect(ui_->txtExtraDMFlag, &QLineEdit::textChanged, this, [this] { RefreshDMFlags(false); });
    // Keys that leave the text as it is (arrows, Home, End, Enter) still count
    // as a key press in the box.
    connect(ui_->txtExtraDMFlag, &QLineEdit::cursorPositionChanged, this, [this] {
        if (ui_->txtExtraDMFlag->hasFocus()) RefreshDMFlags(false);
    });
    connect(ui_->txtExtraDMFlag, &QLineEdit::returnPressed, this, [this] { RefreshDMFlags(false); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old == ui_->txtExtraDMFlag || now == ui_->txtExtraDMFlag) RefreshDMFlags(false);
    });
}

// ---------------------------------------------------------------- discovery

void frmMain::UpdateAllMaps()
{
    // A refresh asked for now replaces the start-up list still being read.
    mapLoader_->cancel();
    const BusyBox busy(ui_->cboMapName);
    ::UpdateAllMaps(lists_.maps, state().gameDir(), options_, run_);
    releaseMapToolTip();
}

void frmMain::releaseMapToolTip()
{
    if (auto *events = qobject_cast<MapBoxEvents *>(mapBoxEvents_.data())) events->releaseToolTip();
}

void frmMain::FindMOD()
{
    ::FindMOD(lists_.mods, modHost_, run_.log());
}

bool frmMain::leaveModBox(bool byMouse)
{
    if (LeaveModBox(*this, options_)) return true;
    ui_->cboMODName->setFocus(Qt::OtherFocusReason);
    // The message came between the click's press and its release: the
    // control clicked gets neither the press nor the click.
    if (byMouse) SwallowNextPress::install();
    return false;
}

void frmMain::refreshModsList()
{
    ui_->List1->clear();
    ui_->List2->clear();
    RefreshModsList(lists_.mods, modHost_, run_.log());
}

void frmMain::connectDiscovery()
{
    mapLoader_ = new MapListLoader(&lists_.maps, BusyPointerOver(ui_->cboMapName), this);
    connect(ui_->mnuRefreshMods, &QAction::triggered, this, [this] { refreshModsList(); });
    connect(ui_->mnuRefreshAllMaps, &QAction::triggered, this, [this] { UpdateAllMaps(); });
    connect(ui_->mnuRefreshBaseMaps, &QAction::triggered, this, [this] {
        mapLoader_->cancel();
        ui_->cboMapName->setEditText(QString());
        const BusyBox busy(ui_->cboMapName);
        RefreshBaseMaps(lists_.maps, options_, run_);
    });
    connect(ui_->mnuRefreshModMaps, &QAction::triggered, this, [this] {
        mapLoader_->cancel();
        const QString gameDir = state().gameDir();
        ui_->cboMapName->setEditText(QString());
        const BusyBox busy(ui_->cboMapName);
        RefreshModMaps(lists_.maps, gameDir, options_, run_);
    });

    configMenus_ = new ConfigMenus(
        this, [this] { return state().gameDir(); }, [this] { return options_.AlwaysIncCommand; }, run_.log());
    connect(ui_->cmdEditConf, &QAbstractButton::clicked, this,
        [this] { EditConfig(configMenus_->editConfigName(), u"base"_s); });
    ui_->cmdEditConf->installEventFilter(
        new RightReleaseWatch(this, [this](const QPoint &pos) { configMenus_->ShowConfigPopup(pos); }));

    (new PopupCompleter(ui_->cboMapName))->setObjectName(u"cboMapNameCompleter"_s);
}

// ---------------------------------------------------------------- address book, commands, options

QList<AddressAlias> frmMain::addressAliases() const
{
    return AddressAliases(book_);
}

void frmMain::updateAddressCombo()
{
    MainState s = state();
    s.hostHistory = UpdateAddressCombo(s.hostHistory, book_);
    applyState(s);
}

void frmMain::bringForward(Focus focus)
{
    show();
    raise();
    activateWindow();
    if (focus == Focus::HostName)
        ui_->cboHostName->setFocus();
    else
        ui_->cmdRun->setFocus();
}

void frmMain::hostBoxChanged()
{
    const HostToolTips tips = HostBoxToolTips(ui_->cboHostName->currentText(), options_, book_);
    ui_->cmdClearHost->setToolTip(tips.clearButton);
    ui_->cboHostName->setToolTip(tips.hostBox);
}

void frmMain::connectSubsystems()
{
    connect(ui_->mnuRMBOptions, &QAction::triggered, this, [this] { ShowOptions(options_, *this, this); });
    const auto findServers = [this](QWidget *over) { return GoFindServers(book_, *this, options_, over); };
    const auto openBook = [this, findServers] { GoAddressBook(book_, *this, options_, this, findServers); };
    AddFindServersEntry(
        ui_->mnuRMB, ui_->mnuRMBAddressBook, this, [this, findServers] { findServers(this); });
    connect(ui_->mnuRMBAddressBook, &QAction::triggered, this, openBook);
    connect(ui_->cmdAddressBook, &QAbstractButton::clicked, this, openBook);
    connect(ui_->cboHostName, &QComboBox::editTextChanged, this, [this] { hostBoxChanged(); });
    connect(ui_->cmdClearHost, &QAbstractButton::clicked, this, [this] {
        MainState s = state();
        ClearOrRestoreHost(s, options_);
        applyState(s);
        ui_->cboHostName->setFocus();
    });

    connect(ui_->cmdAbout, &QAbstractButton::clicked, this, [this] { ShowAbout(this); });
    ui_->cmdAbout->installEventFilter(new RightReleaseWatch(this, [this](const QPoint &) {
        ShowTextFile(static_cast<const ShellActions &>(*this), run_.log(), this);
    }));

    insertMenu_ = new InsertCommandMenu(*this, run_.log(), options_, customCommands_, this);
    connect(ui_->cmdInsertCommand, &QAbstractButton::clicked, this, [this] {
        configMenus_->AddExecConfigs();
        configMenus_->AddExecMODConfigs();
        insertMenu_->showBeside(ui_->cmdInsertCommand, configMenus_->execMenu(), ui_->cboAddidCommand);
    });
    connect(
        ui_->cboAddidCommand->lineEdit(), &QLineEdit::returnPressed, this, [this] { CheckAddCom(*this); });
}

// ---------------------------------------------------------------- maps

QStringList frmMain::mapList() const
{
    mapLoader_->finish();
    return lists_.maps.names().toStringList();
}

void frmMain::removeMapEntry(int index)
{
    mapLoader_->finish();
    if (index < 0 || index >= lists_.maps.rowCount()) return;
    lists_.maps.removeRows(index, 1);
}

void frmMain::refreshMaps()
{
    UpdateAllMaps();
}

void frmMain::connectMaps()
{
    connect(ui_->cmdRenameMap, &QAbstractButton::clicked, this, [this] { cmdRenameMap_Click(*this); });
    connect(
        ui_->cmdDeleteMap, &QAbstractButton::clicked, this, [this] { cmdDeleteMap_Click(*this, options_); });
    mapPopup_ = new MapPopup(*this, options_, this,
        { [this](const QString &map) { EditMapNote(map, this); },
            [](const QString &map) { ConfirmDeleteMapNote(map); },
            [this](const QString &) { OpenMapNoteManager(this); } });
    connect(ui_->cmdInsertMap, &QAbstractButton::clicked, this,
        [this] { mapPopup_->cmdInsertMap_Click(ui_->cmdInsertMap, ui_->cboMapName); });
    auto *events = new MapBoxEvents(ui_->cboMapName, ui_->cboMapName->lineEdit(), ui_->fraMapName,
        { [this] { return state().gameDir(); },
            [this] {
                ui_->cmdRun->setFocus();
                CheckAddCom(*this);
            },
            [box = ui_->cboMapName]() -> std::optional<QString> {
                // A box being destroyed is no combo box any longer.
                if (const auto *combo = qobject_cast<QComboBox *>(box)) return combo->currentText();
                return std::nullopt;
            },
            [this](const QString &text) { ui_->cboMapName->setEditText(text); } });
    connect(ui_->cboMapName, &QComboBox::editTextChanged, events, &MapBoxEvents::cboMapName_Change);
    connect(ui_->cboMapName, &QComboBox::currentTextChanged, events, &MapBoxEvents::cboMapName_Change);
    mapBoxEvents_ = events;
    // The frame's tooltip offers a random map for a click on it.
    ui_->fraMapName->installEventFilter(
        new LeftClickWatch(this, [this] { mapPopup_->mnuRandomMap_Click(); }));
}
