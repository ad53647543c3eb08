// tarvex-status-server KIND...: one stand-in game server per kind on 127.0.0.1,
// each announced as "KIND PORT" on stdout; ends when its stdin pipe closes or after
// --seconds N (default 30), so a forgotten child never outlives a test run for long.
#include "tests/support/StatusServer.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;
using testsupport::StatusReplyKind;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    int seconds = 30;
    std::vector<std::unique_ptr<testsupport::StatusServer>> servers;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"--help"_s || args.at(i) == u"-h"_s) {
            QStringList kinds;
            for (StatusReplyKind kind : testsupport::allStatusReplyKinds())
                kinds << testsupport::statusReplyKindName(kind);
            std::printf("usage: tarvex-status-server [--seconds N] KIND...\n"
                        "Starts one stand-in SiN server per KIND on 127.0.0.1 and prints \"KIND PORT\"\n"
                        "for each; ends when its input pipe closes or after N seconds (30).\n"
                        "Kinds: %s\n",
                qPrintable(kinds.join(u", "_s)));
            return 0;
        }
        if (args.at(i) == u"--seconds"_s && i + 1 < args.size()) {
            seconds = args.at(++i).toInt();
            continue;
        }
        const std::optional<StatusReplyKind> kind = testsupport::statusReplyKindFromName(args.at(i));
        if (!kind) {
            std::fprintf(stderr, "tarvex-status-server: unknown kind %s\n", qPrintable(args.at(i)));
            return 2;
        }
        auto server = std::make_unique<testsupport::StatusServer>(*kind);
        if (!server->listen()) {
            std::fprintf(stderr, "tarvex-status-server: cannot bind 127.0.0.1\n");
            return 1;
        }
        std::printf("%s %u\n", qPrintable(args.at(i)), unsigned(server->port()));
        servers.push_back(std::move(server));
    }
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    struct stat in { };
    // Started from a shell with no input (</dev/null), only the time limit counts.
    input.setEnabled(::fstat(STDIN_FILENO, &in) == 0 && S_ISFIFO(in.st_mode));
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
