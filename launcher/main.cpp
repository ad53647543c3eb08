// The launcher's entry point.
#include "launcher/serverbrowser/ServerListCommand.h"
#include "launcher/serverstatus/StatusQueryCommand.h"
#include "launcher/settings/RegistrySettings.h"
#include "launcher/shell/CommandLineSwitches.h"
#include "launcher/shell/WindowSocket.h"
#include "launcher/shell/ui/frmMain.h"
#include "launcher/windows/WindowIcon.h"
#include "platform/Dialogs.h"
#include "platform/Process.h"
#include "platform/QuitSignals.h"
#include "platform/SecretStore.h"
#include "platform/UnixSignalWatcher.h"
#include "platform/widgets/InstallQtDialogs.h"
#include "shared/AppInfo.h"
#include "shared/RunContext.h"

#include <QApplication>
#include <QStringList>
#include <csignal>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    // Before any window system is needed, so these work without a display.
    QStringList rawArgs;
    for (int i = 0; i < argc; ++i)
        rawArgs << QString::fromLocal8Bit(argv[i]);
    int exitCode = 0;
    if (HandleConventionalSwitches(rawArgs, &exitCode)) return exitCode;
    if (const std::optional<int> code = RunStatusQueryCommand(rawArgs)) return *code;
    if (const std::optional<int> code = RunServerListCommand(rawArgs)) return *code;

    QApplication app(argc, argv);
    // From here a quit request (SIGTERM, SIGINT, a logout's SIGHUP) waits in the
    // watcher until the window can answer it, even one that comes while the
    // window is being built. When the program cannot answer in time (a start-up
    // stuck in a read), the fallback ends it as the signal would have.
    UnixSignalWatcher quitSignals({ SIGTERM, SIGINT, SIGHUP });
    platform::installQuitSignalsFallback();
    // The keyring takes its time (a D-Bus session, a key exchange); the settings
    // read the password from it once the window is built.
    platform::SecretStore::readAhead(app::kTitle, kPasswordSecretKey);
    platform::installQtDialogs();
    QApplication::setApplicationName(app::kTitle);
    InstallWindowIconSoon();
    // The window ends the program itself (EndProgram), also while dialogs are up.
    QApplication::setQuitOnLastWindowClosed(false);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    // The switches and the debug log of this run, handed down from here.
    const RunContext run = RunContext::FromArguments(args);
    // A window already open in this session takes this start's switches.
    bool handedOver = false;
    const std::unique_ptr<WindowSocket> windowSocket = JoinTheSession(run.commandLine(), &handedOver);
    if (handedOver) return 0;

    std::unique_ptr<frmMain> form;
    try {
        form = std::make_unique<frmMain>(run);
    } catch (...) {
        platform::dialogs().message(
            u"Error Starting "_s + app::kTitle + u"\r\nUnable to determin the cause of this problem\r\n"_s,
            u"Error Starting "_s + app::kTitle, platform::Icon::Error);
        return 1;
    }

    // Logging out or a kill request closes the window the normal way, so the
    // settings are saved and the closing log lines written.
    frmMain *window = form.get();
    QObject::connect(&quitSignals, &UnixSignalWatcher::received, window, [window] { window->EndProgram(); });
    QObject::connect(
        window, &frmMain::finished, &app, [](int code) { QCoreApplication::exit(code); },
        Qt::QueuedConnection);

    if (windowSocket) {
        QObject::connect(windowSocket.get(), &WindowSocket::switchesReceived, window, &frmMain::TakeSwitches);
        // An ending window takes no more switches: the next start opens its own.
        QObject::connect(window, &frmMain::finished, windowSocket.get(), &WindowSocket::close);
    }
    window->Load();
    if (window->Ended()) return window->ExitCode();
    return QApplication::exec();
}
