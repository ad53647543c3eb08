// A runner named by the caller wins over the stored one, so a runner changed in the
// options of this run is used at once.
#include "platform/Process.h"
#include "platform/SettingsStore.h"
#include "tests/support/TempEnv.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void writeFile(const QString &path, const QByteArray &bytes, bool executable)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

QStringList recorded(const QString &script)
{
    QFile out(script + u".out"_s);
    QDeadlineTimer deadline(20000);
    while (!out.exists() && !deadline.hasExpired())
        QThread::msleep(10);
    if (!out.open(QIODevice::ReadOnly)) return { u"<nothing recorded>"_s };
    return QString::fromUtf8(out.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

TEST(StartProgramWithRunner, UsesTheGivenRunnerNotTheStoredOne)
{
    testsupport::TempEnv env;
    QTemporaryDir game;
    ASSERT_TRUE(game.isValid());
    const QByteArray script = "#!/bin/sh\n"
                              "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$0.tmp\"\n"
                              "mv \"$0.tmp\" \"$0.out\"\n";
    const QString given = game.filePath(u"given.sh"_s);
    const QString stored = game.filePath(u"stored.sh"_s);
    writeFile(given, script, true);
    writeFile(stored, script, true);
    writeFile(game.filePath(u"SiN.exe"_s), QByteArray("MZ\x90\0", 4), false);
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"Runner"_s, stored));

    ASSERT_TRUE(platform::startProgramWithRunner(u"sin.exe"_s, u"+map dm1"_s, game.path(), given));
    EXPECT_EQ(recorded(given),
        (QStringList { u"["_s + QFileInfo(game.filePath(u"SiN.exe"_s)).absoluteFilePath() + u"]"_s,
            u"[+map]"_s, u"[dm1]"_s }));
    EXPECT_FALSE(QFileInfo::exists(stored + u".out"_s));
    EXPECT_FALSE(
        platform::startProgramWithRunner(u"SiN.exe"_s, QString(), game.path(), u"no-such-runner-xyz"_s));
}

} // namespace
