// A full disk under the whole-file writers: the save fails, says why, and the old
// file stays whole. Small files are the trap: they sit in Qt's buffer until the
// commit, where Qt 6.4 overlooks a failed write and would put an empty file in place.
#include "LauncherRun.h"
#include "launcher/consolelog/ConsoleLogFile.h"
#include "platform/SaveFile.h"
#include "platform/TextFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/MissingTool.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStringList>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// Inside a small file system of its own (args: its folder, a folder elsewhere):
// files are made while there is room, then it is filled to the last byte.
int fullDiskWritersChild(const QStringList &args)
{
    const QString disk = args.value(0);
    const QString elsewhere = args.value(1);
    QStringList problems;
    const QByteArray old = "// the old config\r\nset hostname \"Old\"\r\n";
    const QString config = disk + u"/TarvexServer.cfg"_s;
    const QString logs = disk + u"/logs"_s;
    const QString log = elsewhere + u"/qconsole.log"_s;
    const QByteArray logBytes(3000, 'L');
    if (!writeRaw(config, old) || !QDir().mkpath(logs) || !writeRaw(log, logBytes)) {
        printf("setup failed\n");
        return 1;
    }
    {
        QFile filler(disk + u"/filler"_s);
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) { }
    }

    for (const QByteArray &next : { QByteArray("set hostname \"New\"\r\n"), QByteArray(100000, 'n') }) {
        QString reason;
        if (platform::saveFile(config, next, platform::FileMode::Shared, &reason))
            problems << u"a save of "_s + QString::number(next.size()) + u" bytes reported success"_s;
        else if (reason != u"No space left on device"_s)
            problems << u"reason: "_s + reason;
        if (bytesOf(config) != old) problems << u"the old file changed"_s;
    }
    if (platform::writeText1252(config, u"set x 1\r\n"_s, platform::FileMode::Private))
        problems << u"a private save reported success"_s;
    if (bytesOf(config) != old) problems << u"the old file changed in a private save"_s;

    // The console log is copied, then deleted: a cut copy must not cost the log.
    if (MoveLog(log, logs, u"kept.log"_s) != MoveResult::CopyFailed)
        problems << u"the log move did not fail"_s;
    if (bytesOf(log) != logBytes) problems << u"the console log was lost"_s;
    if (QFile::exists(logs + u"/kept.log"_s)) problems << u"a cut copy of the log was left"_s;

    printf("%s\n", problems.isEmpty() ? "ok" : qPrintable(problems.join(u"; "_s)));
    return 0;
}
const testsupport::ChildMode fullDiskWritersMode("reliability-full-disk-writers", &fullDiskWritersChild);

TEST(FullDiskTest, WritersFailAndKeepTheOldFile)
{
    TARVEX_REQUIRE_TOOL(u"unshare"_s);
    testsupport::TempEnv env;
    const QString disk = env.root() + u"/disk"_s;
    const QString elsewhere = env.root() + u"/elsewhere"_s;
    ASSERT_TRUE(QDir().mkpath(disk));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QStringList asRoot = ::geteuid() == 0 ? QStringList { u"-m"_s } : QStringList { u"-r"_s, u"-m"_s };
    const testsupport::ChildResult child = testsupport::runWrapped(u"unshare"_s,
        asRoot
            + QStringList { u"sh"_s, u"-c"_s,
                u"mount -t tmpfs -o size=256k tmpfs \"$1\" || exit 77; "
                u"exec \"$3\" --tarvex-child reliability-full-disk-writers \"$1\" \"$2\""_s,
                u"sh"_s, disk, elsewhere, u"{self}"_s },
        QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(child.finished);
    if (child.exitCode == 77 || child.err.contains("Operation not permitted"))
        TARVEX_MOUNT_REFUSED("a small file system", child.err);
    EXPECT_EQ(child.out.trimmed().toStdString(), "ok") << child.err.constData();
}

} // namespace
