// The console-log file rules, on temporary game folders.
#include "launcher/consolelog/ConsoleLogFile.h"
#include "tests/support/StuckFifo.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A FIFO where the log should be is never opened (it would block) and not moved.
TEST(ConsoleLogRules, AFifoInTheLogsPlaceIsNotMoved)
{
    QTemporaryDir dir;
    const QString log = dir.path() + u"/qconsole.log"_s;
    testsupport::StuckFifo fifo(log);
    ASSERT_TRUE(fifo.isValid());
    EXPECT_EQ(MoveLog(log, dir.path() + u"/logs"_s, u"kept.log"_s), MoveResult::CopyFailed);
    EXPECT_EQ(fifo.releases(), 0) << "the FIFO was opened";
    EXPECT_TRUE(fifo.stillAFifo());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + u"/logs/kept.log"_s));
}

// The expected names follow each locale's own short date. The date is kept and the time dropped,
// and slashes become dashes because a slash would split the file name into folders.
TEST(ConsoleLogRules, DefaultNameKeepsTheDateWithDashes)
{
    const QDateTime when(QDate(2024, 1, 5), QTime(15, 4, 9));
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // Checks the locale data first: if Qt wrote this date without slashes, the next check would no
    // longer show that they are replaced.
    EXPECT_EQ(us.toString(when, QLocale::ShortFormat).left(7), u"1/5/24 "_s) << "a short date with slashes";
    EXPECT_EQ(DefaultLogName(when, us), u"SiN Log (1-5-24).log"_s);
    EXPECT_EQ(DefaultLogName(when, QLocale(QLocale::German, QLocale::Germany)), u"SiN Log (05.01.24).log"_s);
    // Cutting the text at its first blank would leave only "5" here, so the time has to be dropped
    // some other way.
    EXPECT_EQ(DefaultLogName(when, QLocale::c()), u"SiN Log (5 Jan 2024).log"_s)
        << "a date with blanks stays whole";
}

TEST(ConsoleLogRules, ExtensionAndPlainNames)
{
    EXPECT_EQ(WithLogExtension(u"old"_s), u"old.log"_s);
    // The extension is compared without regard to case, so ".LOG" is kept. Another extension such
    // as ".txt" stays and gets ".log" after it.
    EXPECT_EQ(WithLogExtension(u"old.LOG"_s), u"old.LOG"_s);
    EXPECT_EQ(WithLogExtension(u"old.txt"_s), u"old.txt.log"_s);
    EXPECT_TRUE(IsPlainLogName(u"SiN Log (1-5-24).log"_s));
    // Refused are an empty name, the parent folder, both kinds of slash and a drive colon, which
    // could all lead out of the chosen folder.
    for (const QString &bad :
        { QString(), u".."_s, u"../x.log"_s, u"a/b.log"_s, u"a\\b.log"_s, u"c:x.log"_s })
        EXPECT_FALSE(IsPlainLogName(bad)) << qPrintable(bad);
}
