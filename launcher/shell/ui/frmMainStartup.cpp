// The main window's start-up and shutdown: the steps MainController::Load takes,
// the mod control on its tab, the stored password on its way, the end of the program.
#include "launcher/addressbook/AddressBookFile.h"
#include "launcher/discovery/ConfigDiscovery.h"
#include "launcher/discovery/MapListLoader.h"
#include "launcher/discovery/ModBox.h"
#include "launcher/discovery/ui/ConfigMenus.h"
#include "launcher/maps/ui/MapBoxEvents.h"
#include "launcher/modcontrol/ModControlHost.h"
#include "launcher/settings/ProfileAssociation.h"
#include "launcher/settings/RegistrySettings.h"
#include "launcher/shell/CommandLineSwitches.h"
#include "launcher/shell/MultiplayerRules.h"
#include "launcher/shell/ui/DoEvents.h"
#include "launcher/shell/ui/frmMain.h"
#include "launcher/uicommon/WindowShow.h"
#include "launcher/windows/frmWelcome.h"
#include "modcontract/ControlFactory.h"
#include "platform/Dialogs.h"
#include "platform/SecretStore.h"
#include "shared/AppInfo.h"
#include "shared/BusyPointer.h"
#include "shared/DebugLog.h"
#include "shared/FileProcs.h"
#include "shared/FolderNames.h"
#include "ui_frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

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
        CheckSettingsReadable(w_.options_, w_.run_.log());
        // The keyring may take its time (a locked one waits on its prompt): the
        // password box fills in when it answers, and the window does not wait.
        w_.options_.PasswordPending = platform::SecretStore::takeReadAhead(app::kTitle, kPasswordSecretKey,
            &w_, [w = &w_](const std::optional<QString> &secret) { w->passwordRead(secret); });
        MainState s = w_.state();
        LoadStuff(w_.run_.log(), s, w_.options_, w_.modHost_, &w_.customCommands_);
        w_.applyState(s);
        w_.pendingPassword_ = w_.ui_->txtPassword->text();
    }
    void loadAddressBook() override { LoadAddressBook(w_.book_, w_.run_.log()); }
    void fillLists(ModFolderScan &modScan) override
    {
        w_.updateAddressCombo();
        ::FindMOD(w_.lists_.mods, w_.modHost_, modScan, w_.run_.log());
        w_.profileAssociation_ = std::make_unique<BackgroundProfileAssociation>();
        w_.RefreshDMFlags();
        doEvents(2);
        // Read while the switches are applied and the window comes up; whoever
        // needs the list before it arrives waits for it (mapList).
        StartAllMaps(*w_.mapLoader_, w_.state().gameDir(), w_.options_, w_.run_.log());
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
    MainController::Load(steps, run_);
}

void frmMain::ShowMain()
{
    // Loading widens the window (the mod control, long captions), and the
    // controls take their final sizes only once shown.
    SettleSizes(this);
    CentreOnScreen(this);
    show();
    CentreOnScreen(this);
    ui_->cmdRun->setFocus();
    AnswerLayoutRequests();
}

void frmMain::CheckForSiN()
{
    if (!MainController::FindGame(run_, [this] { return ended_; })) EndProgram();
}

void frmMain::CleanUpAfterLoad()
{
    run_.log().write(u"Cleaning up settings..."_s);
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
    run_.log().write(u"Displaying main "_s + app::kTitle + u" window"_s);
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
    if (options_.AlwaysSave != 0) SaveStuff(run_, state(), options_, modHost_, &customCommands_, &book_);
    // Only a book loaded in a run with the window is written, and never under "/dontsave".
    if (!interfaceHidden_) SaveAddressBook(book_, run_);
    // The program ends with the profile type registered, as it was before the window came up.
    if (profileAssociation_) profileAssociation_->wait();
    run_.log().closing();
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
    run_.log().write(u"#stored password not read from the keyring"_s);
    platform::dialogs().message(kPasswordNotReadText, kPasswordNotReadTitle, platform::Icon::Exclamation);
    return false;
}

// ---------------------------------------------------------------- mod control

void frmMain::AttachModControl()
{
    if (modHost_) return;
    modHost_ = new ModControlHost(this);
    placeModControl(modHost_->Load(
        modLibraries_,
        [this](QObject *plugin) -> QObject * {
            auto *factory = qobject_cast<ControlFactory *>(plugin);
            return factory ? factory->CreateControl(kModControlClass, ui_->ModControlPage) : nullptr;
        },
        run_.log()));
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
