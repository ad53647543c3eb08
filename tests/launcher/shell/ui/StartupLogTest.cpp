// The whole start-up and shutdown as the debug log records them.
#include "launcher/shell/ui/frmMain.h"
#include "platform/SettingsStore.h"
#include "tests/launcher/shell/ShellFixture.h"

#include <QComboBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Drives a real frmMain through Load and its different endings, then judges it by the debug log,
// the widgets and the finished signal. Log checks compare whole lines.
class StartupLogTest : public ShellFixture {
protected:
    // Lines of want appear in lines in this order (other parts log between them).
    static void expectInOrder(const QStringList &lines, const QStringList &want)
    {
        // The position carries over between wanted lines and steps past each match, so a line
        // wanted twice must be logged twice. With a log of A, B, C, wanting A then C succeeds;
        // wanting C then A runs off the end and fails.
        qsizetype at = 0;
        for (const QString &w : want) {
            while (at < lines.size() && lines.at(at) != w)
                ++at;
            // A failed ASSERT returns from this helper alone, and the calling test carries on with
            // its next statement.
            ASSERT_LT(at, lines.size()) << "missing or out of order: " << w.toStdString() << "\nlog:\n"
                                        << lines.join(u"\n"_s).toStdString();
            ++at;
        }
    }
};

// The log's own date form (the regional short date and long time) of a moment
// between from and to.
bool stampedBetween(const QString &stamp, const QDateTime &from, const QDateTime &to)
{
    // The stamp has no milliseconds, so the walk starts on a whole second. From 10:00:00.700 to
    // 10:00:01.100 it tries 10:00:00 and 10:00:01; without the rounding the second step would be
    // 10:00:01.700, past the end, and a stamp of 10:00:01 would be missed.
    for (QDateTime t = from.addMSecs(-from.time().msec()); t <= to; t = t.addSecs(1)) {
        if (stamp == LogDateTime(t)) return true;
    }
    return false;
}

TEST_F(StartupLogTest, StartAndCloseWriteTheirLinesInOrder)
{
    const QString game = makeGame(u"SiN"_s);

    frmMain main(RunContext::FromCommandLine(u"/debug /path:"_s + game));
    QSignalSpy ended(&main, &frmMain::finished);
    // Read before Load as the lower bound for the stamp in the first log line; the upper bound is
    // the time of the check itself.
    const QDateTime started = QDateTime::currentDateTime();
    main.Load();
    ASSERT_FALSE(main.Ended());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.windowTitle(), u"Tarvex v1.2.3"_s);
    EXPECT_EQ(main.findChild<QTabWidget *>(u"tabGameType"_s)->currentIndex(), 0);
    EXPECT_EQ(main.findChild<QPushButton *>(u"cmdRun"_s)->text(), u"Host &Game"_s);

    QStringList lines = logLines();
    ASSERT_FALSE(lines.isEmpty());
    const QString first = lines.first();
    ASSERT_TRUE(first.startsWith(u"Entering debug mode - Tarvex 1.2.3 - "_s)) << first.toStdString();
    // The prefix checked above is 37 characters long, so the rest is the bare stamp. Another name
    // or version length there changes this number too.
    EXPECT_TRUE(stampedBetween(first.mid(37), started, QDateTime::currentDateTime()))
        << first.toStdString() << " (" << LogDateTime(started).toStdString() << ")";
    expectInOrder(lines,
        { u"finding SiN..."_s, u"\t/path: used"_s, u"\t/path: dir is valid"_s,
            u"SiN found (base) in "_s + QDir::currentPath(), u"setting up edit config menu"_s,
            u"Checking previous version of Tarvex..."_s, u"Cleaning up settings..."_s,
            u"Displaying main Tarvex window"_s });
    EXPECT_EQ(lines.last(), u"Displaying main Tarvex window"_s);

    const QDateTime closed = QDateTime::currentDateTime();
    main.close();
    EXPECT_TRUE(main.Ended());
    EXPECT_EQ(ended.count(), 1);
    lines = logLines();
    // Guards the index below, which would be negative for a log of fewer than two lines.
    ASSERT_GE(lines.size(), 2);
    const QString closing = lines.at(lines.size() - 2);
    ASSERT_TRUE(closing.startsWith(u"Closing Tarvex - "_s)) << closing.toStdString();
    // "Closing Tarvex - " takes 17 characters, and the stamp follows.
    EXPECT_TRUE(stampedBetween(closing.mid(17), closed, QDateTime::currentDateTime()))
        << closing.toStdString() << " (" << LogDateTime(closed).toStdString() << ")";
    // The rule of equals signs is as long as the closing line, whose length varies with the
    // regional date form, so it is measured and not written out.
    EXPECT_EQ(lines.last(), QString(closing.size(), QLatin1Char('=')));

    // Ending again neither logs nor announces anything more.
    main.EndProgram();
    EXPECT_EQ(logLines().size(), lines.size());
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(StartupLogTest, TheShownWindowIsCentredAtItsFinalSize)
{
    frmMain main(RunContext::FromCommandLine(u"/path:"_s + makeGame(u"SiN"_s)));
    main.Load();
    ASSERT_TRUE(main.isVisible());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The distance is the sum of both offsets: 3 across and 3 down still passes, 4 and 3 does not.
    const QPoint off = main.geometry().center() - area.center();
    // The window frame may shift the client area by a few pixels.
    EXPECT_LE(off.manhattanLength(), 6) << off.x() << "," << off.y();
    EXPECT_EQ(main.size(), main.sizeHint());
    main.ExitWithoutSaving();
}

TEST_F(StartupLogTest, ExitWithoutSavingWritesNoClosingLines)
{
    frmMain main(RunContext::FromCommandLine(u"/debug /path:"_s + makeGame(u"SiN"_s)));
    QSignalSpy ended(&main, &frmMain::finished);
    main.Load();
    // The whole log is kept for comparison, so a single extra line from the exit or from the later
    // close fails the test.
    const QStringList before = logLines();

    main.ExitWithoutSaving();
    EXPECT_TRUE(main.Ended());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(main.isVisible());
    main.close();
    EXPECT_EQ(logLines(), before);
}

TEST_F(StartupLogTest, WithoutDebugNoLogIsWritten)
{
    frmMain main(RunContext::FromCommandLine(u"/path:"_s + makeGame(u"SiN"_s)));
    main.Load();
    main.close();
    // The window is closed the ordinary way, which under "/debug" writes closing lines, so this
    // covers shutdown as well as start-up.
    EXPECT_FALSE(QFile::exists(DebugLogPath()));
}

TEST_F(StartupLogTest, StoredModFolderThatIsGoneIsCleared)
{
    const QString game = makeGame(u"SiN"_s);
    QDir().mkpath(game + u"/ctf"_s);
    frmMain main(RunContext::FromCommandLine(u"/path:"_s + game));
    main.Load();
    auto *mod = main.findChild<QComboBox *>(u"cboMODName"_s);
    // One name has no folder at all; the other is a path that climbs out of the game folder and so
    // is no mod name.
    for (const QString &name : { u"gone"_s, u"../SiN"_s }) {
        mod->setEditText(name);
        main.CleanUpAfterLoad();
        EXPECT_EQ(mod->currentText(), QString()) << name.toStdString();
    }
    // The counter-check: a name whose folder was made above must survive the same clean-up.
    mod->setEditText(u"ctf"_s);
    main.CleanUpAfterLoad();
    EXPECT_EQ(mod->currentText(), u"ctf"_s);
    main.ExitWithoutSaving();
}

} // namespace

namespace {

// The parameter is a plain UTF-16 pointer, so the u"" literals in the list below can be passed as
// they are.
class StoredModTest : public ShellFixture, public ::testing::WithParamInterface<const char16_t *> { };

// A stored mod name that is no plain folder beside "base" (a pattern would match
// "ctf") is dropped at start-up, as a mod folder that is gone is.
TEST_P(StoredModTest, AStoredNameThatIsNoFolderIsDropped)
{
    const QString game = makeGame(u"SiN"_s);
    QDir().mkpath(game + u"/ctf/maps"_s);
    // Stored before frmMain is built, so that start-up meets the name as a setting left by an
    // earlier run.
    platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"GameDir"_s, QString::fromUtf16(GetParam()));
    frmMain main(RunContext::FromCommandLine(u"/path:"_s + game));
    main.Load();
    ASSERT_FALSE(main.Ended());
    EXPECT_EQ(main.findChild<QComboBox *>(u"cboMODName"_s)->currentText(), QString());
    // Emptying the box is not enough: the state must also fall back to "base".
    EXPECT_EQ(main.state().gameDir(), u"base"_s);
    main.ExitWithoutSaving();
}

// The folders "ctf" and "ctf/maps" exist, so "*" and "c?f" would succeed as wildcards, and ".."
// and "ctf/maps" would pass a bare test for existence. "gone" is the simple missing folder.
INSTANTIATE_TEST_SUITE_P(Names, StoredModTest, ::testing::Values(u"*", u"c?f", u"..", u"ctf/maps", u"gone"));

} // namespace
