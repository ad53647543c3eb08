// The finder's two options in the options dialog's boxes: what they show, what
// "OK" takes, what it refuses and says.
#include "launcher/core/Options.h"
#include "launcher/settings/ui/frmOptions.h"
#include "shared/DebugLog.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempEnv.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// Drives the launcher's options dialog with real key and button events and checks what its two
// finder boxes do when OK is clicked. The fixture gives each test a temporary game directory with
// a "base" folder as its working directory, and replaces message boxes and the shell with fakes. A
// good entry must close the dialog and reach the caller's Options in normalised form; a refused
// one must raise exactly one error, leave the dialog open and change nothing. The refused entries
// come from a table, run through one parameterised test.
class FinderOptions : public ::testing::Test {
protected:
    FinderOptions()
        : cwd(game.path())
    {
        QDir().mkpath(game.path() + u"/base"_s);
    }

    testsupport::TempEnv env;
    QTemporaryDir game;
    // Built from game.path(), so it must stay declared after game: members are initialised in
    // declaration order and destroyed in reverse.
    testsupport::CurrentDirGuard cwd;
    testsupport::FakeDialogs dialogs;
    testsupport::FakeShell shell;
};

TEST_F(FinderOptions, TheDialogShowsBothAndOkTakesThemTidied)
{
    Options options;
    options.Masters = u"master.example"_s;
    {
        // The dialog works on the caller's Options by reference. The inner block destroys it
        // before the checks, so the values must have reached options itself.
        frmOptions d(options, shell);
        d.show();
        auto *ports = d.findChild<QLineEdit *>(u"txtLanPorts"_s);
        auto *masters = d.findChild<QLineEdit *>(u"txtMasters"_s);
        ASSERT_TRUE(ports && masters);
        EXPECT_EQ(ports->text(), u"22450-22459"_s);
        EXPECT_EQ(masters->text(), u"master.example"_s);
        ports->setText(u" 22460 - 22469 "_s);
        // Mixes comma, blank and semicolon as separators and names a.example:27901 twice; the
        // stored form has single blanks and keeps the first of the duplicates.
        masters->setText(u"a.example:27901, b.example;a.example:27901"_s);
        QTest::mouseClick(d.findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_EQ(options.LanPorts, u"22460-22469"_s);
    EXPECT_EQ(options.Masters, u"a.example:27901 b.example"_s);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

struct RefusalCase {
    const char *name;
    const char16_t *ports;
    const char16_t *masters;
    const char16_t *text;
    const char16_t *title;
    const char *focused;
};

// GoogleTest finds this overload by its name and prints the case name in failures instead of the
// struct's raw bytes.
void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class FinderOptionsRefused : public FinderOptions, public ::testing::WithParamInterface<RefusalCase> { };

TEST_P(FinderOptionsRefused, OkSaysWhatIsWrongAndKeepsTheDialogOpen)
{
    Options options;
    const Options before = options;
    frmOptions d(options, shell);
    d.show();
    d.activateWindow();
    // QApplication::focusWidget() is null unless one of the program's windows is active, so the
    // focus check below depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.findChild<QLineEdit *>(u"txtLanPorts"_s)->setText(QString::fromUtf16(GetParam().ports));
    d.findChild<QLineEdit *>(u"txtMasters"_s)->setText(QString::fromUtf16(GetParam().masters));
    // Set before the click, because mouseClick delivers the event synchronously and the message is
    // already recorded when it returns.
    dialogs.answer(platform::Answer::OK);
    QTest::mouseClick(d.findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QString::fromUtf16(GetParam().text));
    EXPECT_EQ(dialogs.messages()[0].title, QString::fromUtf16(GetParam().title));
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Error);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d.findChild<QLineEdit *>(QString::fromLatin1(GetParam().focused)));
    EXPECT_EQ(options.LanPorts, before.LanPorts) << "nothing taken";
    EXPECT_EQ(options.AlwaysSave, before.AlwaysSave);
}

// The third case has valid ports so that the masters are what gets refused; its text names bad:0
// and worse:port but leaves out good.example.
INSTANTIATE_TEST_SUITE_P(Boxes, FinderOptionsRefused,
    ::testing::Values(
        RefusalCase { "ports_backwards", u"22459-22450", u"",
            u"The local network ports \"22459-22450\" are not understood.\r\nGive one port or a "
            u"range such as 22450-22459 (ports 1 to 65535, at most 256 of them).",
            u"Ports Not Understood", "txtLanPorts" },
        RefusalCase { "ports_empty", u"", u"",
            u"The local network ports \"\" are not understood.\r\nGive one port or a range such as "
            u"22450-22459 "
            u"(ports 1 to 65535, at most 256 of them).",
            u"Ports Not Understood", "txtLanPorts" },
        RefusalCase { "masters_with_bad_ports", u"22450-22459", u"good.example bad:0 worse:port",
            u"These master servers are not understood: bad:0, worse:port\r\nGive each as host or host:port, "
            u"separated by blanks.",
            u"Master Server Not Understood", "txtMasters" }),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

} // namespace
