// What the main window does besides showing: the start-up sequence, the
// game-folder search, which control is on in which mode, the spin bars and the
// window's design values.
#include "launcher/shell/MainController.h"

#include "launcher/discovery/ConfigDiscovery.h"
#include "launcher/discovery/ModDiscovery.h"
#include "launcher/shell/GameFolderQuestion.h"
#include "launcher/shell/MultiplayerRules.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "shared/AppInfo.h"
#include "shared/FileProcs.h"
#include "shared/RunContext.h"
#include "shared/TextFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// When a control of a mode's table is on. "Mode" is multiplayer for
// MultiPlayer's table and hosting for Start_Game's.
enum class When { Always, Mode, ModeAndExtra, ModeAndPassword, ModeAndPort, ModeAndFlag };

struct EnableRow {
    const char16_t *control;
    When when;
};

// The flag boxes stand in the tables as one row.
constexpr const char16_t *kFlagBoxes = u"chkDMFlag";

// MultiPlayer(on) when not joining, in the order the controls are set.
constexpr EnableRow kMultiPlayer[] = {
    { u"fraServer", When::Mode },
    { u"DedicatedServer", When::Mode },
    { u"ListenServer", When::Mode },
    { u"txtMaxPlayers", When::Mode },
    { u"txtFrag", When::Mode },
    { u"txtTime", When::Mode },
    { u"vsMaxPlayers", When::Mode },
    { u"vsFrag", When::Mode },
    { u"vsTime", When::Mode },
    { u"lblMaxPlayers", When::Mode },
    { u"lblFrag", When::Mode },
    { u"lblTime", When::Mode },
    { u"fraDMFlags", When::Mode },
    { u"MPSetings", When::Mode },
    { u"chkExtraDMFlag", When::Mode },
    { u"fraHostname", When::Mode },
    { u"lblHostMessage", When::Mode },
    { u"cboHostName", When::Mode },
    { u"optHost(0)", When::Mode },
    { u"optHost(1)", When::Mode },
    { u"cmdAddressBook", When::Mode },
    { kFlagBoxes, When::ModeAndFlag },
    { u"txtExtraDMFlag", When::ModeAndExtra },
    { u"fraMapName", When::Always },
    { u"cboMapName", When::Always },
    { u"cmdRenameMap", When::Always },
    { u"cmdDeleteMap", When::Always },
    { u"cmdInsertMap", When::Always },
};

// What MultiPlayer(on) sets after either branch.
constexpr EnableRow kMultiPlayerPassword[] = {
    { u"cmdClearHost", When::Mode },
    { u"chkPassword", When::Mode },
    { u"fraPassword", When::Mode },
    { u"txtPassword", When::ModeAndPassword },
};

// Start_Game(host).
constexpr EnableRow kStartGame[] = {
    { u"cmdAddressBook", When::Always },
    { u"fraServer", When::Mode },
    { u"DedicatedServer", When::Mode },
    { u"ListenServer", When::Mode },
    { u"txtMaxPlayers", When::Mode },
    { u"txtFrag", When::Mode },
    { u"txtTime", When::Mode },
    { u"vsMaxPlayers", When::Mode },
    { u"vsFrag", When::Mode },
    { u"vsTime", When::Mode },
    { u"lblMaxPlayers", When::Mode },
    { u"lblFrag", When::Mode },
    { u"lblTime", When::Mode },
    { u"fraDMFlags", When::Mode },
    { u"chkExtraDMFlag", When::Mode },
    { u"chkPort", When::Mode },
    { u"fraMapName", When::Mode },
    { u"cboMapName", When::Mode },
    { u"cmdRenameMap", When::Mode },
    { u"cmdDeleteMap", When::Mode },
    { u"cmdInsertMap", When::Mode },
    { kFlagBoxes, When::ModeAndFlag },
    { u"txtExtraDMFlag", When::ModeAndExtra },
    { u"txtPort", When::ModeAndPort },
    { u"MPSetings", When::Always },
    { u"fraHostname", When::Always },
    { u"lblHostMessage", When::Always },
    { u"cboHostName", When::Always },
    { u"optHost(0)", When::Always },
    { u"optHost(1)", When::Always },
};

template <size_t N> void addRows(Enabling &out, const EnableRow (&rows)[N], bool mode, const ModeInputs &c)
{
    for (const EnableRow &row : rows) {
        const QString control = QString::fromUtf16(row.control);
        switch (row.when) {
        case When::Always:
            out.append({ control, true });
            break;
        case When::Mode:
            out.append({ control, mode });
            break;
        case When::ModeAndExtra:
            out.append({ control, mode && c.extraTicked });
            break;
        case When::ModeAndPassword:
            out.append({ control, mode && c.passwordTicked });
            break;
        case When::ModeAndPort:
            out.append({ control, mode && c.portTicked });
            break;
        case When::ModeAndFlag:
            for (int i = 0; i < kDMFlagCount; ++i)
                out.append({ control + u"("_s + QString::number(i) + u")"_s,
                    mode && c.flagAvailable[static_cast<size_t>(i)] });
            break;
        }
    }
}

} // namespace

void MainController::Load(StartupWindow &w, const RunContext &run)
{
    const DebugLog &log = run.log();
    try {
        w.setInterfaceHidden(false);
        log.opening();
        w.preLoadSwitches();
        if (w.ended()) return;
        const bool hidden = Like(run.commandLine().toLower(), u"*/go:*now*"_s);
        if (hidden) {
            w.setInterfaceHidden(true);
            log.write(u"/go:now... hiding interface"_s);
        }
        w.coverWhileLoading();
        if (!FindGame(run, [&w] { return w.ended(); })) w.endProgram();
        if (w.ended()) return;
        // Listed while the mod control and the settings load (a large installation
        // has hundreds of folders beside "base").
        std::optional<ModFolderScan> modScan;
        if (!hidden) {
            modScan.emplace();
            log.write(u"setting up edit config menu"_s);
            w.showEditConfig(FindConfName());
        }
        // The mod control joins before the settings, whose loading ends in its LoadData.
        w.attachModControl();
        w.loadSettings();
        if (w.ended()) return;
        // Hidden runs read the book too, so that an alias joins its address; they never write it.
        w.loadAddressBook();
        if (modScan) w.fillLists(*modScan);
        if (w.ended()) return;
        w.processSwitches();
        if (w.ended()) return;
        log.write(u"Checking previous version of "_s + app::kTitle + u"..."_s);
        w.cleanUpAfterLoad();
        if (w.ended()) return;
        w.uncover();
        if (!hidden) w.firstStart();
        if (w.ended()) return;
        if (!hidden) w.showWindow();
        w.setBusy(false);
        w.releaseMapToolTip();
        // A hidden run ends after its launch; without one it must not linger unseen.
        if (hidden && !w.ended()) w.endProgram();
    } catch (...) {
        w.setBusy(false);
        platform::dialogs().message(
            u"Error Starting "_s + app::kTitle + u"\r\nUnable to determin the cause of this problem\r\n"_s,
            u"Error Starting "_s + app::kTitle, platform::Icon::Error);
        w.endProgram();
    }
}

ModeView MainController::MultiPlayer(bool on, const ModeInputs &controls)
{
    ModeView view;
    view.firstTab = !on;
    view.enabling.append({ u"tabGameType"_s, on });
    if (on && !controls.host)
        view.enabling.append(StartGame(false, controls).enabling);
    else
        addRows(view.enabling, kMultiPlayer, on, controls);
    addRows(view.enabling, kMultiPlayerPassword, on, controls);
    view.runCaption = mprules::RunCaption(on, controls.host);
    return view;
}

ModeView MainController::StartGame(bool host, const ModeInputs &controls)
{
    ModeView view;
    addRows(view.enabling, kStartGame, host, controls);
    view.runCaption = mprules::RunCaption(true, host);
    return view;
}

SpinChange MainController::SpinBarChanged(SpinBar bar, int value, bool host, bool multiplayer)
{
    SpinChange change;
    change.text = QString::number(value);
    if (host && multiplayer) {
        change.focusBox = true;
        // The limits' frame may have been switched off with the bar still moving.
        change.enableBox = bar != SpinBar::MaxPlayers;
    } else {
        change.disableBar = true;
    }
    return change;
}

MainState MainController::DesignState()
{
    MainState s;
    s.multiplayer = true;
    s.closeOnRun = true;
    return s;
}

bool MainController::FindGame(const RunContext &run, const std::function<bool()> &programEnded)
{
    const DebugLog &log = run.log();
    const QString settingsApp = app::kTitle;
    const QString sinDirKey = app::kGame + u" Dir"_s;
    bool firstPass = true;
    bool firstStart = IsFirstStart();
    while (!programEnded()) {
        log.write(firstPass ? u"finding SiN..."_s : u"#SiN not in specifide folder..."_s);
        firstPass = false;

        // "/path:" first.
        bool pathValid = false;
        QString pathValue;
        if (Like(run.commandLine().toLower(), u"*/path:*"_s)) {
            log.write(u"\t/path: used"_s);
            pathValue = ValueAfterKey(u"/path:"_s, run.commandLine(), true);
            if (pathValue.endsWith(QLatin1Char('\\'))) pathValue.chop(1);
            if (FileExists(pathValue)) {
                if (!pathValue.isEmpty()) QDir::setCurrent(platform::resolvePath(pathValue));
                log.write(u"\t/path: dir is valid"_s);
                pathValid = true;
            } else {
                log.write(u"\t/path: dir not valid..."_s);
                const platform::Answer a = platform::dialogs().message(u"The "_s + app::kGame
                        + u" directory specified in the command line\r\n"_s
                        + u"does not exist. The directory specified is:\r\n"_s + pathValue,
                    app::kGame + u" Directory Does Not Exist"_s, platform::Icon::Error,
                    platform::Buttons::OKCancel);
                if (a == platform::Answer::Cancel) return false;
            }
        }

        // Then the folder the launcher was started in (or "/path:" led to).
        if (FileExists(u"base"_s)) {
            const QString here = QDir::toNativeSeparators(QDir::currentPath());
            log.write(app::kGame + u" found (base) in "_s + here);
            // Most starts find the folder stored last time: no write, no disk sync.
            if (platform::SettingsStore::get(settingsApp, u"Settings"_s, sinDirKey, QString()) != here)
                platform::SettingsStore::set(settingsApp, u"Settings"_s, sinDirKey, here);
            return true;
        }

        if (pathValid) {
            const platform::Answer a = platform::dialogs().message(app::kGame
                    + u" was not found in the directory specified in the command line.\r\n"_s
                    + u"The directory specified is:\r\n"_s + pathValue,
                app::kGame + u" Not In Specifided Directory"_s, platform::Icon::Error,
                platform::Buttons::OKCancel);
            if (a == platform::Answer::Cancel) return false;
            log.write(u"#"_s + app::kGame + u" not found (base) in "_s
                + QDir::toNativeSeparators(QDir::currentPath()));
        }

        // Then the stored folder, else ask.
        log.write(u"Reading SiN dir from registery, default location C:\\SiN"_s);
        const QString stored
            = platform::SettingsStore::get(settingsApp, u"Settings"_s, sinDirKey, platform::defaultGameDir());
        if (!stored.isEmpty() && FileExists(stored + u"\\base"_s)) {
            QDir::setCurrent(platform::resolvePath(stored));
        } else {
            // The window lets queued events run before the browser opens, as the start-up expects.
            for (int i = 0; i < 4; ++i)
                QCoreApplication::processEvents();
            log.write(u"#using browse for folder window to locate SiN"_s);
            // A first start says once what is asked; a folder without "base" is refused there.
            const QString picked = AskForGameFolder(firstStart, log);
            firstStart = false;
            // Without a way out the search would ask forever.
            if (picked.isEmpty()) return false;
            platform::SettingsStore::set(settingsApp, u"Settings"_s, sinDirKey, picked);
        }

        if (FileExists(u"base"_s)) return true;
    }
    return true;
}
