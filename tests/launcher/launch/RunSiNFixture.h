// Launching the game on a sample installation: the window double that tells
// when the window was hidden and the program ended, the stand-in game's record,
// and scripts that record their arguments.
#pragma once

#include "launcher/core/Options.h"
#include "launcher/launch/RunSiN.h"
#include "shared/DebugLog.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempEnv.h"
#include "tests/support/Wait.h"
#include "tools/SampleInstall.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace launchtest {

using namespace Qt::StringLiterals;
using testsupport::FakeDialogs;

// The shared window double, also telling when the window was hidden and the
// program ended, counted in messages shown by then.
class WatchingShell : public testsupport::FakeShell {
public:
    WatchingShell()
    {
        onHide = [this] { messagesWhenHidden = dialogs ? dialogs->calls().size() : -1; };
        onEnd = [this] { messagesWhenEnded = dialogs ? dialogs->calls().size() : -1; };
    }
    WatchingShell(const WatchingShell &) = delete;
    WatchingShell &operator=(const WatchingShell &) = delete;

    const FakeDialogs *dialogs = nullptr;
    qsizetype messagesWhenHidden = -1;
    qsizetype messagesWhenEnded = -1;
};

class RunSiNTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        QString error;
        ASSERT_TRUE(MakeSampleInstall(game(), &error)) << qPrintable(error);
        cd = std::make_unique<testsupport::CurrentDirGuard>(game());
        options.AutoCreateAutoexec = false;
    }
    void TearDown() override
    {
        QFile::setPermissions(game() + u"/base"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString game() const { return tmp.path() + u"/SiN"_s; }
    QString launchesLog() const { return game() + u"/launches.log"_s; }
    // No stand-in game runs (within a bound): one started before has written its launch.
    bool noGameRunning() const
    {
        return testsupport::waitUntil(
            [this] { return !testsupport::programRunning(game() + u"/SiN.exe"_s); }, 20000);
    }

    // The argument lists the stand-in game recorded, waiting (bounded) for count of them.
    QList<QStringList> launches(int count)
    {
        QList<QStringList> runs;
        testsupport::waitUntil(
            [&] {
                runs.clear();
                QFile f(launchesLog());
                if (f.open(QIODevice::ReadOnly)) {
                    QStringList current;
                    const QList<QByteArray> lines = f.readAll().split('\n');
                    for (const QByteArray &line : lines) {
                        if (line == "--") {
                            runs.append(current);
                            current.clear();
                        } else if (!line.isEmpty()) {
                            current.append(QString::fromUtf8(line));
                        }
                    }
                }
                return runs.size() >= count;
            },
            20000);
        return runs;
    }
    static QByteArray readLog()
    {
        QFile f(DebugLogPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A script that records its arguments, one a line, in path + ".out" once it is done.
    static QString recorder(const QString &path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n"
                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n"
                "mv \"$0.tmp\" \"$0.out\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    }
    static QString script(const QString &path, const QByteArray &body)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body);
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    }
    static QStringList recorded(const QString &path)
    {
        QFile out(path + u".out"_s);
        testsupport::waitUntil([&out] { return out.exists(); }, 20000);
        if (!out.open(QIODevice::ReadOnly)) return { u"<nothing recorded>"_s };
        return QString::fromUtf8(out.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // A file the launcher takes for a Windows program.
    static void windowsProgram(const QString &path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("MZ\x90\0", 4));
    }
    void host()
    {
        shell.current.multiplayer = true;
        shell.current.host = true;
        shell.current.mapName = u"dm1"_s;
    }
    void run() { RunCommand(shell, options, nullptr); }

    testsupport::TempEnv env;
    QTemporaryDir tmp;
    std::unique_ptr<testsupport::CurrentDirGuard> cd;
    WatchingShell shell;
    Options options;
};

} // namespace launchtest
