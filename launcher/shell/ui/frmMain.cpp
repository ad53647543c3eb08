// The launcher's main window: its controls, menus, start-up and shutdown.
#include "launcher/shell/ui/frmMain.h"

#include "launcher/addressbook/AddressBookFile.h"
#include "launcher/addressbook/HostBox.h"
#include "launcher/addressbook/ui/frmAddressBook.h"
#include "launcher/commands/ParametersBox.h"
#include "launcher/commands/ui/DocumentViewer.h"
#include "launcher/commands/ui/InsertCommandMenu.h"
#include "launcher/consolelog/ui/frmLogFound.h"
#include "launcher/discovery/ConfigDiscovery.h"
#include "launcher/discovery/ConfigFiles.h"
#include "launcher/discovery/ListFill.h"
#include "launcher/discovery/MapBox.h"
#include "launcher/discovery/ModBox.h"
#include "launcher/discovery/ModDiscovery.h"
#include "launcher/discovery/ui/BusyBox.h"
#include "launcher/discovery/ui/ConfigMenus.h"
#include "launcher/discovery/ui/MapListLoader.h"
#include "launcher/discovery/ui/SwallowNextPress.h"
#include "launcher/launch/DMFlags.h"
#include "launcher/launch/RunSiN.h"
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
#include "launcher/settings/RegistrySettings.h"
#include "launcher/settings/ui/frmOptions.h"
#include "launcher/shell/CommandLineSwitches.h"
#include "launcher/shell/MainController.h"
#include "launcher/shell/MultiplayerRules.h"
#include "launcher/shell/ui/MainStateBinding.h"
#include "launcher/shell/ui/MainWindowFilters.h"
#include "launcher/windows/PopupCompleter.h"
#include "launcher/windows/frmAbout.h"
#include "launcher/windows/frmWait.h"
#include "launcher/windows/frmWelcome.h"
#include "modcontract/ControlFactory.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "shared/AppInfo.h"
#include "shared/BusyPointer.h"
#include "shared/DebugLog.h"
#include "shared/FileProcs.h"
#include "shared/FolderNames.h"
#include "shared/TextFunctions.h"
#include "ui_frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The window lets queued events run at a few fixed points, as the start-up expects.
void doEvents(int times = 1)
{
    for (int i = 0; i < times; ++i)
        QCoreApplication::processEvents();
}

QString arrayName(const QString &name, int index)
{
    return name + u"("_s + QString::number(index) + u")"_s;
}

void countUpwards(QScrollBar *bar)
{
    // The largest value sits at the top, so the upper arrow counts up. Qt turns
    // only the thumb round, so the arrows, track clicks and keys are turned here.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            bar->setSliderPosition(bar->value() - bar->singleStep());
            break;
        case QAbstractSlider::SliderSingleStepSub:
            bar->setSliderPosition(bar->value() + bar->singleStep());
            break;
        case QAbstractSlider::SliderPageStepAdd:
            bar->setSliderPosition(bar->value() - bar->pageStep());
            break;
        case QAbstractSlider::SliderPageStepSub:
            bar->setSliderPosition(bar->value() + bar->pageStep());
            break;
        default:
            break;
        }
    });
}

} // namespace

frmMain::frmMain(QWidget *parent)
    : QWidget(parent)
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

    centreOnScreen();
}

void frmMain::centreOnScreen()
{
    layout()->activate();
    setFixedSize(sizeHint());
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

void frmMain::settleSizes()
{
    // Until the window is first shown, a control whose size changes (a page the
    // mod control fills, a box given its list) does not tell the layouts round
    // it, and the mod box measures its list only when it is shown. Shown at such
    // stale sizes, the window would be resized straight after and painted twice.
    for (QWidget *w : findChildren<QWidget *>())
        w->updateGeometry();
    for (QComboBox *box : findChildren<QComboBox *>()) {
        // A box on a hidden page (the mod control's) measures itself when that page first shows.
        if (box->sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow || !box->isVisibleTo(this))
            continue;
        // What its first show does: measure the list it holds now, once.
        QShowEvent shown;
        QCoreApplication::sendEvent(box, &shown);
    }
    layout()->invalidate();
}

void frmMain::answerLayoutRequests()
{
    // Showing sets off a round of layout requests (each layout tells the one
    // round it, and the tab strip repaints itself on its own). Answered now they
    // fall into the first paint; left to the event loop they come just after it
    // and paint the tab strip and its page a second time.
    struct Requests : QObject {
        int seen = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::LayoutRequest) ++seen;
            return false;
        }
    } requests;
    qApp->installEventFilter(&requests);
    for (int round = 0; round < 16; ++round) {
        requests.seen = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (requests.seen == 0) break;
    }
    qApp->removeEventFilter(&requests);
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
        countUpwards(bar);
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

void frmMain::passwordRead(const std::optional<QString> &secret)
{
    settlePassword();
    if (!options_.PasswordPending) return;
    options_.PasswordPending = false;
    if (secret) ui_->txtPassword->setText(*secret);
    if (passwordWait_) passwordWait_->quit();
}

void frmMain::settlePassword()
{
    // A password typed, or loaded from a profile, meanwhile is the one that counts.
    if (options_.PasswordPending && ui_->txtPassword->text() != pendingPassword_)
        options_.PasswordPending = false;
}

bool frmMain::waitForPassword()
{
    settlePassword();
    if (!options_.PasswordPending) return true;
    {
        BusyPointer busy;
        QEventLoop loop;
        passwordWait_ = &loop;
        QTimer::singleShot(platform::SecretStore::timeoutMs(), &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        passwordWait_ = nullptr;
    }
    if (ended_) return false;
    if (!options_.PasswordPending) return true;
    WriteLog(u"#stored password not read from the keyring"_s);
    platform::dialogs().message(kPasswordNotReadText, kPasswordNotReadTitle, platform::Icon::Exclamation);
    return false;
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
        launchDelay, [this] { runCommand(); }, [this] { EndProgram(); }, [this] { return ended_; }, this);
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
    ::UpdateAllMaps(lists_.maps, state().gameDir(), options_);
    releaseMapToolTip();
}

void frmMain::releaseMapToolTip()
{
    if (auto *events = qobject_cast<MapBoxEvents *>(mapBoxEvents_.data())) events->releaseToolTip();
}

void frmMain::FindMOD()
{
    ::FindMOD(lists_.mods, modHost_);
}

bool frmMain::leaveModBox(bool byMouse)
{
    MainState s = state();
    s.modName = TrimSpaces(s.modName);
    applyState(s);
    if (!CheckModName(s.modName)) {
        ui_->cboMODName->setFocus(Qt::OtherFocusReason);
        // The message came between the click's press and its release: the
        // control clicked gets neither the press nor the click.
        if (byMouse) SwallowNextPress::install();
        return false;
    }
    if (options_.CheckForMaps != 0) UpdateAllMaps();
    return true;
}

void frmMain::refreshModsList()
{
    ui_->List1->clear();
    ui_->List2->clear();
    RefreshModsList(lists_.mods, modHost_);
}

void frmMain::connectDiscovery()
{
    mapLoader_ = new MapListLoader(&lists_.maps, ui_->cboMapName, this);
    connect(ui_->mnuRefreshMods, &QAction::triggered, this, [this] { refreshModsList(); });
    connect(ui_->mnuRefreshAllMaps, &QAction::triggered, this, [this] { UpdateAllMaps(); });
    connect(ui_->mnuRefreshBaseMaps, &QAction::triggered, this, [this] {
        mapLoader_->cancel();
        ui_->cboMapName->setEditText(QString());
        const BusyBox busy(ui_->cboMapName);
        RefreshBaseMaps(lists_.maps, options_);
    });
    connect(ui_->mnuRefreshModMaps, &QAction::triggered, this, [this] {
        mapLoader_->cancel();
        const QString gameDir = state().gameDir();
        ui_->cboMapName->setEditText(QString());
        const BusyBox busy(ui_->cboMapName);
        RefreshModMaps(lists_.maps, gameDir, options_);
    });

    configMenus_ = new ConfigMenus(
        this, [this] { return state().gameDir(); }, [this] { return options_.AlwaysIncCommand; });
    connect(ui_->cmdEditConf, &QAbstractButton::clicked, this,
        [this] { EditConfig(configMenus_->editConfigName(), u"base"_s); });
    ui_->cmdEditConf->installEventFilter(
        new RightReleaseWatch(this, [this](const QPoint &pos) { configMenus_->ShowConfigPopup(pos); }));

    (new PopupCompleter(ui_->cboMapName))->setObjectName(u"cboMapNameCompleter"_s);
}

// ---------------------------------------------------------------- mod control

void frmMain::AttachModControl()
{
    if (modHost_) return;
    modHost_ = new ModControlHost(this);
    placeModControl(modHost_->Load(modLibraries_, [this](QObject *plugin) -> QObject * {
        auto *factory = qobject_cast<ControlFactory *>(plugin);
        return factory ? factory->CreateControl(kModControlClass, ui_->ModControlPage) : nullptr;
    }));
}

void frmMain::AttachModControl(QObject *pluginInstance, const QString &libraryPath)
{
    if (modHost_) return;
    modHost_ = new ModControlHost(this);
    placeModControl(modHost_->CreateFrom(
        pluginInstance,
        [this](QObject *plugin) -> QObject * {
            auto *factory = qobject_cast<ControlFactory *>(plugin);
            return factory ? factory->CreateControl(kModControlClass, ui_->ModControlPage) : nullptr;
        },
        libraryPath));
}

void frmMain::placeModControl(bool created)
{
    if (!created) {
        RemoveModControlTab();
        platform::dialogs().message(modHost_->FailureMessage(), app::kTitle, platform::Icon::Exclamation);
        return;
    }
    SetModControlPage(qobject_cast<QWidget *>(modHost_->ControlWidget()));
    // clicked, not toggled: only the user's clicks count, after the window's own handlers.
    for (int i = 0; i < 2; ++i)
        connect(optHost_[i], &QAbstractButton::clicked, modHost_, [this, i] { modHost_->Server(i == 0); });
}

// ---------------------------------------------------------------- start-up

// The start-up's window steps, in the order MainController::Load takes them.
class frmMain::Startup : public StartupWindow {
public:
    explicit Startup(frmMain &w)
        : w_(w)
    {
    }
    bool ended() const override { return w_.ended_; }
    void endProgram() override { w_.EndProgram(); }
    void setInterfaceHidden(bool hidden) override { w_.interfaceHidden_ = hidden; }
    void setBusy(bool busy) override { w_.setBusy(busy); }
    void preLoadSwitches() override { PreLoadCommandLine(w_.options_, w_); }
    void coverWhileLoading() override
    {
        w_.ui_->vsMaxPlayers->setMaximum(256);
        w_.options_.ContinueLaunch = true;
        w_.setWindowTitle(app::kTitle + u" v"_s + app::kVersion);
        w_.setBusy(true);
        w_.ui_->fraCover->setGeometry(-100 / 15, -100 / 15, 20000 / 15, 20000 / 15);
        w_.ui_->fraCover->show();
        w_.ui_->fraCover->raise();
        // The map box's tooltip looks its map's file up; that waits until the
        // map list is read (its reading keeps the maps folders' names) or it is shown.
        if (auto *events = qobject_cast<MapBoxEvents *>(w_.mapBoxEvents_.data())) events->holdToolTip();
    }
    void showEditConfig(const QString &name) override
    {
        w_.configMenus_->setEditConfigName(name);
        w_.ui_->cmdEditConf->setText(EditConfigCaption(name));
        w_.ui_->cmdEditConf->setEnabled(!name.isEmpty());
    }
    void attachModControl() override { w_.AttachModControl(); }
    void loadSettings() override
    {
        // A settings file that cannot be read is said once and kept from being written over.
        CheckSettingsReadable(w_.options_);
        // The keyring may take its time (a locked one waits on its prompt): the
        // password box fills in when it answers, and the window does not wait.
        w_.options_.PasswordPending = platform::SecretStore::takeReadAhead(app::kTitle, kPasswordSecretKey,
            &w_, [w = &w_](const std::optional<QString> &secret) { w->passwordRead(secret); });
        MainState s = w_.state();
        LoadStuff(s, w_.options_, w_.modHost_, &w_.customCommands_);
        w_.applyState(s);
        w_.pendingPassword_ = w_.ui_->txtPassword->text();
    }
    void loadAddressBook() override { LoadAddressBook(w_.book_); }
    void fillLists(ModFolderScan &modScan) override
    {
        w_.updateAddressCombo();
        ::FindMOD(w_.lists_.mods, w_.modHost_, modScan);
        w_.profileAssociation_ = std::make_unique<BackgroundProfileAssociation>();
        w_.RefreshDMFlags();
        doEvents(2);
        // Read while the switches are applied and the window comes up; whoever
        // needs the list before it arrives waits for it (mapList).
        StartAllMaps(*w_.mapLoader_, w_.state().gameDir(), w_.options_);
    }
    void processSwitches() override
    {
        MainState s = w_.state();
        ProcessCommandLine(s, w_.options_, w_, w_.modHost_);
    }
    void cleanUpAfterLoad() override { w_.CleanUpAfterLoad(); }
    void uncover() override { w_.NormalForm(); }
    void firstStart() override { RunFirstStart(w_.options_, w_, &w_); }
    void showWindow() override { w_.ShowMain(); }
    void releaseMapToolTip() override
    {
        if (w_.mapLoader_->pending())
            connect(w_.mapLoader_, &MapListLoader::arrived, &w_, &frmMain::releaseMapToolTip,
                Qt::SingleShotConnection);
        else
            w_.releaseMapToolTip();
    }

private:
    frmMain &w_;
};

void frmMain::Load()
{
    Startup steps(*this);
    MainController::Load(steps);
}

void frmMain::ShowMain()
{
    // Loading widens the window (the mod control, long captions), and the
    // controls take their final sizes only once shown.
    settleSizes();
    centreOnScreen();
    show();
    centreOnScreen();
    ui_->cmdRun->setFocus();
    answerLayoutRequests();
}

void frmMain::CheckForSiN()
{
    if (!MainController::FindGame([this] { return ended_; })) EndProgram();
}

void frmMain::CleanUpAfterLoad()
{
    WriteLog(u"Cleaning up settings..."_s);
    ui_->tabGameType->setCurrentIndex(0);
    MultiPlayer(ui_->chkMPOptions->isChecked());
    ui_->lblHostMessage->setText(mprules::HostMessage(optHost_[0]->isChecked()));
    chkPassword_Click();
    chkPort_Click();
    txtMaxPlayers_LostFocus();
    txtFrag_LostFocus();
    txtTime_LostFocus();
    // A stored mod folder that is gone (or would lead outside the game folder) is dropped.
    const QString mod = ui_->cboMODName->currentText();
    if (!mod.isEmpty() && (!IsPlainFolderName(mod) || !FileExists(mod)))
        ui_->cboMODName->setEditText(QString());
}

void frmMain::NormalForm()
{
    WriteLog(u"Displaying main "_s + app::kTitle + u" window"_s);
    setBusy(false);
    ui_->fraCover->hide();
}

void frmMain::showBusyText(const QString &text)
{
    // The caption says it: the window itself takes no input meanwhile.
    const QString caption = app::kTitle + u" v"_s + app::kVersion;
    setWindowTitle(text.isEmpty() ? caption : caption + u" - "_s + text);
}

// ---------------------------------------------------------------- shutdown

void frmMain::EndProgram()
{
    if (ended_) return;
    ended_ = true;
    if (passwordWait_) passwordWait_->quit();
    settlePassword();
    // The shutdown needs no map list; a large one still being read is not waited for.
    mapLoader_->cancel();
    doEvents(2);
    if (options_.AlwaysSave != 0) SaveStuff(state(), options_, modHost_, &customCommands_, &book_);
    // Only a book loaded in a run with the window is written, and never under "/dontsave".
    if (!interfaceHidden_) SaveAddressBook(book_);
    // The program ends with the profile type registered, as it was before the window came up.
    if (profileAssociation_) profileAssociation_->wait();
    const QString closing = u"Closing "_s + app::kTitle + u" - "_s + LogDateTime();
    WriteLog(closing);
    WriteLog(QString(closing.size(), QLatin1Char('=')));
    setBusy(false);
    hide();
    emit finished(exitCode_);
}

void frmMain::ExitWithoutSaving()
{
    if (ended_) return;
    ended_ = true;
    mapLoader_->cancel();
    if (profileAssociation_) profileAssociation_->wait();
    setBusy(false);
    hide();
    emit finished(exitCode_);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // F10, "E&xit" or the close box while a box has the focus: what is saved is
    // what leaving the box makes of its text ("300" bots are 255).
    if (!ended_) leaveFocusedBox();
    EndProgram();
    event->accept();
}

void frmMain::setBusy(bool busy)
{
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- multiplayer

ModeInputs frmMain::modeInputs() const
{
    ModeInputs in;
    in.multiplayer = ui_->chkMPOptions->isChecked();
    in.host = !optHost_[1]->isChecked();
    in.extraTicked = ui_->chkExtraDMFlag->isChecked();
    in.passwordTicked = ui_->chkPassword->isChecked();
    in.portTicked = ui_->chkPort->isChecked();
    for (int i = 0; i < kDMFlagCount; ++i)
        in.flagAvailable[static_cast<size_t>(i)] = chkDMFlag_[i]->property("Tag").toString() != u"no"_s;
    return in;
}

void frmMain::showMode(const ModeView &view)
{
    if (view.firstTab) ui_->tabGameType->setCurrentIndex(0);
    for (const ControlEnabled &c : view.enabling)
        controls_.value(c.control)->setEnabled(c.on);
    ui_->cmdRun->setText(view.runCaption);
}

void frmMain::MultiPlayer(bool on)
{
    showMode(MainController::MultiPlayer(on, modeInputs()));
}

void frmMain::Start_Game(bool host)
{
    showMode(MainController::StartGame(host, modeInputs()));
}

void frmMain::chkMPOptions_Click()
{
    MultiPlayer(ui_->chkMPOptions->isChecked());
    doEvents();
    ui_->tabGameType->setCurrentIndex(0);
}

void frmMain::optHost_Selected(bool host)
{
    ui_->lblHostMessage->setText(mprules::HostMessage(host));
    Start_Game(host);
    // The mod control hears of the choice through its host (wired with the add-in).
}

void frmMain::chkPort_Click()
{
    ui_->txtPort->setEnabled(ui_->chkPort->isChecked());
}

void frmMain::chkPassword_Click()
{
    ui_->txtPassword->setEnabled(ui_->chkPassword->isChecked());
}

void frmMain::lblPassword_Click()
{
    ui_->chkPassword->setChecked(true);
    chkPassword_Click();
    doEvents();
    ui_->txtPassword->setFocus();
}

namespace {

void applyNumberCheck(const mprules::NumberCheck &c, QLineEdit *box, QScrollBar *bar)
{
    if (!c.message.isEmpty()) platform::dialogs().message(c.message, c.title, c.icon);
    if (box->text() != c.text) box->setText(c.text);
    // Setting the bar must not write its rounded value back over the text.
    const QSignalBlocker block(bar);
    bar->setValue(c.barValue);
}

} // namespace

void frmMain::txtMaxPlayers_LostFocus()
{
    applyNumberCheck(
        mprules::CheckMaxClients(ui_->txtMaxPlayers->text()), ui_->txtMaxPlayers, ui_->vsMaxPlayers);
}

void frmMain::txtFrag_LostFocus()
{
    applyNumberCheck(mprules::CheckFragLimit(ui_->txtFrag->text()), ui_->txtFrag, ui_->vsFrag);
}

void frmMain::txtTime_LostFocus()
{
    applyNumberCheck(mprules::CheckTimeLimit(ui_->txtTime->text()), ui_->txtTime, ui_->vsTime);
}

void frmMain::txtPassword_LostFocus()
{
    if (checkingPassword_) return;
    checkingPassword_ = true;
    const mprules::PasswordCheck c = mprules::CheckPassword(ui_->txtPassword->text());
    if (ui_->txtPassword->text() != c.text) ui_->txtPassword->setText(c.text);
    if (!c.valid) {
        platform::dialogs().message(c.message, c.title, platform::Icon::Information);
        ui_->txtPassword->setFocus();
    }
    checkingPassword_ = false;
}

void frmMain::spinBarChanged(SpinBar bar, QLineEdit *box, QScrollBar *scroll)
{
    const SpinChange c = MainController::SpinBarChanged(
        bar, scroll->value(), optHost_[0]->isChecked(), ui_->chkMPOptions->isChecked());
    if (c.enableBox) {
        ui_->MPSetings->setEnabled(true);
        box->setEnabled(true);
    }
    box->setText(c.text);
    if (c.focusBox) box->setFocus();
    if (c.disableBar) scroll->setEnabled(false);
}

void frmMain::vsMaxPlayers_Change()
{
    spinBarChanged(SpinBar::MaxPlayers, ui_->txtMaxPlayers, ui_->vsMaxPlayers);
}

void frmMain::vsFrag_Change()
{
    spinBarChanged(SpinBar::Frag, ui_->txtFrag, ui_->vsFrag);
}

void frmMain::vsTime_Change()
{
    spinBarChanged(SpinBar::Time, ui_->txtTime, ui_->vsTime);
}

// ---------------------------------------------------------------- menus, keys

void frmMain::PrepareRMBMenu()
{
    const QString dir = state().gameDir();
    // A "&" in a typed name is shown as it is, not taken for the entry's letter.
    const QString shown = QString(dir).replace(QLatin1Char('&'), u"&&"_s);
    ui_->mnuRMBOpenGameDir->setText(u"Open '"_s + shown + u"' &Directory"_s);
    const bool mod = !IsBaseDir(dir);
    if (mod) ui_->mnuRefreshModMaps->setText(u"Maps &in '"_s + shown + u"'"_s);
    ui_->mnuRefreshModMaps->setVisible(mod);
    ui_->mnuRefreshAllMaps->setVisible(mod);
    ui_->mnuRMBOpenGameDir->setVisible(mod);
}

QMenu *frmMain::RMBMenu() const
{
    return ui_->mnuRMB;
}

void frmMain::ShowRMBMenu()
{
    PrepareRMBMenu();
    doEvents();
    ui_->mnuRMB->popup(QCursor::pos());
}

void frmMain::ShowRMBMenuAtFocus()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || focused->window() != this) focused = ui_->cmdRun;
    // A button with a menu of its own opens that one at the button, as its own button would.
    else if (openOwnMenu(focused, focused->mapToGlobal(QPoint(0, focused->height()))))
        return;
    PrepareRMBMenu();
    ui_->mnuRMB->popup(focused->mapToGlobal(QPoint(focused->width() / 2, focused->height() / 2)));
}

bool frmMain::openOwnMenu(QWidget *control, const QPoint &globalPos)
{
    if (control == ui_->cmdRun) {
        ShowRunSiNPopup(globalPos);
    } else if (control == ui_->cmdEditConf) {
        configMenus_->ShowConfigPopup(globalPos);
    } else if (control == ui_->cmdAbout) {
        ShowTextFile(static_cast<const ShellActions &>(*this), this);
    } else if (control == ui_->cmdInsertMap || control == ui_->cmdInsertCommand) {
        // Their menus open on a click.
        static_cast<QAbstractButton *>(control)->click();
    } else {
        return false;
    }
    return true;
}

namespace {

// The folder in the file manager; a failure is told when the opener reports it, which
// may be a moment after the click, with the reason after the system's own text.
void showFolder(frmMain *window, const QString &folder, const QString &text, const QString &title)
{
    platform::showFolder(folder, window, [text, title](bool shown, const QString &why) {
        if (shown) return;
        platform::dialogs().message(
            why.isEmpty() ? text : text + u"\r\n\r\n"_s + why, title, platform::Icon::Information);
    });
}

} // namespace

void frmMain::OpenGameDirectory()
{
    const QString mod = state().gameDir();
    const QString text = u"Unables to open the directory '"_s + mod + u"'"_s;
    const QString title = u"Cant Open Game Dir!"_s;
    // A typed name that leaves the game folder is not opened.
    if (!IsPlainFolderName(mod) || !FileExists(mod)) {
        platform::dialogs().message(text, title, platform::Icon::Information);
        return;
    }
    showFolder(this, QDir::current().absoluteFilePath(platform::resolvePath(mod)), text, title);
}

void frmMain::OpenBaseDirectory()
{
    showFolder(this, QDir::current().absoluteFilePath(platform::resolvePath(u"base"_s)),
        u"Unables to open the 'base' directory"_s, u"Cant Open base Dir!"_s);
}

void frmMain::RefreshLists()
{
    // Disabling the window drops the keyboard focus; the user goes on typing where they were.
    QPointer<QWidget> focused = QApplication::focusWidget();
    setBusy(true);
    setEnabled(false);
    refreshModsList();
    UpdateAllMaps();
    setEnabled(true);
    setBusy(false);
    if (focused && focused->isEnabled()) focused->setFocus();
}

bool frmMain::handleFunctionKey(int key)
{
    switch (key) {
    case Qt::Key_F1:
        ShowTextFile(static_cast<const ShellActions &>(*this), this);
        return true;
    case Qt::Key_F2:
        cmdRenameMap_Click(*this);
        return true;
    case Qt::Key_F5:
        RefreshLists();
        return true;
    case Qt::Key_F10:
        close();
        return true;
    default:
        return false;
    }
}

bool frmMain::opensRMBMenu(QWidget *receiver) const
{
    return receiver == this || receiver == ui_->MPSetings || receiver == ui_->fraServer
        || receiver == ui_->fraHostname || receiver == ui_->fraDMFlags || receiver == ui_->tabGameType
        || receiver == ui_->tabStandard;
}

// ---------------------------------------------------------------- mod control page

void frmMain::SetModControlPage(QWidget *control)
{
    if (!control) return;
    control->setParent(ui_->ModControlPage);
    ui_->ModControlPage->layout()->addWidget(control);
}

void frmMain::RemoveModControlTab()
{
    const int index = ui_->tabGameType->indexOf(ui_->ModControlPage);
    if (index >= 0) ui_->tabGameType->removeTab(index);
}

bool frmMain::rightClick(QWidget *w, QMouseEvent *mouse, bool press)
{
    if (w->window() != this || ended_) return false;
    // The tab strip answers the button itself while it can; a disabled one
    // leaves it to the window, like any disabled control.
    if (press) {
        if (w == ui_->tabGameType->tabBar() && w->isEnabled()) {
            ShowRMBMenu();
            return true;
        }
        return false;
    }
    // Only the control under the pointer decides (not the parents it passes the
    // release on to); a disabled control leaves the button to its container.
    if (w->childAt(mouse->position().toPoint())) return false;
    QWidget *receiver = w;
    while (receiver != this && !receiver->isEnabled())
        receiver = receiver->parentWidget();
    if (opensRMBMenu(receiver)) {
        ShowRMBMenu();
        return true;
    }
    // Other frames keep the button to themselves.
    return receiver == ui_->fraMapName || receiver == ui_->fraAddCommand || receiver == ui_->fraPassword;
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

void frmMain::TakeSwitches(const QString &commandLine)
{
    if (ended_) return;
    handedSwitches_.append(commandLine);
    if (!handedTimer_) {
        handedTimer_ = new QTimer(this);
        handedTimer_->setInterval(100);
        connect(handedTimer_, &QTimer::timeout, this, &frmMain::applyHandedSwitches);
    }
    handedTimer_->start();
}

void frmMain::applyHandedSwitches()
{
    if (ended_) {
        handedTimer_->stop();
        handedSwitches_.clear();
        return;
    }
    // The start-up, a dialog, a menu or a launch first: the switches wait for the window.
    if (!isVisible() || !isEnabled() || busy_ || QApplication::activeModalWidget()
        || QApplication::activePopupWidget())
        return;
    handedTimer_->stop();
    const QString commandLine = handedSwitches_.takeFirst();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    {
        MainState s = state();
        ProcessHandedSwitches(commandLine, s, options_, *this, modHost_);
    }
    if (ended_) return;
    CleanUpAfterLoad();
    if (!handedSwitches_.isEmpty()) handedTimer_->start();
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
    ui_->cmdAbout->installEventFilter(new RightReleaseWatch(
        this, [this](const QPoint &) { ShowTextFile(static_cast<const ShellActions &>(*this), this); }));

    insertMenu_ = new InsertCommandMenu(*this, options_, customCommands_, this);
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
    mapBoxEvents_ = new MapBoxEvents(ui_->cboMapName, ui_->fraMapName,
        { [this] { return state().gameDir(); },
            [this] {
                ui_->cmdRun->setFocus();
                CheckAddCom(*this);
            } });
    // The frame's tooltip offers a random map for a click on it.
    ui_->fraMapName->installEventFilter(
        new LeftClickWatch(this, [this] { mapPopup_->mnuRandomMap_Click(); }));
}
