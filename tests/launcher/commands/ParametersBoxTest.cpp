// Inserting commands into the parameters box and its history.
#include "launcher/commands/ParametersBox.h"

#include "tests/launcher/commands/CommandsTestSupport.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeShell.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::Icon;
using testsupport::FakeDialogs;

namespace {

// Checks how commands are joined to the text of the parameters box and how that text enters the
// history. InsertCommand and InsertExecConfig look for the command in extraParams as plain text,
// ignoring capitals, and either append it and return true or show a message and return false.
// CheckAddCom puts the current text at the front of commandHistory, and CheckAddComOnLeave trims
// blanks before it does so. The functions work on a MainState directly, or on a shell whose state
// is written back only after a change.
struct InsertCase {
    // Becomes part of the test's name, so it must be unique in its suite and hold only letters,
    // digits or underscores.
    const char *name;
    QString before;
    QString command;
    QString after;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const InsertCase &c, std::ostream *os)
{
    *os << c.name;
}

class InsertCommandCases : public ::testing::TestWithParam<InsertCase> { };

TEST_P(InsertCommandCases, JoinsWithOneBlank)
{
    FakeDialogs dialogs;
    MainState s;
    s.extraParams = GetParam().before;
    EXPECT_TRUE(InsertCommand(s, GetParam().command));
    EXPECT_EQ(s.extraParams, GetParam().after);
}

// The joining blank is added whatever the text ends with, so "+map dm1 " gives two blanks before
// the new command. Text made of blanks alone is dropped first and gets no joining blank.
INSTANTIATE_TEST_SUITE_P(ParametersBox, InsertCommandCases,
    ::testing::Values(InsertCase { "empty", QString(), u"+set cheats 1"_s, u"+set cheats 1"_s },
        InsertCase {
            "afterAnother", u"+set logfile 1"_s, u"+set cheats 1"_s, u"+set logfile 1 +set cheats 1"_s },
        InsertCase { "onlyBlanksAreReplaced", u"   "_s, u"+set cheats 1"_s, u"+set cheats 1"_s },
        InsertCase { "trailingBlankKept", u"+map dm1 "_s, u"+set cheats 1"_s, u"+map dm1  +set cheats 1"_s },
        InsertCase { "wildcardsAreText", u"+set a 1"_s, u"+set [a]? *"_s, u"+set a 1 +set [a]? *"_s },
        InsertCase { "hashIsText", u"+set n 5"_s, u"+set n #"_s, u"+set n 5 +set n #"_s }),
    [](const auto &info) { return std::string(info.param.name); });

struct PresentCase {
    const char *name;
    QString text;
    QString command;
};

void PrintTo(const PresentCase &c, std::ostream *os)
{
    *os << c.name;
}

class CommandAlreadyPresent : public ::testing::TestWithParam<PresentCase> { };

// The search ignores capitals, but neither the box nor the message is changed to match: the text
// stays as it was and the message quotes the command as it was passed in.
TEST_P(CommandAlreadyPresent, MessageAndNoChange)
{
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    MainState s;
    s.extraParams = GetParam().text;
    EXPECT_FALSE(InsertCommand(s, GetParam().command));
    EXPECT_EQ(s.extraParams, GetParam().text);
    ASSERT_EQ(dialogs.messages().size(), 1);
    const auto m = dialogs.messages().first();
    EXPECT_EQ(m.text, u"'"_s + GetParam().command + u"' is already in the command line"_s);
    EXPECT_EQ(m.title, u"Already in command line"_s);
    EXPECT_EQ(m.icon, Icon::Information);
    EXPECT_EQ(m.buttons, platform::Buttons::OK);
}

// Read as a pattern, "[1]" would stand for the single character 1 and miss the brackets in the
// text, so a present command would be inserted twice.
INSTANTIATE_TEST_SUITE_P(ParametersBox, CommandAlreadyPresent,
    ::testing::Values(PresentCase { "otherCapitals", u"+map dm1 +SET Cheats 1"_s, u"+set cheats 1"_s },
        PresentCase { "bracketsAsTyped", u"+set x [1] +go"_s, u"+set x [1]"_s },
        PresentCase { "questionMarkAsTyped", u"say why?"_s, u"why?"_s },
        PresentCase { "starAsTyped", u"+set a * +x"_s, u"+set a *"_s }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ParametersBox, WildcardsInACommandDoNotMatchOtherText)
{
    // As patterns these would match the text; as plain text they are not in it.
    FakeDialogs dialogs;
    for (const QString &command : { u"+set ?"_s, u"*"_s, u"+set [ab]"_s, u"+set #"_s }) {
        // A new state for each command, so that one insertion cannot affect the search for the
        // next.
        MainState s;
        s.extraParams = u"+set a +set b +set 1"_s;
        EXPECT_TRUE(InsertCommand(s, command)) << qPrintable(command);
        EXPECT_EQ(s.extraParams, u"+set a +set b +set 1 "_s + command);
    }
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST(ParametersBox, ExecInsertsTheWholeDisplayName)
{
    FakeDialogs dialogs;
    MainState s;
    EXPECT_TRUE(InsertExecConfig(s, u"Configs\\bots.cfg"_s));
    EXPECT_EQ(s.extraParams, u"+exec Configs\\bots.cfg"_s);
    EXPECT_TRUE(InsertExecConfig(s, u"user.cfg"_s));
    EXPECT_EQ(s.extraParams, u"+exec Configs\\bots.cfg +exec user.cfg"_s);
    // Blanks alone are text here: one more blank, then the command.
    s.extraParams = u" "_s;
    // InsertCommand would have replaced the blank. Here it is kept and the joining blank follows
    // it, which makes two before "+exec".
    EXPECT_TRUE(InsertExecConfig(s, u"a.cfg"_s));
    EXPECT_EQ(s.extraParams, u"  +exec a.cfg"_s);
}

TEST(ParametersBox, ExecAlreadyPresentHasItsOwnMessage)
{
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    MainState s;
    s.extraParams = u"+EXEC configs\\Bots.cfg"_s;
    EXPECT_FALSE(InsertExecConfig(s, u"Configs\\bots.cfg"_s));
    EXPECT_EQ(s.extraParams, u"+EXEC configs\\Bots.cfg"_s);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Unlike the message of InsertCommand, this one has no quotes around the command, and its
    // title has a capital "In".
    EXPECT_EQ(dialogs.messages().first().text, u"+exec Configs\\bots.cfg is already in the command line"_s);
    EXPECT_EQ(dialogs.messages().first().title, u"Already In Command Line"_s);
    EXPECT_EQ(dialogs.messages().first().icon, Icon::Information);
}

TEST(ParametersBox, ShellStateIsWrittenBackOnlyOnAChange)
{
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    testsupport::FakeStateAccess shell;
    shell.current.extraParams = u"+set logfile 1"_s;
    shell.current.mapName = u"dm1"_s;
    EXPECT_TRUE(InsertCommand(shell, u"+set cheats 1"_s));
    EXPECT_EQ(shell.current.extraParams, u"+set logfile 1 +set cheats 1"_s);
    // The whole state is written back, so fields other than the parameters must come through
    // unchanged.
    EXPECT_EQ(shell.current.mapName, u"dm1"_s);
    EXPECT_EQ(shell.applied, 1);
    EXPECT_FALSE(InsertCommand(shell, u"+SET CHEATS 1"_s));
    // Still the one write from the first insertion; a refused command does not touch the shell.
    EXPECT_EQ(shell.applied, 1);
}

MainState withHistory(const QString &text, const QStringList &history)
{
    MainState s;
    s.extraParams = text;
    s.commandHistory = history;
    return s;
}

TEST(CheckAddCom, NewestFirstAtMostFive)
{
    MainState s;
    for (const QString &t : { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s }) {
        s.extraParams = t;
        CheckAddCom(s);
    }
    EXPECT_EQ(s.commandHistory, (QStringList { u"e"_s, u"d"_s, u"c"_s, u"b"_s, u"a"_s }));
    // A sixth text goes to the front and pushes out "a", the oldest.
    s.extraParams = u"f"_s;
    CheckAddCom(s);
    EXPECT_EQ(s.commandHistory, (QStringList { u"f"_s, u"e"_s, u"d"_s, u"c"_s, u"b"_s }));
    EXPECT_EQ(s.extraParams, u"f"_s);
}

TEST(CheckAddCom, EmptyOrListedTextChangesNothing)
{
    // The second entry is tried as well: a text already listed further down is not moved to the
    // front.
    const QStringList history { u"+set cheats 1"_s, u"+map dm1"_s };
    for (const QString &text : { QString(), u"+SET Cheats 1"_s, u"+map DM1"_s }) {
        MainState s = withHistory(text, history);
        CheckAddCom(s);
        EXPECT_EQ(s.commandHistory, history) << qPrintable(text);
        EXPECT_EQ(s.extraParams, text);
    }
}

TEST(CheckAddCom, OldEntriesKeepTheirOrderWithoutEmptiesOrTwins)
{
    // A hand-edited store: six entries, an empty one and a twin in other capitals.
    MainState s = withHistory(u"new"_s, { u"one"_s, QString(), u"two"_s, u"ONE"_s, u"three"_s, u"four"_s });
    CheckAddCom(s);
    // Empties and twins are dropped before the limit of five is applied. Cutting the old list
    // first would lose "four", although there is room for it once the empty entry and "ONE" are
    // gone.
    EXPECT_EQ(s.commandHistory, (QStringList { u"new"_s, u"one"_s, u"two"_s, u"three"_s, u"four"_s }));
}

TEST(CheckAddCom, LeavingTrimsBlanksFirst)
{
    // Trimming has to come before the comparison. With its outer blanks the text would differ from
    // the listed entry and be added as a second one.
    MainState s = withHistory(u"  +set cheats 1 "_s, { u"+set cheats 1"_s });
    CheckAddComOnLeave(s);
    EXPECT_EQ(s.extraParams, u"+set cheats 1"_s);
    EXPECT_EQ(s.commandHistory, QStringList { u"+set cheats 1"_s });

    s = withHistory(u"\t+x "_s, {});
    CheckAddComOnLeave(s);
    EXPECT_EQ(s.extraParams, u"\t+x"_s) << "only blanks are trimmed";
    EXPECT_EQ(s.commandHistory, QStringList { u"\t+x"_s });

    // Trimming leaves nothing here, so the empty text is cleared from the box but never reaches
    // the history.
    s = withHistory(u"   "_s, { u"a"_s });
    CheckAddComOnLeave(s);
    EXPECT_EQ(s.extraParams, QString());
    EXPECT_EQ(s.commandHistory, QStringList { u"a"_s });
}

TEST(CheckAddCom, EnterKeepsTheTextAsTyped)
{
    // CheckAddCom does no trimming, so the trailing blank goes into the history too.
    MainState s = withHistory(u"+x "_s, {});
    CheckAddCom(s);
    EXPECT_EQ(s.commandHistory, QStringList { u"+x "_s });
}

TEST(CheckAddCom, OnTheShell)
{
    testsupport::FakeStateAccess shell;
    shell.current = withHistory(u" +map dm2 "_s, { u"+map dm1"_s });
    CheckAddComOnLeave(shell);
    EXPECT_EQ(shell.current.extraParams, u"+map dm2"_s);
    EXPECT_EQ(shell.current.commandHistory, (QStringList { u"+map dm2"_s, u"+map dm1"_s }));
    // The trimmed text and the new history entry are written back together, in one step.
    EXPECT_EQ(shell.applied, 1);
    CheckAddCom(shell);
    EXPECT_EQ(shell.applied, 1) << "nothing changed, nothing written back";
}

} // namespace
