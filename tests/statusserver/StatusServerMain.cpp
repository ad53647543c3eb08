// tarvex-status-server: stand-in game servers, and a stand-in master server
// listing them, for qstat, "Tarvex --query", "--lan", "--master" and the window
// under Xvfb. Each server is announced as "KIND PORT" on stdout, the master last
// as "master PORT"; the program ends when its stdin pipe closes or after
// --seconds N (default 30), so a forgotten child never outlives a test run for long.
#include "tests/support/MasterServer.h"
#include "tests/support/StatusServer.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QSocketNotifier>
#include <QTimer>
#include <QUdpSocket>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;
using testsupport::StatusReplyKind;

namespace {

// Turns the command line into a set of UDP servers, prints each one's port, then serves them from
// one Qt event loop until the time limit or the end of input. Arguments are parsed completely
// before a socket is opened, so a bad one starts nothing. The game servers must come up before the
// master, because their ports, gathered in one list as they bind, are what the master hands out. A
// wrong argument or a failed bind ends the program with code 2.
const char kUsage[] = "Usage: tarvex-status-server [option ...] [KIND | KIND@PORT ...]\n"
                      "Stand-in SiN servers (and a master server) on this machine, for tests.\n"
                      "\n"
                      "  KIND              a server on 127.0.0.1, on a free port\n"
                      "  KIND@PORT         a server on every address at PORT: it answers the\n"
                      "                    broadcasts to 127.255.255.255 (the port must be free)\n"
                      "  --varied N        N servers on 127.0.0.1, each with a name, map and\n"
                      "                    players of its own (announced as \"varied PORT\")\n"
                      "  --master KIND     a master server on 127.0.0.1 listing every server above\n"
                      "                    as 127.0.0.1:PORT (KIND: normal, silent, garbage, otherport)\n"
                      "  --per-datagram N  entries in one datagram of the master's reply (200)\n"
                      "  --silent N        N more listed addresses (127.0.1.1 on) that never answer\n"
                      "  --seconds N       end after N seconds (30); also ends when stdin closes\n"
                      "  --help            print this text\n"
                      "\n"
                      "Server KINDs: normal, empty, sixtyfour, missingkey, truncated, huge, garbage,\n"
                      "silent, otherport. Each server is announced as \"KIND PORT\" on stdout, the\n"
                      "master last as \"master PORT\".\n";

// Goes to stderr, leaving stdout to the announcements and the help text, and returns the exit code
// so that main can write "return fail(...)".
int fail(const QString &why)
{
    std::fprintf(stderr, "tarvex-status-server: %s\n", qPrintable(why));
    return 2;
}

// Hundreds of servers take two sockets each.
void raiseFileLimit()
{
    rlimit limit {};
    // A process may raise its soft limit up to the hard one without privileges. A failure here is
    // ignored; running out of descriptors would then show up as a bind that fails.
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    // Help wins wherever it stands on the line, before the other arguments are checked.
    if (args.contains(u"--help"_s) || args.contains(u"-h"_s)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    raiseFileLimit();
    int seconds = 30;
    int varied = 0;
    int silent = 0;
    int perDatagram = 200;
    std::optional<testsupport::MasterReplyKind> masterKind;
    QList<QPair<StatusReplyKind, int>> kinds; // port -1: 127.0.0.1 on a free port
    QStringList names;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Takes the argument after the option and moves i past it, so the loop doesn't read the
        // number as a server kind. A missing, unreadable or negative number gives false.
        const auto number = [&](int *into) {
            bool ok = false;
            *into = i + 1 < args.size() ? args.at(++i).toInt(&ok) : 0;
            return ok && *into >= 0;
        };
        if (arg == u"--seconds"_s) {
            if (!number(&seconds)) return fail(u"--seconds needs a number"_s);
        } else if (arg == u"--varied"_s) {
            if (!number(&varied)) return fail(u"--varied needs a number"_s);
        } else if (arg == u"--silent"_s) {
            if (!number(&silent) || silent > 60000) return fail(u"--silent needs a number up to 60000"_s);
        } else if (arg == u"--per-datagram"_s) {
            if (!number(&perDatagram) || perDatagram < 1)
                return fail(u"--per-datagram needs a number from 1"_s);
        } else if (arg == u"--master"_s) {
            masterKind = testsupport::masterReplyKindFromName(i + 1 < args.size() ? args.at(++i) : QString());
            if (!masterKind) return fail(u"--master needs a kind: normal, silent, garbage, otherport"_s);
        } else {
            // Anything that is not a known option lands here, a mistyped option included.
            // "normal@27910" gives at 6 and port 27910; plain "normal" gives at -1, for which
            // left() returns the whole text and port stays -1. "normal@" fails because an empty
            // text is no number.
            const qsizetype at = arg.indexOf(u'@');
            const std::optional<StatusReplyKind> kind = testsupport::statusReplyKindFromName(arg.left(at));
            bool ok = at < 0;
            const int port = at < 0 ? -1 : arg.mid(at + 1).toInt(&ok);
            if (!kind || !ok || (at >= 0 && (port < 1 || port > 65535)))
                return fail(u"unknown kind "_s + arg + u" (see --help)"_s);
            kinds.append({ *kind, port });
            names.append(arg.left(at));
        }
    }

    std::vector<std::unique_ptr<testsupport::StatusServer>> servers;
    QList<quint16> listed;
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        auto server = std::make_unique<testsupport::StatusServer>(kinds.at(i).first);
        const int port = kinds.at(i).second;
        // The sign of port picks the way to bind. Parsing has limited a given port to 1..65535, so
        // the cast to quint16 loses nothing.
        if (port < 0 ? !server->listen() : !server->listenOnEveryAddress(quint16(port)))
            return fail(
                port < 0 ? u"cannot bind 127.0.0.1"_s : u"port "_s + QString::number(port) + u" is taken"_s);
        // The port is asked for after the bind, since a free port is known only then.
        std::printf("%s %u\n", qPrintable(names.at(i)), unsigned(server->port()));
        listed.append(server->port());
        // The vector owns the servers and keeps them alive until main returns, after the event
        // loop has ended.
        servers.push_back(std::move(server));
    }
    for (int i = 0; i < varied; ++i) {
        auto server = std::make_unique<testsupport::StatusServer>(StatusReplyKind::Normal);
        // Numbers run from 1 to N, so the same N gives the same series of replies to ask for in
        // every run.
        server->setReply(testsupport::variedStatusReply(i + 1));
        if (!server->listen()) return fail(u"cannot bind 127.0.0.1"_s);
        std::printf("varied %u\n", unsigned(server->port()));
        listed.append(server->port());
        servers.push_back(std::move(server));
    }
    // One socket on every address takes the requests of all the silent ones.
    QUdpSocket sink;
    if (silent > 0 && !sink.bind(QHostAddress(QHostAddress::AnyIPv4), 0))
        return fail(u"cannot bind a port"_s);
    // Requests are read and dropped. They have to be read, because QUdpSocket doesn't signal
    // readyRead again while an earlier datagram is left waiting.
    QObject::connect(&sink, &QUdpSocket::readyRead, &sink, [&sink] {
        while (sink.hasPendingDatagrams())
            sink.receiveDatagram();
    });

    std::unique_ptr<testsupport::MasterServer> master;
    if (masterKind) {
        master = std::make_unique<testsupport::MasterServer>(*masterKind);
        if (!master->listen()) return fail(u"cannot bind 127.0.0.1"_s);
        master->addLoopbackServers(listed);
        QList<testsupport::ListedServer> all;
        for (quint16 port : listed)
            all.append({ QHostAddress(QHostAddress::LocalHost), port });
        for (int i = 0; i < silent; ++i)
            all.append(
                { QHostAddress((127u << 24) | ((1u + quint32(i / 250)) << 8) | (1u + quint32(i % 250))),
                    sink.localPort() });
        master->setServers(all);
        master->setPerDatagram(perDatagram);
        std::printf("master %u\n", unsigned(master->port()));
    }
    // Into a pipe stdout is buffered in full, so without this the parent would wait for the ports
    // until the program ended.
    std::fflush(stdout);

    // Created enabled, but nothing is delivered before exec(), so switching it off below is in
    // time. /dev/null always reads as ended and would otherwise stop the program at once.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    struct stat in { };
    // Started from a shell with no input (</dev/null), only the time limit counts.
    input.setEnabled(::fstat(STDIN_FILENO, &in) == 0 && S_ISFIFO(in.st_mode));
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char buffer[256];
        // What arrives is thrown away; 0 means that every writer has closed the pipe, and an error
        // ends the run as well. An ended pipe stays readable, so the notifier is switched off to
        // keep it from firing again.
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    // Whichever comes first, this or the closed pipe, quits with exit code 0.
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
