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
#include "launcher/discovery/ModDiscovery.h"
#include "launcher/discovery/ui/ComboFill.h"
#include "launcher/discovery/ui/ConfigMenus.h"
#include "launcher/discovery/ui/MapBox.h"
#include "launcher/discovery/ui/MapListLoader.h"
#include "launcher/discovery/ui/ModBox.h"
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
#include "launcher/shell/GameFolderQuestion.h"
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

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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
#include <QVBoxLayout>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The window lets queued events run at a few fixed points, as the start-up expects.
void doEvents(int times = 1)
{
    for (int i = 0; i < times; ++i)
        QCoreApplication::processEvents();
}

struct FlagBox {
    const char *caption;
    bool ticked;
};

// Captions and design states of the 15 deathmatch boxes, in index order.
const FlagBox kFlagBoxes[15] = {
    { "Allow Health", true },
    { "Allow Powerups", true },
    { "Weapons Stay", false },
    { "Falling Damage", true },
    { "Instant Powerups", false },
    { "Same Map", false },
    { "Skin Teams", false },
    { "Model Teams", false },
    { "Friendly Fire", false },
    { "Spawn Farthest", false },
    { "Force Respawn", false },
    { "Allow Armour", true },
    { "Fast Switch", false },
    { "Infinite Ammo", false },
    { "Fixed FOV", false },
};

// 15 twips are one pixel at 96 dpi; fixed gaps of the original arrangement.
constexpr int kGap = 8; // 120 twips
constexpr int kSmallGap = 4;

QString arrayName(const QString &name, int index)
{
    return name + u"("_s + QString::number(index) + u")"_s;
}

QScrollBar *spinBar(QWidget *parent, const QString &name, int low, int high, int value)
{
    auto *bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(name);
    bar->setRange(low, high);
    bar->setValue(value);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    // The largest value sits at the top, so the upper arrow counts up. Qt turns
    // only the thumb round, so the arrows, track clicks and keys are turned here.
    bar->setInvertedAppearance(true);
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
    return bar;
}

} // namespace

frmMain::frmMain(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(app::kTitle);
    // Fixed single border, no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    modLibraries_ = ModControlHost::LibraryCandidates();
    buildControls();
    buildMenus();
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

void frmMain::buildControls()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(kGap, kSmallGap, kGap, kGap);
    root->setSpacing(kSmallGap);
    root->setSizeConstraint(QLayout::SetFixedSize);

    // Map frame.
    fraMapName_ = new QGroupBox(u"Map"_s, this);
    fraMapName_->setObjectName(u"fraMapName"_s);
    fraMapName_->setToolTip(u"Click to selectet a random map"_s);
    {
        auto *l = new QHBoxLayout(fraMapName_);
        l->setContentsMargins(kGap, kSmallGap, kGap, kSmallGap);
        l->setSpacing(kGap);
        cboMapName_ = new QComboBox(fraMapName_);
        cboMapName_->setObjectName(u"cboMapName"_s);
        cboMapName_->setEditable(true);
        // Enter adds nothing to the list nor swaps the text for a listed name.
        cboMapName_->setInsertPolicy(QComboBox::NoInsert);
        cboMapName_->setDuplicatesEnabled(true);
        // The map list brings its own completer (any part of the name) when it is filled.
        cboMapName_->setCompleter(nullptr);
        cboMapName_->setMinimumWidth(3135 / 15);
        // The window's width does not follow the names listed: measuring each of
        // a large installation's maps at the first show took longer than all the
        // rest of the start-up, and the list may come after the window.
        cboMapName_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cmdRenameMap_ = new QPushButton(u"&Rename"_s, fraMapName_);
        cmdRenameMap_->setObjectName(u"cmdRenameMap"_s);
        cmdRenameMap_->setToolTip(u"Rename current map"_s);
        cmdDeleteMap_ = new QPushButton(u"&Delete"_s, fraMapName_);
        cmdDeleteMap_->setObjectName(u"cmdDeleteMap"_s);
        cmdDeleteMap_->setToolTip(u"Delete current map"_s);
        cmdInsertMap_ = new QPushButton(u">"_s, fraMapName_);
        cmdInsertMap_->setObjectName(u"cmdInsertMap"_s);
        cmdInsertMap_->setToolTip(u"Click for a popup menu of Maps, Demos & Movies"_s);
        cmdInsertMap_->setFixedWidth(cmdInsertMap_->fontMetrics().horizontalAdvance(u">"_s) + 14);
        l->addWidget(cboMapName_, 1);
        l->addWidget(cmdRenameMap_);
        l->addWidget(cmdDeleteMap_);
        l->addWidget(cmdInsertMap_);
    }
    root->addWidget(fraMapName_);

    // Tab strip with the multiplayer settings on its first page.
    tabGameType_ = new QTabWidget(this);
    tabGameType_->setObjectName(u"tabGameType"_s);
    auto *tabStandard = new QWidget;
    tabStandard_ = tabStandard;
    tabStandard->setObjectName(u"tabStandard"_s);
    ModControlPage_ = new QWidget;
    ModControlPage_->setObjectName(u"ModControlPage"_s);
    auto *modLayout = new QVBoxLayout(ModControlPage_);
    modLayout->setContentsMargins(0, 0, 0, 0);
    tabGameType_->addTab(tabStandard, u"Standard"_s);
    tabGameType_->addTab(ModControlPage_, u"ReDeMpTiOn"_s);

    auto *pageLayout = new QVBoxLayout(tabStandard);
    pageLayout->setContentsMargins(kSmallGap, kSmallGap, kSmallGap, kSmallGap);
    MPSetings_ = new QGroupBox(u"Multiplayer Settings"_s, tabStandard);
    MPSetings_->setObjectName(u"MPSetings"_s);
    pageLayout->addWidget(MPSetings_);
    auto *mp = new QGridLayout(MPSetings_);
    mp->setContentsMargins(kGap, kSmallGap, kGap, kGap);
    mp->setHorizontalSpacing(kGap);
    mp->setVerticalSpacing(kSmallGap);

    // "Sever" frame: server type and port.
    fraServer_ = new QGroupBox(u"Sever"_s, MPSetings_);
    fraServer_->setObjectName(u"fraServer"_s);
    {
        auto *l = new QGridLayout(fraServer_);
        l->setContentsMargins(kGap, kSmallGap, kGap, kSmallGap);
        l->setHorizontalSpacing(kGap);
        l->setVerticalSpacing(kSmallGap);
        DedicatedServer_ = new QRadioButton(u"Dedicated"_s, fraServer_);
        DedicatedServer_->setObjectName(u"DedicatedServer"_s);
        DedicatedServer_->setToolTip(u"Run dedicated server"_s);
        ListenServer_ = new QRadioButton(u"Listen"_s, fraServer_);
        ListenServer_->setObjectName(u"ListenServer"_s);
        ListenServer_->setToolTip(u"Run listen server"_s);
        ListenServer_->setChecked(true);
        chkPort_ = new QCheckBox(u"Port"_s, fraServer_);
        chkPort_->setObjectName(u"chkPort"_s);
        txtPort_ = new QLineEdit(u"22450"_s, fraServer_);
        txtPort_->setObjectName(u"txtPort"_s);
        txtPort_->setEnabled(false);
        txtPort_->setMinimumWidth(txtPort_->fontMetrics().horizontalAdvance(u"000000"_s) + 12);
        l->addWidget(DedicatedServer_, 0, 0);
        l->addWidget(ListenServer_, 0, 1);
        l->addWidget(chkPort_, 1, 0);
        l->addWidget(txtPort_, 1, 1);
    }

    // Password: the check box and a caption-less frame with the masked box and
    // the label over it that ticks the box when the text box cannot be clicked.
    auto *passwordRow = new QHBoxLayout;
    passwordRow->setSpacing(kGap);
    chkPassword_ = new QCheckBox(u"Password"_s, MPSetings_);
    chkPassword_->setObjectName(u"chkPassword"_s);
    chkPassword_->setToolTip(u"Toggle whether or not to use a password"_s);
    fraPassword_ = new QFrame(MPSetings_);
    fraPassword_->setObjectName(u"fraPassword"_s);
    {
        auto *l = new QGridLayout(fraPassword_);
        l->setContentsMargins(0, 0, 0, 0);
        txtPassword_ = new QLineEdit(fraPassword_);
        txtPassword_->setObjectName(u"txtPassword"_s);
        txtPassword_->setEchoMode(QLineEdit::Password);
        txtPassword_->setToolTip(u"Enter the passrowd need to connect to server"_s);
        txtPassword_->setEnabled(false);
        lblPassword_ = new QLabel(fraPassword_);
        lblPassword_->setObjectName(u"lblPassword"_s);
        l->addWidget(txtPassword_, 0, 0);
        l->addWidget(lblPassword_, 0, 0);
        lblPassword_->raise();
    }
    passwordRow->addWidget(chkPassword_);
    passwordRow->addWidget(fraPassword_, 1);

    // "Hostname" frame.
    fraHostname_ = new QGroupBox(u"Hostname"_s, MPSetings_);
    fraHostname_->setObjectName(u"fraHostname"_s);
    {
        auto *l = new QGridLayout(fraHostname_);
        l->setContentsMargins(kGap, kSmallGap, kGap, kSmallGap);
        l->setHorizontalSpacing(kSmallGap);
        l->setVerticalSpacing(kSmallGap);
        lblHostMessage_ = new QLabel(u"Host A Game As"_s, fraHostname_);
        lblHostMessage_->setObjectName(u"lblHostMessage"_s);
        cboHostName_ = new QComboBox(fraHostname_);
        cboHostName_->setObjectName(u"cboHostName"_s);
        cboHostName_->setEditable(true);
        cboHostName_->setInsertPolicy(QComboBox::NoInsert);
        // The history is offered while typing; "10.0.0.1" never becomes a listed "10.0.0.12".
        (new PopupCompleter(cboHostName_))->setObjectName(u"cboHostNameCompleter"_s);
        cboHostName_->setMinimumWidth(150);
        cmdClearHost_ = new QPushButton(u"X"_s, fraHostname_);
        cmdClearHost_->setObjectName(u"cmdClearHost"_s);
        cmdClearHost_->setToolTip(u"Clear The Hostname"_s);
        cmdClearHost_->setFixedWidth(cmdClearHost_->fontMetrics().horizontalAdvance(u"X"_s) + 14);
        cmdAddressBook_ = new QPushButton(u"&Open Address Book"_s, fraHostname_);
        cmdAddressBook_->setObjectName(u"cmdAddressBook"_s);
        optHost_[0] = new QRadioButton(u"Host Game"_s, fraHostname_);
        optHost_[0]->setObjectName(arrayName(u"optHost"_s, 0));
        optHost_[0]->setToolTip(u"Select whether you want to host or join a game"_s);
        optHost_[0]->setChecked(true);
        optHost_[1] = new QRadioButton(u"Join Game"_s, fraHostname_);
        optHost_[1]->setObjectName(arrayName(u"optHost"_s, 1));
        l->addWidget(lblHostMessage_, 0, 0, 1, 3);
        l->addWidget(cboHostName_, 1, 0, 1, 2);
        l->addWidget(cmdClearHost_, 1, 2);
        l->addWidget(optHost_[0], 2, 0);
        l->addWidget(optHost_[1], 2, 1, 1, 2);
        l->addWidget(cmdAddressBook_, 3, 0, 1, 3);
        l->setRowStretch(4, 1);
    }

    // The three numbers, each a label, a text box and a spin bar.
    auto *numbers = new QGridLayout;
    numbers->setHorizontalSpacing(kSmallGap);
    numbers->setVerticalSpacing(kSmallGap);
    auto addNumber = [&](int row, QLabel *&label, const QString &labelName, const QString &caption,
                         QLineEdit *&box, const QString &boxName, const QString &value, const QString &tip,
                         QScrollBar *&bar, const QString &barName, int low, int high, int start) {
        label = new QLabel(caption, MPSetings_);
        label->setObjectName(labelName);
        box = new QLineEdit(value, MPSetings_);
        box->setObjectName(boxName);
        box->setToolTip(tip);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(u"000000"_s) + 12);
        bar = spinBar(MPSetings_, barName, low, high, start);
        bar->setFixedHeight(box->sizeHint().height());
        numbers->addWidget(label, row, 0);
        numbers->addWidget(box, row, 1);
        numbers->addWidget(bar, row, 2);
    };
    addNumber(0, lblMaxPlayers_, u"lblMaxPlayers"_s, u"Max Clients"_s, txtMaxPlayers_, u"txtMaxPlayers"_s,
        u"8"_s, u"Enter the maximum number of players allowed to join the game"_s, vsMaxPlayers_,
        u"vsMaxPlayers"_s, 2, 256, 8);
    addNumber(1, lblFrag_, u"lblFrag"_s, u"Frag Limit (0=none)"_s, txtFrag_, u"txtFrag"_s, u"0"_s,
        u"Enter the frag limit of the game"_s, vsFrag_, u"vsFrag"_s, 0, 32767, 0);
    addNumber(2, lblTime_, u"lblTime"_s, u"Time Limit (0=none)"_s, txtTime_, u"txtTime"_s, u"0"_s,
        u"Enter the time limit of the game"_s, vsTime_, u"vsTime"_s, 0, 32767, 0);

    // "Deathmatch Flags" frame.
    fraDMFlags_ = new QGroupBox(u"Deathmatch Flags"_s, MPSetings_);
    fraDMFlags_->setObjectName(u"fraDMFlags"_s);
    {
        auto *l = new QGridLayout(fraDMFlags_);
        l->setContentsMargins(kGap, kSmallGap, kGap, kSmallGap);
        l->setHorizontalSpacing(kGap);
        l->setVerticalSpacing(2);
        for (int i = 0; i < 15; ++i) {
            auto *box = new QCheckBox(QString::fromLatin1(kFlagBoxes[i].caption), fraDMFlags_);
            box->setObjectName(arrayName(u"chkDMFlag"_s, i));
            box->setChecked(kFlagBoxes[i].ticked);
            box->setProperty("Tag", u"yes"_s);
            chkDMFlag_[i] = box;
            l->addWidget(box, i % 5, i / 5);
        }
        auto *extra = new QHBoxLayout;
        extra->setSpacing(kSmallGap);
        chkExtraDMFlag_ = new QCheckBox(fraDMFlags_);
        chkExtraDMFlag_->setObjectName(u"chkExtraDMFlag"_s);
        txtExtraDMFlag_ = new QLineEdit(u"0"_s, fraDMFlags_);
        txtExtraDMFlag_->setObjectName(u"txtExtraDMFlag"_s);
        txtExtraDMFlag_->setToolTip(u"Enter a value to add to the DMFlags value"_s);
        txtExtraDMFlag_->setEnabled(false);
        extra->addWidget(chkExtraDMFlag_);
        extra->addWidget(txtExtraDMFlag_, 1);
        l->addLayout(extra, 5, 2);
    }

    auto *leftColumn = new QVBoxLayout;
    leftColumn->setSpacing(kSmallGap);
    leftColumn->addWidget(fraServer_);
    leftColumn->addLayout(passwordRow);
    leftColumn->addLayout(numbers);
    leftColumn->addStretch(1);
    mp->addLayout(leftColumn, 0, 0);
    mp->addWidget(fraHostname_, 0, 1);
    mp->addWidget(fraDMFlags_, 1, 0, 1, 2);
    root->addWidget(tabGameType_);

    // The two boxes under the tab strip.
    auto *checks = new QHBoxLayout;
    checks->setContentsMargins(kGap, 0, 0, 0);
    checks->setSpacing(3 * kGap);
    chkMPOptions_ = new QCheckBox(u"&Multiplayer Game"_s, this);
    chkMPOptions_->setObjectName(u"chkMPOptions"_s);
    chkMPOptions_->setToolTip(u"Select whether or not to use the multiplayer options"_s);
    chkMPOptions_->setChecked(true);
    chkCloseOnRun_ = new QCheckBox(u"&Close On Run"_s, this);
    chkCloseOnRun_->setObjectName(u"chkCloseOnRun"_s);
    chkCloseOnRun_->setToolTip(u"Close program when SiN is executed"_s);
    chkCloseOnRun_->setChecked(true);
    checks->addWidget(chkMPOptions_);
    checks->addWidget(chkCloseOnRun_);
    checks->addStretch(1);
    root->addLayout(checks);

    // Extra parameters frame.
    fraAddCommand_ = new QGroupBox(u"Additonal Command Line Paramaters "_s, this);
    fraAddCommand_->setObjectName(u"fraAddCommand"_s);
    {
        auto *l = new QHBoxLayout(fraAddCommand_);
        l->setContentsMargins(kGap, kSmallGap, kGap, kSmallGap);
        l->setSpacing(kSmallGap);
        lblGameDir_ = new QLabel(u"Game dir"_s, fraAddCommand_);
        lblGameDir_->setObjectName(u"lblGameDir"_s);
        cboMODName_ = new QComboBox(fraAddCommand_);
        cboMODName_->setObjectName(u"cboMODName"_s);
        cboMODName_->setEditable(true);
        // What the user types stays as typed: Enter adds nothing to the list and
        // no completion changes its case (a mod named in capitals is used as written).
        cboMODName_->setInsertPolicy(QComboBox::NoInsert);
        cboMODName_->setCompleter(nullptr);
        cboMODName_->setMinimumWidth(90);
        cboAddidCommand_ = new QComboBox(fraAddCommand_);
        cboAddidCommand_->setObjectName(u"cboAddidCommand"_s);
        cboAddidCommand_->setEditable(true);
        cboAddidCommand_->setInsertPolicy(QComboBox::NoInsert);
        (new PopupCompleter(cboAddidCommand_))->setObjectName(u"cboAddidCommandCompleter"_s);
        cboAddidCommand_->setMinimumWidth(3375 / 15);
        cmdInsertCommand_ = new QPushButton(u">"_s, fraAddCommand_);
        cmdInsertCommand_->setObjectName(u"cmdInsertCommand"_s);
        cmdInsertCommand_->setToolTip(u"Shows inset command menu"_s);
        cmdInsertCommand_->setFixedWidth(cmdInsertMap_->minimumWidth());
        l->addWidget(lblGameDir_);
        l->addWidget(cboMODName_);
        l->addWidget(cboAddidCommand_, 1);
        l->addWidget(cmdInsertCommand_);
    }
    root->addWidget(fraAddCommand_);

    // The three buttons at the bottom.
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(2 * kGap);
    cmdEditConf_ = new QPushButton(u"Edit Config"_s, this);
    cmdEditConf_->setObjectName(u"cmdEditConf"_s);
    cmdEditConf_->setToolTip(
        u"Edit config file. Press the right mouse button for a list of other config files found"_s);
    cmdAbout_ = new QPushButton(u"About"_s, this);
    cmdAbout_->setObjectName(u"cmdAbout"_s);
    cmdAbout_->setToolTip(
        u"Displays help. Right click to view any text/html/doc files for the current patch"_s);
    cmdRun_ = new QPushButton(u"Run SiN"_s, this);
    cmdRun_->setObjectName(u"cmdRun"_s);
    cmdRun_->setToolTip(u"Start SiN with the current settings. Right click for extra options"_s);
    cmdRun_->setDefault(true);
    buttons->addWidget(cmdEditConf_, 2535);
    buttons->addWidget(cmdAbout_, 1335);
    buttons->addWidget(cmdRun_, 1815);
    root->addLayout(buttons);

    // Scratch lists and the cover panel lie outside the layout.
    List1_ = new QListWidget(this);
    List1_->setObjectName(u"List1"_s);
    List1_->setSortingEnabled(false);
    List1_->hide();
    List2_ = new QListWidget(this);
    List2_->setObjectName(u"List2"_s);
    List2_->setSortingEnabled(false);
    List2_->hide();
    fraCover_ = new QFrame(this);
    fraCover_->setObjectName(u"fraCover"_s);
    fraCover_->setAutoFillBackground(true);
    fraCover_->hide();

    // Wide enough for the longest "Edit '...'" caption to come.
    cmdEditConf_->setMinimumWidth(2535 / 15);
}

void frmMain::buildMenus()
{
    mnuRMB_ = new QMenu(this);
    mnuRMB_->setObjectName(u"mnuRMB"_s);
    auto add = [this](QMenu *menu, const QString &name, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        a->setParent(this);
        return a;
    };
    // Every entry has a letter of its own for the keyboard; the captions are otherwise as shown.
    mnuRMBOpenGameDir_ = add(mnuRMB_, u"mnuRMBOpenGameDir"_s, u"Open Game &Directory"_s);
    mnuRMBOpenBaseDir_ = add(mnuRMB_, u"mnuRMBOpenBaseDir"_s, u"Open '&base' Directory"_s);
    mnuRMB_->addSeparator();
    mnuRMBRefresh_ = mnuRMB_->addMenu(u"&Refresh/Display"_s);
    mnuRMBRefresh_->setObjectName(u"mnuRMBRefresh"_s);
    mnuRefreshMods_ = add(mnuRMBRefresh_, u"mnuRefreshMods"_s, u"&Mods List"_s);
    mnuRefreshAllMaps_ = add(mnuRMBRefresh_, u"mnuRefreshAllMaps"_s, u"&All Maps"_s);
    mnuRefreshBaseMaps_ = add(mnuRMBRefresh_, u"mnuRefreshBaseMaps"_s, u"Maps in '&base'"_s);
    mnuRefreshModMaps_ = add(mnuRMBRefresh_, u"mnuRefreshModMaps"_s, u"Maps &In 'MOD Name'"_s);
    mnuRMB_->addSeparator();
    mnuRMBOptions_ = add(mnuRMB_, u"mnuRMBOptions"_s, u"&Options..."_s);
    mnuRMBAddressBook_ = add(mnuRMB_, u"mnuRMBAddressBook"_s, u"&Address Book..."_s);
    mnuRMB_->addSeparator();
    mnuLoadProfile_ = add(mnuRMB_, u"mnuLoadProfile"_s, u"&Load Profile..."_s);
    mnuSaveProfile_ = add(mnuRMB_, u"mnuSaveProfile"_s, u"&Save Profile..."_s);
    mnuRMB_->addSeparator();
    QAction *exitAction = add(mnuRMB_, u"mnuRMBExit"_s, u"E&xit"_s);
    // The entry shows the window's key for it; the window's own F10 does the work
    // (an entry of a popup menu takes no keys), so the two never compete.
    exitAction->setShortcut(QKeySequence(Qt::Key_F10));
    exitAction->setShortcutContext(Qt::WidgetShortcut);
    exitAction->setShortcutVisibleInContextMenu(true);
    QAction *exitNow = add(mnuRMB_, u"mnuRMBExitWithoutSaving"_s, u"&Exit Without Saving"_s);

    connect(mnuRMBOpenGameDir_, &QAction::triggered, this, &frmMain::OpenGameDirectory);
    connect(mnuRMBOpenBaseDir_, &QAction::triggered, this, &frmMain::OpenBaseDirectory);
    connect(exitAction, &QAction::triggered, this, [this] { close(); });
    connect(exitNow, &QAction::triggered, this, &frmMain::ExitWithoutSaving);
}

void frmMain::connectHandlers()
{
    connect(chkMPOptions_, &QCheckBox::toggled, this, [this] { chkMPOptions_Click(); });
    connect(chkPort_, &QCheckBox::toggled, this, [this] { chkPort_Click(); });
    connect(chkPassword_, &QCheckBox::toggled, this, [this] { chkPassword_Click(); });
    connect(optHost_[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on) optHost_Selected(true);
    });
    connect(optHost_[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on) optHost_Selected(false);
    });
    connect(vsMaxPlayers_, &QScrollBar::valueChanged, this, [this] { vsMaxPlayers_Change(); });
    connect(vsFrag_, &QScrollBar::valueChanged, this, [this] { vsFrag_Change(); });
    connect(vsTime_, &QScrollBar::valueChanged, this, [this] { vsTime_Change(); });

    // The label over the password box takes clicks only while the box cannot.
    lblPassword_->setVisible(!txtPassword_->isEnabled());

    // Leaving a box runs its check; the label takes a click for the box beneath.
    auto *leaves = new BoxLeaveWatch(this);
    for (QWidget *w : std::initializer_list<QWidget *> { txtMaxPlayers_, txtFrag_, txtTime_, txtPassword_,
             lblPassword_, cboMODName_, cboHostName_, cboAddidCommand_ })
        w->installEventFilter(leaves);
    // The right button opens the main menu over the window's frames, wherever the pointer is.
    qApp->installEventFilter(new MainWindowRightClick(this));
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

    connect(tabGameType_, &QTabWidget::tabBarClicked, this, [this] { RefreshDMFlags(); });
    connectDMFlags();
    connectDiscovery();
    // The mod control is attached during Load: the Run button and its menu look it up when they run.
    WireLaunch(*this, cmdRun_, [this](const QPoint &pos) { ShowRunSiNPopup(pos); });
    connectSubsystems();
    connectMaps();
    connect(mnuLoadProfile_, &QAction::triggered, this, [this] { LoadFromFile(*this, options_, modHost_); });
    connect(mnuSaveProfile_, &QAction::triggered, this, [this] {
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
    return ReadState(*this);
}

void frmMain::applyState(const MainState &state)
{
    ApplyState(*this, state);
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
    ShowRunMenu(*this, options_, modHost_, cmdRun_, this, globalPos);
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
    if (txtPassword_->isEnabled()) txtPassword_->setFocus();
}

void frmMain::passwordRead(const std::optional<QString> &secret)
{
    settlePassword();
    if (!options_.PasswordPending) return;
    options_.PasswordPending = false;
    if (secret) txtPassword_->setText(*secret);
    if (passwordWait_) passwordWait_->quit();
}

void frmMain::settlePassword()
{
    // A password typed, or loaded from a profile, meanwhile is the one that counts.
    if (options_.PasswordPending && txtPassword_->text() != pendingPassword_)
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
    if (txtExtraDMFlag_->text() != s.flags.extraText) txtExtraDMFlag_->setText(s.flags.extraText);
    fraDMFlags_->setTitle(DMFlagsCaption(n, blankAfterColon));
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
    connect(chkExtraDMFlag_, &QCheckBox::toggled, this, [this](bool on) {
        txtExtraDMFlag_->setEnabled(on);
        RefreshDMFlags(false);
    });
    connect(txtExtraDMFlag_, &QLineEdit::textChanged, this, [this] { RefreshDMFlags(false); });
    // Keys that leave the text as it is (arrows, Home, End, Enter) still count
    // as a key press in the box.
    connect(txtExtraDMFlag_, &QLineEdit::cursorPositionChanged, this, [this] {
        if (txtExtraDMFlag_->hasFocus()) RefreshDMFlags(false);
    });
    connect(txtExtraDMFlag_, &QLineEdit::returnPressed, this, [this] { RefreshDMFlags(false); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old == txtExtraDMFlag_ || now == txtExtraDMFlag_) RefreshDMFlags(false);
    });
}

// ---------------------------------------------------------------- discovery

void frmMain::UpdateAllMaps()
{
    // A refresh asked for now replaces the start-up list still being read.
    mapLoader_->cancel();
    ::UpdateAllMaps(cboMapName_, state().gameDir(), options_);
    releaseMapToolTip();
}

void frmMain::releaseMapToolTip()
{
    if (auto *events = qobject_cast<MapBoxEvents *>(mapBoxEvents_.data())) events->releaseToolTip();
}

void frmMain::FindMOD()
{
    ::FindMOD(cboMODName_, modHost_);
}

bool frmMain::leaveModBox(bool byMouse)
{
    if (!LeaveModBox(cboMODName_)) {
        // The message came between the click's press and its release: the
        // control clicked gets neither the press nor the click.
        if (byMouse) SwallowNextPress::install();
        return false;
    }
    if (options_.CheckForMaps != 0) UpdateAllMaps();
    return true;
}

void frmMain::connectDiscovery()
{
    mapLoader_ = new MapListLoader(cboMapName_, this);
    connect(mnuRefreshMods_, &QAction::triggered, this,
        [this] { RefreshModsList(cboMODName_, modHost_, List1_, List2_); });
    connect(mnuRefreshAllMaps_, &QAction::triggered, this, [this] { UpdateAllMaps(); });
    connect(mnuRefreshBaseMaps_, &QAction::triggered, this, [this] {
        mapLoader_->cancel();
        RefreshBaseMaps(cboMapName_, options_);
    });
    connect(mnuRefreshModMaps_, &QAction::triggered, this, [this] {
        mapLoader_->cancel();
        RefreshModMaps(cboMapName_, state().gameDir(), options_);
    });

    configMenus_ = new ConfigMenus(
        this, [this] { return state().gameDir(); }, [this] { return options_.AlwaysIncCommand; });
    connect(cmdEditConf_, &QAbstractButton::clicked, this, [] { EditConfig(EditConfigName, u"base"_s); });
    cmdEditConf_->installEventFilter(
        new RightReleaseWatch(this, [this](const QPoint &pos) { configMenus_->ShowConfigPopup(pos); }));

    SetupMapCompleter(cboMapName_);
}

// ---------------------------------------------------------------- mod control

void frmMain::AttachModControl()
{
    if (modHost_) return;
    modHost_ = new ModControlHost(this);
    placeModControl(modHost_->Load(modLibraries_, [this](QObject *plugin) -> QObject * {
        auto *factory = qobject_cast<ControlFactory *>(plugin);
        return factory ? factory->CreateControl(kModControlClass, ModControlPage_) : nullptr;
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
            return factory ? factory->CreateControl(kModControlClass, ModControlPage_) : nullptr;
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

void frmMain::Load()
{
    try {
        // Debug mode first, before anything is logged.
        interfaceHidden_ = false;
        DebugMode = CommandLineHas(u"/debug"_s);
        WriteLog(
            u"Entering debug mode - "_s + app::kTitle + u" "_s + app::kVersion + u" - "_s + LogDateTime());
        PreLoadCommandLine(options_, *this);
        if (ended_) return;
        vsMaxPlayers_->setMaximum(256);
        options_.ContinueLaunch = true;
        if (Like(LauncherCommandLine().toLower(), u"*/go:*now*"_s)) {
            interfaceHidden_ = true;
            WriteLog(u"/go:now... hiding interface"_s);
        }
        setWindowTitle(app::kTitle + u" v"_s + app::kVersion);
        setBusy(true);
        fraCover_->setGeometry(-100 / 15, -100 / 15, 20000 / 15, 20000 / 15);
        fraCover_->show();
        fraCover_->raise();
        EditConfigName.clear();
        // The map box's tooltip looks its map's file up; that waits until the
        // map list is read (its reading keeps the maps folders' names) or it is shown.
        if (auto *events = qobject_cast<MapBoxEvents *>(mapBoxEvents_.data())) events->holdToolTip();
        CheckForSiN();
        if (ended_) return;
        // Listed while the mod control and the settings load (a large installation
        // has hundreds of folders beside "base").
        std::optional<ModFolderScan> modScan;
        if (!interfaceHidden_) modScan.emplace();
        if (!interfaceHidden_) {
            WriteLog(u"setting up edit config menu"_s);
            const QString name = FindConf();
            cmdEditConf_->setText(EditConfigCaption(name));
            cmdEditConf_->setEnabled(!name.isEmpty());
        }
        // The mod control joins before the settings, whose loading ends in its LoadData.
        AttachModControl();
        // A settings file that cannot be read is said once and kept from being written over.
        CheckSettingsReadable(options_);
        // The keyring may take its time (a locked one waits on its prompt): the
        // password box fills in when it answers, and the window does not wait.
        options_.PasswordPending = platform::SecretStore::takeReadAhead(app::kTitle, kPasswordSecretKey, this,
            [this](const std::optional<QString> &secret) { passwordRead(secret); });
        {
            MainState s = state();
            LoadStuff(s, options_, modHost_, &customCommands_);
            applyState(s);
        }
        pendingPassword_ = txtPassword_->text();
        if (ended_) return;
        // Hidden runs read the book too, so that an alias joins its address; they never write it.
        LoadAddressBook(book_);
        if (!interfaceHidden_) {
            {
                MainState s = state();
                s.hostHistory = UpdateAddressCombo(s.hostHistory, book_);
                applyState(s);
            }
            if (modScan)
                ::FindMOD(cboMODName_, modHost_, *modScan);
            else
                FindMOD();
            profileAssociation_ = std::make_unique<BackgroundProfileAssociation>();
            RefreshDMFlags();
            doEvents(2);
            // Read while the switches are applied and the window comes up; whoever
            // needs the list before it arrives waits for it (mapList).
            StartAllMaps(*mapLoader_, state().gameDir(), options_);
        }
        if (ended_) return;
        // The switches may launch and may end the program.
        {
            MainState s = state();
            ProcessCommandLine(s, options_, *this, modHost_);
        }
        if (ended_) return;
        CheckPreviousVersion();
        CleanUpAfterLoad();
        if (ended_) return;
        NormalForm();
        if (!interfaceHidden_) RunFirstStart(options_, *this, this);
        if (ended_) return;
        if (!interfaceHidden_) ShowMain();
        setBusy(false);
        if (mapLoader_->pending())
            connect(mapLoader_, &MapListLoader::arrived, this, &frmMain::releaseMapToolTip,
                Qt::SingleShotConnection);
        else
            releaseMapToolTip();
        // A hidden run ends after its launch; without one it must not linger unseen.
        if (interfaceHidden_ && !ended_) EndProgram();
    } catch (...) {
        setBusy(false);
        platform::dialogs().message(
            u"Error Starting "_s + app::kTitle + u"\r\nUnable to determin the cause of this problem\r\n"_s,
            u"Error Starting "_s + app::kTitle, platform::Icon::Error);
        EndProgram();
    }
}

void frmMain::ShowMain()
{
    // Loading widens the window (the mod control, long captions), and the
    // controls take their final sizes only once shown.
    settleSizes();
    centreOnScreen();
    show();
    centreOnScreen();
    cmdRun_->setFocus();
    answerLayoutRequests();
}

void frmMain::CheckForSiN()
{
    const QString settingsApp = app::kTitle;
    const QString sinDirKey = app::kGame + u" Dir"_s;
    bool firstPass = true;
    bool firstStart = IsFirstStart();
    while (!ended_) {
        WriteLog(firstPass ? u"finding SiN..."_s : u"#SiN not in specifide folder..."_s);
        firstPass = false;

        // "/path:" first.
        bool pathValid = false;
        QString pathValue;
        if (Like(LauncherCommandLine().toLower(), u"*/path:*"_s)) {
            WriteLog(u"\t/path: used"_s);
            pathValue = ValueAfterKey(u"/path:"_s, LauncherCommandLine(), true);
            if (pathValue.endsWith(QLatin1Char('\\'))) pathValue.chop(1);
            if (FileExists(pathValue)) {
                if (!pathValue.isEmpty()) QDir::setCurrent(platform::resolvePath(pathValue));
                WriteLog(u"\t/path: dir is valid"_s);
                pathValid = true;
            } else {
                WriteLog(u"\t/path: dir not valid..."_s);
                const platform::Answer a = platform::dialogs().message(u"The "_s + app::kGame
                        + u" directory specified in the command line\r\n"_s
                        + u"does not exist. The directory specified is:\r\n"_s + pathValue,
                    app::kGame + u" Directory Does Not Exist"_s, platform::Icon::Error,
                    platform::Buttons::OKCancel);
                if (a == platform::Answer::Cancel) {
                    EndProgram();
                    return;
                }
            }
        }

        // Then the folder the launcher was started in (or "/path:" led to).
        if (FileExists(u"base"_s)) {
            const QString here = QDir::toNativeSeparators(QDir::currentPath());
            WriteLog(app::kGame + u" found (base) in "_s + here);
            // Most starts find the folder stored last time: no write, no disk sync.
            if (platform::SettingsStore::get(settingsApp, u"Settings"_s, sinDirKey, QString()) != here)
                platform::SettingsStore::set(settingsApp, u"Settings"_s, sinDirKey, here);
            return;
        }

        if (pathValid) {
            const platform::Answer a = platform::dialogs().message(app::kGame
                    + u" was not found in the directory specified in the command line.\r\n"_s
                    + u"The directory specified is:\r\n"_s + pathValue,
                app::kGame + u" Not In Specifided Directory"_s, platform::Icon::Error,
                platform::Buttons::OKCancel);
            if (a == platform::Answer::Cancel) {
                EndProgram();
                return;
            }
            WriteLog(u"#"_s + app::kGame + u" not found (base) in "_s
                + QDir::toNativeSeparators(QDir::currentPath()));
        }

        // Then the stored folder, else ask.
        WriteLog(u"Reading SiN dir from registery, default location C:\\SiN"_s);
        const QString stored
            = platform::SettingsStore::get(settingsApp, u"Settings"_s, sinDirKey, platform::defaultGameDir());
        if (!stored.isEmpty() && FileExists(stored + u"\\base"_s)) {
            QDir::setCurrent(platform::resolvePath(stored));
        } else {
            doEvents(4);
            WriteLog(u"#using browse for folder window to locate SiN"_s);
            // A first start says once what is asked; a folder without "base" is refused there.
            const QString picked = AskForGameFolder(firstStart);
            firstStart = false;
            if (picked.isEmpty()) {
                // Without a way out the search would ask forever.
                EndProgram();
                return;
            }
            platform::SettingsStore::set(settingsApp, u"Settings"_s, sinDirKey, picked);
        }

        if (FileExists(u"base"_s)) return;
    }
}

void frmMain::CleanUpAfterLoad()
{
    WriteLog(u"Cleaning up settings..."_s);
    tabGameType_->setCurrentIndex(0);
    MultiPlayer(chkMPOptions_->isChecked());
    lblHostMessage_->setText(mprules::HostMessage(optHost_[0]->isChecked()));
    chkPassword_Click();
    chkPort_Click();
    txtMaxPlayers_LostFocus();
    txtFrag_LostFocus();
    txtTime_LostFocus();
    // A stored mod folder that is gone (or would lead outside the game folder) is dropped.
    const QString mod = cboMODName_->currentText();
    if (!mod.isEmpty() && (!IsPlainFolderName(mod) || !FileExists(mod))) cboMODName_->setEditText(QString());
}

void frmMain::NormalForm()
{
    WriteLog(u"Displaying main "_s + app::kTitle + u" window"_s);
    setBusy(false);
    fraCover_->hide();
}

void frmMain::showBusyText(const QString &text)
{
    // The caption says it: the window itself takes no input meanwhile.
    const QString caption = app::kTitle + u" v"_s + app::kVersion;
    setWindowTitle(text.isEmpty() ? caption : caption + u" - "_s + text);
}

void frmMain::CheckPreviousVersion()
{
    WriteLog(u"Checking previous version of "_s + app::kTitle + u"..."_s);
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

void frmMain::setFlagBoxesEnabled(bool on)
{
    for (QCheckBox *box : chkDMFlag_)
        box->setEnabled(on && box->property("Tag").toString() != u"no"_s);
}

void frmMain::runCaption()
{
    cmdRun_->setText(mprules::RunCaption(chkMPOptions_->isChecked(), optHost_[0]->isChecked()));
}

void frmMain::MultiPlayer(bool on)
{
    if (!on) tabGameType_->setCurrentIndex(0);
    tabGameType_->setEnabled(on);
    if (on && optHost_[1]->isChecked()) {
        Start_Game(false);
    } else {
        for (QWidget *w : std::initializer_list<QWidget *> { fraServer_, DedicatedServer_, ListenServer_,
                 txtMaxPlayers_, txtFrag_, txtTime_, vsMaxPlayers_, vsFrag_, vsTime_, lblMaxPlayers_,
                 lblFrag_, lblTime_, fraDMFlags_, MPSetings_, chkExtraDMFlag_, fraHostname_, lblHostMessage_,
                 cboHostName_, optHost_[0], optHost_[1], cmdAddressBook_ })
            w->setEnabled(on);
        setFlagBoxesEnabled(on);
        txtExtraDMFlag_->setEnabled(on && chkExtraDMFlag_->isChecked());
        for (QWidget *w : std::initializer_list<QWidget *> {
                 fraMapName_, cboMapName_, cmdRenameMap_, cmdDeleteMap_, cmdInsertMap_ })
            w->setEnabled(true);
    }
    cmdRun_->setText(mprules::RunCaption(on, optHost_[0]->isChecked()));
    cmdClearHost_->setEnabled(on);
    chkPassword_->setEnabled(on);
    fraPassword_->setEnabled(on);
    txtPassword_->setEnabled(on && chkPassword_->isChecked());
}

void frmMain::Start_Game(bool host)
{
    cmdAddressBook_->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *> { fraServer_, DedicatedServer_, ListenServer_,
             txtMaxPlayers_, txtFrag_, txtTime_, vsMaxPlayers_, vsFrag_, vsTime_, lblMaxPlayers_, lblFrag_,
             lblTime_, fraDMFlags_, chkExtraDMFlag_, chkPort_, fraMapName_, cboMapName_, cmdRenameMap_,
             cmdDeleteMap_, cmdInsertMap_ })
        w->setEnabled(host);
    setFlagBoxesEnabled(host);
    txtExtraDMFlag_->setEnabled(host && chkExtraDMFlag_->isChecked());
    txtPort_->setEnabled(host && chkPort_->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *> {
             MPSetings_, fraHostname_, lblHostMessage_, cboHostName_, optHost_[0], optHost_[1] })
        w->setEnabled(true);
    cmdRun_->setText(mprules::RunCaption(true, host));
}

void frmMain::chkMPOptions_Click()
{
    MultiPlayer(chkMPOptions_->isChecked());
    doEvents();
    tabGameType_->setCurrentIndex(0);
}

void frmMain::optHost_Selected(bool host)
{
    lblHostMessage_->setText(mprules::HostMessage(host));
    Start_Game(host);
    // The mod control hears of the choice through its host (wired with the add-in).
}

void frmMain::chkPort_Click()
{
    txtPort_->setEnabled(chkPort_->isChecked());
}

void frmMain::chkPassword_Click()
{
    txtPassword_->setEnabled(chkPassword_->isChecked());
}

void frmMain::lblPassword_Click()
{
    chkPassword_->setChecked(true);
    chkPassword_Click();
    doEvents();
    txtPassword_->setFocus();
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
    applyNumberCheck(mprules::CheckMaxClients(txtMaxPlayers_->text()), txtMaxPlayers_, vsMaxPlayers_);
}

void frmMain::txtFrag_LostFocus()
{
    applyNumberCheck(mprules::CheckFragLimit(txtFrag_->text()), txtFrag_, vsFrag_);
}

void frmMain::txtTime_LostFocus()
{
    applyNumberCheck(mprules::CheckTimeLimit(txtTime_->text()), txtTime_, vsTime_);
}

void frmMain::txtPassword_LostFocus()
{
    if (checkingPassword_) return;
    checkingPassword_ = true;
    const mprules::PasswordCheck c = mprules::CheckPassword(txtPassword_->text());
    if (txtPassword_->text() != c.text) txtPassword_->setText(c.text);
    if (!c.valid) {
        platform::dialogs().message(c.message, c.title, platform::Icon::Information);
        txtPassword_->setFocus();
    }
    checkingPassword_ = false;
}

void frmMain::vsMaxPlayers_Change()
{
    txtMaxPlayers_->setText(QString::number(vsMaxPlayers_->value()));
    if (optHost_[0]->isChecked() && chkMPOptions_->isChecked())
        txtMaxPlayers_->setFocus();
    else
        vsMaxPlayers_->setEnabled(false);
}

void frmMain::vsFrag_Change()
{
    if (optHost_[0]->isChecked() && chkMPOptions_->isChecked()) {
        MPSetings_->setEnabled(true);
        txtFrag_->setEnabled(true);
        txtFrag_->setText(QString::number(vsFrag_->value()));
        txtFrag_->setFocus();
    } else {
        txtFrag_->setText(QString::number(vsFrag_->value()));
        vsFrag_->setEnabled(false);
    }
}

void frmMain::vsTime_Change()
{
    if (optHost_[0]->isChecked() && chkMPOptions_->isChecked()) {
        MPSetings_->setEnabled(true);
        txtTime_->setEnabled(true);
        txtTime_->setText(QString::number(vsTime_->value()));
        txtTime_->setFocus();
    } else {
        txtTime_->setText(QString::number(vsTime_->value()));
        vsTime_->setEnabled(false);
    }
}

// ---------------------------------------------------------------- menus, keys

void frmMain::PrepareRMBMenu()
{
    const QString dir = state().gameDir();
    // A "&" in a typed name is shown as it is, not taken for the entry's letter.
    const QString shown = QString(dir).replace(QLatin1Char('&'), u"&&"_s);
    mnuRMBOpenGameDir_->setText(u"Open '"_s + shown + u"' &Directory"_s);
    const bool mod = dir.toLower() != u"base"_s;
    if (mod) mnuRefreshModMaps_->setText(u"Maps &in '"_s + shown + u"'"_s);
    mnuRefreshModMaps_->setVisible(mod);
    mnuRefreshAllMaps_->setVisible(mod);
    mnuRMBOpenGameDir_->setVisible(mod);
}

void frmMain::ShowRMBMenu()
{
    PrepareRMBMenu();
    doEvents();
    mnuRMB_->popup(QCursor::pos());
}

void frmMain::ShowRMBMenuAtFocus()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || focused->window() != this) focused = cmdRun_;
    // A button with a menu of its own opens that one at the button, as its own button would.
    else if (openOwnMenu(focused, focused->mapToGlobal(QPoint(0, focused->height()))))
        return;
    PrepareRMBMenu();
    mnuRMB_->popup(focused->mapToGlobal(QPoint(focused->width() / 2, focused->height() / 2)));
}

bool frmMain::openOwnMenu(QWidget *control, const QPoint &globalPos)
{
    if (control == cmdRun_) {
        ShowRunSiNPopup(globalPos);
    } else if (control == cmdEditConf_) {
        configMenus_->ShowConfigPopup(globalPos);
    } else if (control == cmdAbout_) {
        ShowTextFile(static_cast<const ShellActions &>(*this), this);
    } else if (control == cmdInsertMap_ || control == cmdInsertCommand_) {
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
    RefreshModsList(cboMODName_, modHost_, List1_, List2_);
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
    return receiver == this || receiver == MPSetings_ || receiver == fraServer_ || receiver == fraHostname_
        || receiver == fraDMFlags_ || receiver == tabGameType_ || receiver == tabStandard_;
}

// ---------------------------------------------------------------- mod control page

void frmMain::SetModControlPage(QWidget *control)
{
    if (!control) return;
    control->setParent(ModControlPage_);
    ModControlPage_->layout()->addWidget(control);
}

void frmMain::RemoveModControlTab()
{
    const int index = tabGameType_->indexOf(ModControlPage_);
    if (index >= 0) tabGameType_->removeTab(index);
}

bool frmMain::rightClick(QWidget *w, QMouseEvent *mouse, bool press)
{
    if (w->window() != this || ended_) return false;
    // The tab strip answers the button itself while it can; a disabled one
    // leaves it to the window, like any disabled control.
    if (press) {
        if (w == tabGameType_->tabBar() && w->isEnabled()) {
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
    return receiver == fraMapName_ || receiver == fraAddCommand_ || receiver == fraPassword_;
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
        cboHostName_->setFocus();
    else
        cmdRun_->setFocus();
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
    const HostToolTips tips = HostBoxToolTips(cboHostName_->currentText(), options_, book_);
    cmdClearHost_->setToolTip(tips.clearButton);
    cboHostName_->setToolTip(tips.hostBox);
}

void frmMain::connectSubsystems()
{
    connect(mnuRMBOptions_, &QAction::triggered, this, [this] { ShowOptions(options_, *this, this); });
    const auto findServers = [this](QWidget *over) { return GoFindServers(book_, *this, options_, over); };
    const auto openBook = [this, findServers] { GoAddressBook(book_, *this, options_, this, findServers); };
    AddFindServersEntry(mnuRMB_, mnuRMBAddressBook_, this, [this, findServers] { findServers(this); });
    connect(mnuRMBAddressBook_, &QAction::triggered, this, openBook);
    connect(cmdAddressBook_, &QAbstractButton::clicked, this, openBook);
    connect(cboHostName_, &QComboBox::editTextChanged, this, [this] { hostBoxChanged(); });
    connect(cmdClearHost_, &QAbstractButton::clicked, this, [this] {
        MainState s = state();
        ClearOrRestoreHost(s, options_);
        applyState(s);
        cboHostName_->setFocus();
    });

    connect(cmdAbout_, &QAbstractButton::clicked, this, [this] { ShowAbout(this); });
    cmdAbout_->installEventFilter(new RightReleaseWatch(
        this, [this](const QPoint &) { ShowTextFile(static_cast<const ShellActions &>(*this), this); }));

    insertMenu_ = new InsertCommandMenu(*this, options_, customCommands_, this);
    connect(cmdInsertCommand_, &QAbstractButton::clicked, this, [this] {
        configMenus_->AddExecConfigs();
        configMenus_->AddExecMODConfigs();
        insertMenu_->showBeside(cmdInsertCommand_, configMenus_->execMenu(), cboAddidCommand_);
    });
    connect(cboAddidCommand_->lineEdit(), &QLineEdit::returnPressed, this, [this] { CheckAddCom(*this); });
}

// ---------------------------------------------------------------- maps

QStringList frmMain::mapList() const
{
    mapLoader_->finish();
    return ComboItems(cboMapName_);
}

void frmMain::removeMapEntry(int index)
{
    mapLoader_->finish();
    if (index < 0 || index >= cboMapName_->count()) return;
    const QString text = cboMapName_->currentText();
    cboMapName_->removeItem(index);
    cboMapName_->setEditText(text);
}

void frmMain::refreshMaps()
{
    UpdateAllMaps();
}

void frmMain::connectMaps()
{
    connect(cmdRenameMap_, &QAbstractButton::clicked, this, [this] { cmdRenameMap_Click(*this); });
    connect(cmdDeleteMap_, &QAbstractButton::clicked, this, [this] { cmdDeleteMap_Click(*this, options_); });
    mapPopup_ = new MapPopup(*this, options_, this,
        { [this](const QString &map) { EditMapNote(map, this); },
            [](const QString &map) { ConfirmDeleteMapNote(map); },
            [this](const QString &) { OpenMapNoteManager(this); } });
    connect(cmdInsertMap_, &QAbstractButton::clicked, this,
        [this] { mapPopup_->cmdInsertMap_Click(cmdInsertMap_, cboMapName_); });
    mapBoxEvents_ = new MapBoxEvents(cboMapName_, fraMapName_,
        { [this] { return state().gameDir(); },
            [this] {
                cmdRun_->setFocus();
                CheckAddCom(*this);
            } });
    // The frame's tooltip offers a random map for a click on it.
    fraMapName_->installEventFilter(new LeftClickWatch(this, [this] { mapPopup_->mnuRandomMap_Click(); }));
}
