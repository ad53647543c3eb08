// Saving the launcher's settings to a profile file and loading them back.
#include "launcher/settings/ProfileFile.h"

#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/core/ShellActions.h"
#include "launcher/launch/DMFlags.h"
#include "launcher/modcontrol/ModControlHost.h"
#include "launcher/settings/ProfileRecords.h"
#include "launcher/settings/RegistrySettings.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "shared/AppInfo.h"
#include "shared/BusyPointer.h"
#include "shared/FileProcs.h"
#include "shared/FolderNames.h"
#include "shared/TextFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString kExtension = u".tvp"_s;
const QString kCrLf = u"\r\n"_s;

// The window stays disabled, with the hourglass, until the work is done or a
// message has to be shown.
class BusyWindow {
public:
    explicit BusyWindow(WindowPresence *window)
        : shell_(window)
    {
        if (shell_) shell_->setWindowEnabled(false);
    }
    ~BusyWindow() { release(); }
    void release()
    {
        if (released_) return;
        released_ = true;
        if (shell_) shell_->setWindowEnabled(true);
        pointer_.release();
    }

private:
    BusyPointer pointer_;
    WindowPresence *shell_;
    bool released_ = false;
};

QString profileFilter()
{
    return app::kTitle + u" Profiles (*"_s + kExtension + u");;All files (*.*)"_s;
}

// A mod folder is one component beside "base"; a profile naming anything else
// ("..", a path, a pattern) or a folder that is not there gets an empty mod box.
QString modFromProfile(const QString &mod)
{
    if (mod.isEmpty()) return mod;
    if (!IsPlainFolderName(mod) || !FileExists(mod)) return QString();
    return mod;
}

// The number in a profile also holds the extra value and the mod control's
// part; only the rest belongs to the flag boxes, or the boxes would take those
// bits as well and the number would grow on every round trip.
void setFlagBoxes(DMFlagState &flags, const ProfileState &s, double modFlags)
{
    DMFlagState extraOnly;
    extraOnly.extraTicked = s.extraDMFlag != 0;
    extraOnly.extraText = s.extraDMFlagText;
    double boxes = s.dmFlags - DMFlagsValue(extraOnly, modFlags);
    SetDMFlags(flags, boxes >= 0 ? boxes : s.dmFlags);
}

ProfileState gatherProfile(MainState &m, const Options &o, ModControlHost *modControl)
{
    ProfileState s;
    // First, because a too large extra value is reset to "0" on the way.
    s.dmFlags = DMFlags(m, modControl);
    s.alwaysSave = o.AlwaysSave;
    s.checkAllErrors = o.CheckAllErrors;
    s.alwaysIncCommand = o.AlwaysIncCommand;
    s.alwaysExecCFG = o.AlwaysExecCFG;
    s.cdLetter = o.CDLetter;
    s.mapName = m.mapName;
    s.maxPlayers = m.maxClients;
    s.fragLimit = m.fragLimit;
    s.timeLimit = m.timeLimit;
    s.modName = m.modName;
    s.checkForMaps = o.CheckForMaps;
    s.autoJoin = o.AutoJoin;
    s.multiplayer = m.multiplayer ? 1 : 0;
    s.closeOnRun = m.closeOnRun ? 1 : 0;
    s.dedicated = m.dedicated;
    s.delAllMapFiles = o.DelAllMapFiles;
    s.addIDMaps = o.AddIDMaps;
    s.usePassword = m.usePassword ? 1 : 0;
    s.passwordField = m.password.isEmpty() ? QString() : platform::protectText(m.password);
    s.autoCreateAutoexec = o.AutoCreateAutoexec;
    s.extraDMFlag = m.flags.extraTicked ? 1 : 0;
    s.extraDMFlagText = m.flags.extraText;
    s.allowDownload = { o.allow_download, o.allow_download_players, o.allow_download_models,
        o.allow_download_sounds, o.allow_download_maps };
    s.flood = { o.flood_msgs, o.flood_persecond, o.flood_waitdelay };
    s.filterban = o.filterban;
    s.hostGame = m.host;
    s.hostName = m.hostName;
    s.parameters = m.extraParams;
    s.usePort = m.usePort ? 1 : 0;
    s.port = m.port;
    return s;
}

// Applies the records that were read completely, in file order. True when the
// profile's password is sealed with a key this account does not have.
bool applyProfile(MainState &m, Options &o, ModControlHost *modControl, const ProfileState &s, int records)
{
    bool passwordLost = false;
    if (records >= 1) {
        o.AlwaysSave = s.alwaysSave;
        o.CheckAllErrors = s.checkAllErrors;
        o.AlwaysIncCommand = s.alwaysIncCommand;
        o.AlwaysExecCFG = s.alwaysExecCFG;
        o.CDLetter = s.cdLetter;
        m.mapName = s.mapName;
        m.maxClients = s.maxPlayers;
        m.fragLimit = s.fragLimit;
        m.timeLimit = s.timeLimit;
        m.modName = modFromProfile(s.modName);
        o.CheckForMaps = s.checkForMaps;
        o.AutoJoin = s.autoJoin;
        m.multiplayer = s.multiplayer != 0;
        m.closeOnRun = s.closeOnRun != 0;
        m.dedicated = s.dedicated;
        o.DelAllMapFiles = s.delAllMapFiles;
        o.AddIDMaps = s.addIDMaps;
        m.usePassword = s.usePassword != 0;
        // A value not in the protected form is an older or hand-made profile's
        // plain password.
        const std::optional<QString> password = s.passwordField.isEmpty()
            ? std::optional<QString>(QString())
            : platform::unprotectText(s.passwordField);
        // A protected value that no longer opens (another user's, or its key
        // gone) is no password at all, never its own cipher text.
        const bool sealed = platform::isProtectedText(s.passwordField);
        m.password = password ? *password : (sealed ? QString() : s.passwordField);
        passwordLost = !password && sealed;
        o.AutoCreateAutoexec = s.autoCreateAutoexec;
    }
    if (records >= 2) {
        m.flags.extraTicked = s.extraDMFlag != 0;
        m.flags.extraText = s.extraDMFlagText;
        // The mod control's part as it is for the mod the profile selected.
        setFlagBoxes(m.flags, s, MODDMFlags(modControl, m.gameDir()));
    }
    if (records >= 3) {
        o.allow_download = s.allowDownload[0];
        o.allow_download_players = s.allowDownload[1];
        o.allow_download_models = s.allowDownload[2];
        o.allow_download_sounds = s.allowDownload[3];
        o.allow_download_maps = s.allowDownload[4];
    }
    if (records >= 4) {
        o.flood_msgs = s.flood[0];
        o.flood_persecond = s.flood[1];
        o.flood_waitdelay = s.flood[2];
        o.filterban = s.filterban;
    }
    if (records >= 5) {
        m.host = s.hostGame;
        m.hostName = s.hostName;
    }
    if (records >= 6) m.extraParams = s.parameters;
    if (records >= 7) {
        m.flags.extraText = s.extraDMFlagText;
        m.flags.extraTicked = s.extraDMFlag != 0;
    }
    if (records >= 8) {
        m.usePort = s.usePort != 0;
        m.port = s.port;
    }
    return passwordLost;
}

// The state goes to the window, which then makes the checks of a fresh start;
// what they changed comes back.
void showLoaded(MainState &state, ShellParts<StateAccess, StartupSteps> shell)
{
    shell.applyState(state);
    shell.stateLoaded();
    state = shell.state();
}

// The file dialogs leave the game folder as the current folder.
void backToGameFolder(StartupSteps &shell, const QString &gameFolder)
{
    QDir::setCurrent(gameFolder);
    shell.findGame();
}

// A FIFO or a device in the profile's place is never opened (it would block).
std::optional<QString> readProfileText(const QString &path)
{
    QFile file;
    if (!platform::openRegularFile(file, path) || file.size() > kMaxProfileFileBytes) return std::nullopt;
    const QByteArray bytes = file.read(kMaxProfileFileBytes + 1);
    if (bytes.size() > kMaxProfileFileBytes || file.error() != QFileDevice::NoError) return std::nullopt;
    return platform::decode1252(bytes);
}

// Said once, so the empty password box is not a surprise at the next Run.
void tellPasswordLost(const QString &path)
{
    platform::dialogs().message(
        PasswordNotOpenedText(path), kPasswordNotOpenedTitle, platform::Icon::Exclamation);
}

} // namespace

QString PasswordNotOpenedText(const QString &profile)
{
    return u"The password in the profile '"_s + profile + u"' cannot be opened on this account:"_s + kCrLf
        + u"it was sealed for another user, or with a key that is gone."_s + kCrLf + kCrLf
        + u"The password box is left empty; type the password again before you run "_s + app::kGame + u"."_s;
}

QString ProfilesFolder()
{
    const QString folder = platform::SettingsStore::get(
        u"Brennhold"_s, u"Settings"_s, app::kTitle + u"ProfilesDir"_s, u"<none set>"_s);
    if (!folder.isEmpty() && FileExists(folder)) return folder;
    return QDir::currentPath();
}

bool PutSettingsInFile(MainState &state, const Options &options, ModControlHost *modControl,
    const QString &path, WindowPresence *window)
{
    BusyWindow busy(window);
    const QString text = EncodeProfile(gatherProfile(state, options, modControl));
    if (platform::writeText1252(path, text)) return true;
    busy.release();
    platform::dialogs().message(u"Error saving to '"_s + path + u"'"_s + kCrLf
            + u"Please check that the disk is not full or write protected"_s,
        app::kTitle, platform::Icon::None, platform::Buttons::OK);
    return false;
}

bool GetSettingsFromFile(
    MainState &state, Options &options, ModControlHost *modControl, ProfileShell shell, const QString &path)
{
    BusyWindow busy(&shell);
    const QString file = platform::resolvePath(path);
    if (!QFileInfo::exists(file)) {
        showLoaded(state, shell);
        return false;
    }
    const std::optional<QString> text = readProfileText(file);
    ProfileReadResult read;
    bool passwordLost = false;
    if (text) {
        read = DecodeProfile(*text);
        passwordLost = applyProfile(state, options, modControl, read.state, read.records);
    }
    if (text && read.ok) {
        showLoaded(state, shell);
        busy.release();
        if (passwordLost) tellPasswordLost(path);
        return true;
    }
    busy.release();
    const platform::Answer answer = platform::dialogs().message(u"Error loading some settings from file."_s
            + kCrLf + u"Do you want to revert to the settings stored in the registry?"_s,
        u"Error Loading, Revert To Registry Settings?"_s, platform::Icon::Error, platform::Buttons::YesNo);
    if (answer == platform::Answer::Yes)
        LoadStuff(shell.run().log(), state, options, modControl, shell.customCommands());
    showLoaded(state, shell);
    if (answer != platform::Answer::Yes && passwordLost) tellPasswordLost(path);
    return false;
}

void SaveToFile(ProfileShell shell, const Options &options, ModControlHost *modControl)
{
    // The profile carries the password.
    if (!shell.waitForPassword()) return;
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
        if (write) {
            MainState state = shell.state();
            PutSettingsInFile(state, options, modControl, name, &shell);
            // A too large extra value was reset on the way.
            shell.applyState(state);
        }
    }
    backToGameFolder(shell, gameFolder);
}

void LoadFromFile(ProfileShell shell, Options &options, ModControlHost *modControl)
{
    const QString gameFolder = QDir::currentPath();
    QString name = platform::dialogs().openFile(
        u"Load "_s + app::kTitle + u" Profile"_s, ProfilesFolder(), profileFilter());
    backToGameFolder(shell, gameFolder);
    if (name.isEmpty()) return;
    // The dialog's default extension, for a name typed without one, as "/use:" adds it.
    if (!QFileInfo(platform::resolvePath(name)).isFile() && !name.endsWith(kExtension)) name += kExtension;
    MainState state = shell.state();
    GetSettingsFromFile(state, options, modControl, shell, name);
}
