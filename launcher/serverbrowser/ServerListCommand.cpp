// Runs one search in an event loop of its own and prints what answered.
#include "launcher/serverbrowser/ServerListCommand.h"

#include "launcher/serverbrowser/ServerFinder.h"
#include "shared/AppInfo.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Turns the command line into one FinderRequest, lets a ServerFinder work on it inside a local
// event loop, and turns the result into text and an exit code. readUsage merely collects the
// switches; RunServerListCommand judges them, so a usage error returns before the finder is built.
// Server lines go to stdout and explanations to stderr, so a script can read stdout alone.
void print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

int usage(const QString &why)
{
    print(stderr, app::kTitle + u": "_s + why + u'\n');
    return 2;
}

// The optionals tell a switch that is absent from one given without a value: a trailing "--master"
// leaves an empty string, which earns a usage message instead of being taken as no search.
struct Usage {
    bool lan = false;
    std::optional<QString> master;
    std::optional<QString> ports;
    QStringList broadcasts;
    QString error;
};

// "--name value" or "--name=value"; an empty value when none follows.
bool takeSwitch(const QStringList &args, qsizetype &i, const QString &name, QString *value)
{
    const QString &arg = args.at(i);
    // The separate form takes the next argument whatever it looks like and moves i past it: in
    // "--master --lan" the text "--lan" becomes the master's value and u.lan stays false.
    if (arg == name) {
        *value = i + 1 < args.size() ? args.at(++i) : QString();
        return true;
    }
    // The "=" is part of the comparison, so "--portsX=1" does not pass for "--ports".
    if (arg.startsWith(name + u'=')) {
        *value = arg.mid(name.size() + 1);
        return true;
    }
    return false;
}

// Arguments that match no switch are passed over in silence, which is what lets the program's name
// stand first. A repeated --ports replaces the earlier one, while each --broadcast adds to the
// list.
Usage readUsage(const QStringList &args)
{
    Usage u;
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString value;
        if (args.at(i) == u"--lan"_s) {
            u.lan = true;
        } else if (takeSwitch(args, i, u"--master"_s, &value)) {
            if (u.master) u.error = u"--master is given once: --master host[:port]"_s;
            u.master = value;
        } else if (takeSwitch(args, i, u"--ports"_s, &value)) {
            u.ports = value;
        } else if (takeSwitch(args, i, u"--broadcast"_s, &value)) {
            u.broadcasts.append(value);
        }
    }
    return u;
}

QString targetsText(const QList<BroadcastTarget> &targets)
{
    QStringList out;
    for (const BroadcastTarget &t : targets)
        out << t.broadcast.toString();
    return out.join(u", "_s);
}

} // namespace

QString ServerLine(const QString &address, const ServerStatus &status)
{
    // A report that ends in a newline splits into an empty last piece. It has to go before the
    // player lines are counted off the end: five lines and two players split into six pieces,
    // become five, then three.
    QStringList lines = StatusReport(address, status).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (status.online) lines = lines.first(qMax<qsizetype>(0, lines.size() - status.playerList.size()));
    return lines.join(u'\t');
}

std::optional<int> RunServerListCommand(const QStringList &args)
{
    const Usage u = readUsage(args);
    // Leaving before u.error is looked at loses no message, since readUsage sets an error only
    // when a master was already given.
    if (!u.lan && !u.master) return std::nullopt;
    if (!u.error.isEmpty()) return usage(u.error);
    if (u.lan && u.master) return usage(u"--lan and --master are two searches: give one of them"_s);

    FinderRequest request;
    if (u.master) {
        if (u.ports || !u.broadcasts.isEmpty()) return usage(u"--ports and --broadcast go with --lan"_s);
        if (u.master->trimmed().isEmpty())
            return usage(u"--master needs a master server: --master host[:port]"_s);
        if (!ParseMasterAddress(*u.master))
            return usage(u"--master: \""_s + *u.master + u"\" is no host[:port]"_s);
        request.masters = { u.master->trimmed() };
    } else {
        request.lanPorts = LanPortsOr(QString());
        if (u.ports) {
            const std::optional<PortRange> range = ParsePortRange(*u.ports);
            if (!range)
                return usage(u"--ports: \""_s + *u.ports
                    + u"\" is no port range (A-B, from 1 to 65535, at most "_s + QString::number(kMaxLanPorts)
                    + u" ports)"_s);
            request.lanPorts = *range;
        }
        const QList<BroadcastTarget> interfaces = InterfaceTargets();
        // A single --broadcast replaces the whole set of interface targets; the interfaces then
        // serve only TargetFor. The contains() check below keeps an address given twice from being
        // asked twice.
        if (u.broadcasts.isEmpty()) request.lanTargets = interfaces;
        for (const QString &b : u.broadcasts) {
            const std::optional<BroadcastTarget> target = TargetFor(b, interfaces);
            if (!target) return usage(u"--broadcast: \""_s + b + u"\" is no IPv4 address"_s);
            if (!request.lanTargets.contains(*target)) request.lanTargets.append(*target);
        }
        if (request.lanTargets.isEmpty()) {
            print(stderr,
                app::kTitle
                    + u": no network of this machine can broadcast; name one with --broadcast ADDRESS\n"_s);
            return 1;
        }
    }

    // Called before main() builds its application object.
    static int argc = 1;
    // QCoreApplication keeps references to argc and argv for its whole life, so they are static
    // rather than locals of this call.
    static char name[] = "Tarvex";
    static char *argv[] = { name, nullptr };
    std::unique_ptr<QCoreApplication> ownApp;
    if (!QCoreApplication::instance()) ownApp = std::make_unique<QCoreApplication>(argc, argv);

    QEventLoop loop;
    ServerFinder finder;
    QObject::connect(&finder, &ServerFinder::finished, &loop, &QEventLoop::quit);
    // finished is connected before this call, and start reports nothing until the event loop runs,
    // so the quit cannot come before exec.
    finder.start(request);
    // The search ends itself on its limits; this only keeps a fault from hanging a script.
    const FinderLimits &limits = finder.limits();
    // The longest waits added up, plus 5 seconds. With two tries of 1500 ms the sweep's share is
    // 3000 ms.
    QTimer::singleShot(limits.master.resolveTimeoutMs + limits.master.listMs
            + limits.sweep.status.attempts * limits.sweep.status.attemptTimeoutMs + 5000,
        &loop, &QEventLoop::quit);
    loop.exec();
    // After the timer's quit the search may still be running. Cancelling stops its reports but
    // leaves the list, which is read next.
    finder.cancel();

    QList<FoundServer> answered;
    for (const FoundServer &s : finder.servers()) {
        if (s.state == FoundServer::State::Online) answered.append(s);
    }
    // The finder's order depends on which source or reply came first; sorting gives scripts a
    // steady order.
    std::sort(answered.begin(), answered.end(),
        [](const FoundServer &a, const FoundServer &b) { return a.addressOrder < b.addressOrder; });
    QString out;
    for (const FoundServer &s : answered)
        out += ServerLine(s.address, s.status) + u'\n';
    print(stdout, out);

    // Broadcast errors are reported even when servers answered and the exit code is 0.
    for (const QString &error : finder.lanErrors())
        print(stderr, app::kTitle + u": "_s + error + u'\n');
    if (!answered.isEmpty()) return 0;
    if (u.master) {
        // value(0) yields a default outcome if the list is empty; its done is false, so the text
        // becomes "no reply".
        const MasterOutcome m = finder.masters().value(0);
        if (!m.error.isEmpty() || !m.done)
            print(stderr,
                app::kTitle + u": "_s + *u.master + u": "_s + (m.error.isEmpty() ? u"no reply"_s : m.error)
                    + u'\n');
        else
            print(stderr,
                app::kTitle + u": "_s + *u.master + u" listed "_s + QString::number(m.listed)
                    + u" server(s); none answered\n"_s);
    } else {
        print(stderr,
            app::kTitle + u": no server answered on "_s + targetsText(request.lanTargets) + u", ports "_s
                + PortRangeText(request.lanPorts) + u'\n');
    }
    return 1;
}
