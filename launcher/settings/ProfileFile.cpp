// Saving the launcher's settings to a profile file and loading them back.
#include "launcher/settings/ProfileFile.h"

#include "launcher/launch/DMFlags.h"
#include "launcher/settings/OptionSettings.h"
#include "launcher/settings/ProfileControls.h"
#include "launcher/settings/ProfileRecords.h"
#include "launcher/settings/RegistrySettings.h"
#include "launcher/shell/frmMain.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "shared/AppInfo.h"
#include "shared/FileProcs.h"
#include "shared/TextFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const QString kExtension = u".tvp"_s;
const QString kCrLf = u"\r\n"_s;

// The window stays disabled, with the hourglass, until the work is done or a
// message has to be shown.
class BusyWindow {
public:
    explicit BusyWindow(QWidget *main)
        : main_(main)
    {
        if (main_) main_->setEnabled(false);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyWindow() { release(); }
    void release()
    {
        if (released_) return;
        released_ = true;
        if (main_) main_->setEnabled(true);
        QGuiApplication::restoreOverrideCursor();
    }

private:
    QWidget *main_;
    bool released_ = false;
};

QString profileFilter()
{
    return app::kTitle + u" Profiles (*"_s + kExtension + u");;All files (*.*)"_s;
}

int checkState(QWidget *main, const QString &name)
{
    return ControlChecked(main, name) ? 1 : 0;
}

// A mod folder is one component beside "base"; a profile naming anything else
// ("..", a path, a pattern) or a folder that is not there gets an empty mod box.
QString modFromProfile(const QString &mod)
{
    if (mod.isEmpty()) return mod;
    if (!IsOneFolderName(mod) || !FileExists(mod)) return QString();
    return mod;
}

// The number in a profile also holds the extra value and the mod control's
// part; only the rest belongs to the flag boxes, or the boxes would take those
// bits as well and the number would grow on every round trip.
void setFlagBoxes(QWidget *main, const ProfileState &s)
{
    DMFlagState extraOnly;
    extraOnly.extraTicked = s.extraDMFlag != 0;
    extraOnly.extraText = s.extraDMFlagText;
    double boxes = s.dmFlags - DMFlagsValue(extraOnly, MODDMFlags(main));
    SetDMFlags(main, boxes >= 0 ? boxes : s.dmFlags);
}

ProfileState gatherProfile(QWidget *main)
{
    ProfileState s;
    // First, because a too large extra value is reset to "0" on the way.
    s.dmFlags = DMFlags(main);
    s.alwaysSave = AlwaysSave;
    s.checkAllErrors = CheckAllErrors;
    s.alwaysIncCommand = AlwaysIncCommand;
    s.alwaysExecCFG = AlwaysExecCFG;
    s.cdLetter = CDLetter;
    s.mapName = ControlText(main, u"cboMapName"_s);
    s.maxPlayers = ControlText(main, u"txtMaxPlayers"_s);
    s.fragLimit = ControlText(main, u"txtFrag"_s);
    s.timeLimit = ControlText(main, u"txtTime"_s);
    s.modName = ControlText(main, u"cboMODName"_s);
    s.checkForMaps = CheckForMaps;
    s.autoJoin = AutoJoin;
    s.multiplayer = checkState(main, u"chkMPOptions"_s);
    s.closeOnRun = checkState(main, u"chkCloseOnRun"_s);
    s.dedicated = ControlChecked(main, u"DedicatedServer"_s);
    s.delAllMapFiles = DelAllMapFiles;
    s.addIDMaps = AddIDMaps;
    s.usePassword = checkState(main, u"chkPassword"_s);
    const QString password = ControlText(main, u"txtPassword"_s);
    s.passwordField = password.isEmpty() ? QString() : platform::protectText(password);
    s.autoCreateAutoexec = AutoCreateAutoexec;
    s.extraDMFlag = checkState(main, u"chkExtraDMFlag"_s);
    s.extraDMFlagText = ControlText(main, u"txtExtraDMFlag"_s);
    s.allowDownload = { allow_download, allow_download_players, allow_download_models, allow_download_sounds,
        allow_download_maps };
    s.flood = { flood_msgs, flood_persecond, flood_waitdelay };
    s.filterban = filterban;
    s.hostGame = ControlChecked(main, u"optHost(0)"_s);
    s.hostName = ControlText(main, u"cboHostName"_s);
    s.parameters = ControlText(main, u"cboAddidCommand"_s);
    s.usePort = checkState(main, u"chkPort"_s);
    s.port = ControlText(main, u"txtPort"_s);
    return s;
}

// Applies the records that were read completely, in file order.
void applyProfile(QWidget *main, const ProfileState &s, int records)
{
    if (records >= 1) {
        AlwaysSave = s.alwaysSave;
        CheckAllErrors = s.checkAllErrors;
        AlwaysIncCommand = s.alwaysIncCommand;
        AlwaysExecCFG = s.alwaysExecCFG;
        CDLetter = s.cdLetter;
        SetControlText(main, u"cboMapName"_s, s.mapName);
        SetControlText(main, u"txtMaxPlayers"_s, s.maxPlayers);
        SetControlText(main, u"txtFrag"_s, s.fragLimit);
        SetControlText(main, u"txtTime"_s, s.timeLimit);
        SetControlText(main, u"cboMODName"_s, modFromProfile(s.modName));
        CheckForMaps = s.checkForMaps;
        AutoJoin = s.autoJoin;
        SetControlChecked(main, u"chkMPOptions"_s, s.multiplayer != 0);
        SetControlChecked(main, u"chkCloseOnRun"_s, s.closeOnRun != 0);
        SetControlChecked(main, s.dedicated ? u"DedicatedServer"_s : u"ListenServer"_s, true);
        DelAllMapFiles = s.delAllMapFiles;
        AddIDMaps = s.addIDMaps;
        SetControlChecked(main, u"chkPassword"_s, s.usePassword != 0);
        // A value not in the protected form is an older or hand-made profile's
        // plain password.
        const std::optional<QString> password = s.passwordField.isEmpty()
            ? std::optional<QString>(QString())
            : platform::unprotectText(s.passwordField);
        // A protected value that no longer opens (another user's, or its key
        // gone) is no password at all, never its own cipher text.
        const bool sealed = platform::isProtectedText(s.passwordField);
        SetControlText(main, u"txtPassword"_s, password ? *password : (sealed ? QString() : s.passwordField));
        AutoCreateAutoexec = s.autoCreateAutoexec;
    }
    if (records >= 2) {
        SetControlChecked(main, u"chkExtraDMFlag"_s, s.extraDMFlag != 0);
        SetControlText(main, u"txtExtraDMFlag"_s, s.extraDMFlagText);
        setFlagBoxes(main, s);
    }
    if (records >= 3) {
        allow_download = s.allowDownload[0];
        allow_download_players = s.allowDownload[1];
        allow_download_models = s.allowDownload[2];
        allow_download_sounds = s.allowDownload[3];
        allow_download_maps = s.allowDownload[4];
    }
    if (records >= 4) {
        flood_msgs = s.flood[0];
        flood_persecond = s.flood[1];
        flood_waitdelay = s.flood[2];
        filterban = s.filterban;
    }
    if (records >= 5) {
        SetControlChecked(main, s.hostGame ? u"optHost(0)"_s : u"optHost(1)"_s, true);
        SetControlText(main, u"cboHostName"_s, s.hostName);
    }
    if (records >= 6) SetControlText(main, u"cboAddidCommand"_s, s.parameters);
    if (records >= 7) {
        SetControlText(main, u"txtExtraDMFlag"_s, s.extraDMFlagText);
        SetControlChecked(main, u"chkExtraDMFlag"_s, s.extraDMFlag != 0);
    }
    if (records >= 8) {
        SetControlChecked(main, u"chkPort"_s, s.usePort != 0);
        SetControlText(main, u"txtPort"_s, s.port);
    }
}

void cleanUpAfterLoad(QWidget *main)
{
    if (auto *form = qobject_cast<frmMain *>(main)) form->CleanUpAfterLoad();
}

// The file dialogs leave the game folder as the current folder.
void backToGameFolder(QWidget *main, const QString &gameFolder)
{
    QDir::setCurrent(gameFolder);
    if (auto *form = qobject_cast<frmMain *>(main)) form->CheckForSiN();
}

std::optional<QString> readProfileText(const QString &path)
{
    QFile file(path);
    if (file.size() > kMaxProfileFileBytes || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.read(kMaxProfileFileBytes + 1);
    if (bytes.size() > kMaxProfileFileBytes) return std::nullopt;
    return platform::decode1252(bytes);
}

} // namespace

QString ProfilesFolder()
{
    const QString folder = platform::SettingsStore::get(
        u"Brennhold"_s, u"Settings"_s, app::kTitle + u"ProfilesDir"_s, u"<none set>"_s);
    if (!folder.isEmpty() && FileExists(folder)) return folder;
    return QDir::currentPath();
}

bool PutSettingsInFile(QWidget *main, const QString &path)
{
    BusyWindow busy(main);
    const QString text = EncodeProfile(gatherProfile(main));
    if (platform::writeText1252(path, text)) return true;
    busy.release();
    platform::dialogs().message(u"Error saving to '"_s + path + u"'"_s + kCrLf
            + u"Please check that the disk is not full or write protected"_s,
        app::kTitle, platform::Icon::None, platform::Buttons::OK);
    return false;
}

bool GetSettingsFromFile(QWidget *main, const QString &path)
{
    BusyWindow busy(main);
    const QString file = platform::resolvePath(path);
    if (!QFileInfo::exists(file)) {
        cleanUpAfterLoad(main);
        return false;
    }
    const std::optional<QString> text = readProfileText(file);
    ProfileReadResult read;
    if (text) {
        read = DecodeProfile(*text);
        applyProfile(main, read.state, read.records);
    }
    if (text && read.ok) {
        cleanUpAfterLoad(main);
        return true;
    }
    busy.release();
    const platform::Answer answer = platform::dialogs().message(u"Error loading some settings from file."_s
            + kCrLf + u"Do you want to revert to the settings stored in the registry?"_s,
        u"Error Loading, Revert To Registry Settings?"_s, platform::Icon::Error, platform::Buttons::YesNo);
    if (answer == platform::Answer::Yes) LoadStuff(main);
    cleanUpAfterLoad(main);
    return false;
}

void SaveToFile(QWidget *main)
{
    const QString gameFolder = QDir::currentPath();
    QString name = platform::dialogs().saveFile(
        u"Save "_s + app::kTitle + u" Profile"_s, ProfilesFolder(), profileFilter());
    if (!name.isEmpty()) {
        // The dialog's default extension, for a name typed without one.
        if (QFileInfo(name).suffix().isEmpty()) name += kExtension;
        const bool write = !QFileInfo::exists(name)
            || platform::dialogs().message(
                   u"The file '"_s + name + u"' already exists"_s + kCrLf + u"Overwrite it?"_s,
                   u"File Already Exists, Overwrite?"_s, platform::Icon::Question, platform::Buttons::YesNo)
                == platform::Answer::Yes;
        if (write) PutSettingsInFile(main, name);
    }
    backToGameFolder(main, gameFolder);
}

void LoadFromFile(QWidget *main)
{
    const QString gameFolder = QDir::currentPath();
    const QString name = platform::dialogs().openFile(
        u"Load "_s + app::kTitle + u" Profile"_s, ProfilesFolder(), profileFilter());
    backToGameFolder(main, gameFolder);
    if (!name.isEmpty()) GetSettingsFromFile(main, name);
}
