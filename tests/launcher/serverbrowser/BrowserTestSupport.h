// What the finder's tests share: short limits, stand-ins that answer broadcasts
// on a port range of the test's own, a search run to its end, and Tarvex run as
// a script runs it. Only addresses on this machine are ever sent to.
#pragma once

#include "launcher/serverbrowser/FinderSettings.h"
#include "launcher/serverbrowser/LanTargets.h"
#include "launcher/serverbrowser/ServerFinder.h"
#include "tests/support/StatusServer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

namespace browsertest {

using namespace Qt::StringLiterals;
using testsupport::StatusReplyKind;
using testsupport::StatusServer;

// The one broadcast address the tests use.
inline const QString kLoopbackBroadcast = u"127.255.255.255"_s;

inline BroadcastTarget loopbackTarget()
{
    return *TargetFor(kLoopbackBroadcast, {});
}

// Tries of 300 ms, so a silent server costs a test well under a second.
inline FinderLimits quickLimits()
{
    FinderLimits limits;
    limits.sweep.status.attemptTimeoutMs = 300;
    limits.sweep.status.resolveTimeoutMs = 2000;
    limits.master.attemptTimeoutMs = 300;
    limits.master.quietMs = 150;
    limits.master.listMs = 3000;
    return limits;
}

// Stand-ins on every address, one a port of a range of this test's own: every
// port of the range is bound here (a Silent one never answers), so nothing
// else on this machine can answer in it. A busy port means another range.
struct LanRange {
    PortRange range;
    std::vector<std::unique_ptr<StatusServer>> servers;

    quint16 port(int i) const { return quint16(range.first + i); }
    QString address(int i) const { return u"127.0.0.1:"_s + QString::number(port(i)); }
};

inline std::optional<LanRange> bindLanRange(const QList<StatusReplyKind> &kinds)
{
    for (int attempt = 0; attempt < 60; ++attempt) {
        // Below the ephemeral ports, away from the game's own 22450-22459.
        const quint16 first = quint16(23000 + QRandomGenerator::global()->bounded(9000));
        LanRange lan;
        lan.range = { first, quint16(first + kinds.size() - 1) };
        bool bound = true;
        for (qsizetype i = 0; i < kinds.size() && bound; ++i) {
            lan.servers.push_back(std::make_unique<StatusServer>(kinds.at(i)));
            bound = lan.servers.back()->listenOnEveryAddress(lan.port(int(i)));
        }
        if (bound) return lan;
    }
    return std::nullopt;
}

struct SearchRun {
    bool ended = false;
    QList<FoundServer> servers;
    QList<MasterOutcome> masters;
    QStringList lanErrors;
    int answered = 0;
    int ended_lines = 0;
    int finishedSignals = 0;
};

inline SearchRun runSearch(
    const FinderRequest &request, const FinderLimits &limits = quickLimits(), int timeoutMs = 20000)
{
    SearchRun run;
    ServerFinder finder;
    finder.setLimits(limits);
    QObject::connect(&finder, &ServerFinder::finished, &finder, [&run] { ++run.finishedSignals; });
    finder.start(request);
    run.ended = QTest::qWaitFor([&run] { return run.finishedSignals > 0; }, timeoutMs);
    // A late or doubled signal would show here.
    QTest::qWait(30);
    run.servers = finder.servers();
    run.masters = finder.masters();
    run.lanErrors = finder.lanErrors();
    run.answered = finder.answered();
    run.ended_lines = finder.ended();
    return run;
}

inline const FoundServer *lineOf(const SearchRun &run, const QString &key)
{
    for (const FoundServer &s : run.servers) {
        if (s.key == key) return &s;
    }
    return nullptr;
}

struct ProgramRun {
    bool ended = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A program run while this test's event loop goes on (so in-process stand-ins answer).
inline ProgramRun runProgram(const QString &program, const QStringList &args, int timeoutMs = 20000)
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"LANG"_s, u"C.UTF-8"_s);
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    p.setProcessEnvironment(env);
    p.start();
    ProgramRun run;
    run.ended = QTest::qWaitFor([&p] { return p.state() == QProcess::NotRunning; }, timeoutMs);
    if (!run.ended) {
        p.kill();
        p.waitForFinished(5000);
        return run;
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}

inline ProgramRun runTarvex(const QStringList &args, int timeoutMs = 20000)
{
    return runProgram(QStringLiteral(TARVEX_BIN_DIR "/Tarvex"), args, timeoutMs);
}

} // namespace browsertest
