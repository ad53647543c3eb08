// The options dialog: what it shows, what "OK" copies back, what Cancel and Escape
// leave alone, the exec list, and the two history buttons that act at once.
#include "launcher/core/Options.h"
#include "launcher/settings/ui/frmOptions.h"
#include "shared/DebugLog.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using platform::Answer;

namespace {

// Every setting the dialog edits, as one comparable text.
QStringList edited(const Options &o)
{
    // The order is relied on elsewhere: BoxRow::field is an index into this list, and the tests
    // change entry 2, the exec file, by number. A new setting therefore belongs at the end, or
    // those indexes have to move with it.
    return { QString::number(o.AutoCreateAutoexec), o.AlwaysIncCommand, o.AlwaysExecCFG,
        QString::number(o.CheckAllErrors), QString::number(o.AutoJoin), QString::number(o.AlwaysSave),
        o.Runner, QString::number(o.DelAllMapFiles), QString::number(o.CheckForMaps),
        QString::number(o.AddIDMaps), o.MapScriptEditor };
}

// Gives each test its own game folder with an empty base, plus settings and a shell that the
// dialog works on directly. The tests open the dialog, use its widgets by object name and then
// look at options and shell.current.
class OptionsDialog : public ::testing::Test {
protected:
    // Fills the shell with two aliases and with histories that hold more than the aliases, so that
    // a cleared host list can be told from an untouched one: four entries before, two after.
    void SetUp() override
    {
        ASSERT_TRUE(game.isValid());
        QDir(game.path()).mkdir(u"base"_s);
        // The address book holds two aliases; the host box is filled again with them.
        shell.aliases = { { u"Home"_s, u"home.example.org"_s }, { u"Clan"_s, u"clan.example.org"_s } };
        // Adds the aliases to whatever the history holds at that moment. If the dialog did not
        // empty the list first, or asked for the refill twice, the aliases would show up more than
        // once.
        shell.onUpdateAddressCombo = [this] {
            for (const AddressAlias &a : shell.aliases)
                shell.current.hostHistory.append(a.alias);
        };
        shell.current.hostName = u"typed.example.org"_s;
        shell.current.hostHistory = { u"old.example.org"_s, u"10.0.0.1"_s, u"Home"_s, u"Clan"_s };
        shell.current.extraParams = u"+set cheats 1"_s;
        shell.current.commandHistory = { u"+set cheats 1"_s, u"+developer 1"_s };
    }
    // Makes an empty file in base; the exec list goes by names, so no content is needed.
    void cfg(const QString &name)
    {
        QFile f(game.path() + u"/base/"_s + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Uses show() and not exec(), which would wait for the dialog to close and never let the test
    // click anything. The caller owns the dialog and can still read result() after it has closed.
    std::unique_ptr<frmOptions> open()
    {
        auto dialog = std::make_unique<frmOptions>(options, shell);
        dialog->show();
        return dialog;
    }
    // Finds a widget by object name and type; a widget of another type gives null as well. It uses
    // EXPECT because GoogleTest's ASSERT macros need a function that returns void.
    template <class T> static T *child(QWidget *w, const char *name)
    {
        T *found = w->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QStringList items(QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out.append(combo->itemText(i));
        return out;
    }
    // Gives an empty text when no log was written. The file is read without text mode, so the \r\n
    // line ends stay visible to the comparisons.
    QString log() const
    {
        QFile f(DebugLogPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    testsupport::TempEnv env;
    // Has to be declared before the guard below, which takes its path. Members are destroyed in
    // reverse order, so the guard is gone before the folder is deleted.
    QTemporaryDir game;
    testsupport::CurrentDirGuard dir { game.path() };
    testsupport::FakeDialogs dialogs;
    Options options;
    testsupport::FakeShell shell;
};

// Pins the visible texts letter by letter, as users see them, so any change to a caption has to be
// made here too.
TEST_F(OptionsDialog, ShowsItsFramesCaptionsAndTips)
{
    auto d = open();
    EXPECT_EQ(d->windowTitle(), u"Tarvex Options"_s);
    EXPECT_TRUE(d->isModal());
    EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(child<QGroupBox>(d.get(), "fraConfig")->title(), u"Config Files"_s);
    EXPECT_EQ(child<QGroupBox>(d.get(), "fraMisc")->title(), u"Misc Options"_s);
    EXPECT_EQ(child<QGroupBox>(d.get(), "fraMaps")->title(), u"Map Settings"_s);

    // Pairs each box's object name with its caption, so a caption that ended up on the wrong box
    // fails under that box's name.
    const std::pair<const char *, QString> boxes[] = {
        { "chkAutoCreateAutoexec", u"If no autoexec.cfg in mod directory, copy autoexec from base"_s },
        { "chkAllErrors", u"Check for errors when SiN is launched"_s },
        { "chkJoinFromAddress", u"Join to server when you double click it in the address book"_s },
        { "chkSaveOnExit", u"Save Settings on Exit"_s },
        { "chkDelMapStar", u"Delete all associated (.pts etc) map files when maps are deleted."_s },
        { "chkCheckAllMaps",
            u"Include the maps for a mod when it is selected from the list. This will cause a delay when the mod is changed"_s },
        { "chkAddIDMaps",
            u"Scan pak files for maps. This will slow down displaying the maps but will add all maps you have to the  list"_s },
    };
    for (const auto &[name, caption] : boxes)
        EXPECT_EQ(child<QCheckBox>(d.get(), name)->text(), caption) << name;
    EXPECT_EQ(child<QCheckBox>(d.get(), "chkDelMapStar")->toolTip(),
        u"This option is usefull if you are making custom maps"_s);
    EXPECT_EQ(child<QPushButton>(d.get(), "cmdClearHostHistory")->text(), u"Clear Hostname History"_s);
    EXPECT_EQ(child<QPushButton>(d.get(), "cmdClearHostHistory")->toolTip(),
        u"Clears the contents of the hostname combo box"_s);
    EXPECT_EQ(child<QPushButton>(d.get(), "cmdClearComHistory")->text(), u"Clear Command History"_s);
    EXPECT_EQ(child<QPushButton>(d.get(), "cmdClearComHistory")->toolTip(),
        u"clears the contents of the command line parameters combo box"_s);
    EXPECT_EQ(child<QPushButton>(d.get(), "cmdOK")->text(), u"OK"_s);
    EXPECT_EQ(child<QPushButton>(d.get(), "cmdCancel")->text(), u"Cancel"_s);

    // The labels are looked up by their text among all labels of the dialog, so the check does not
    // depend on their object names.
    QStringList labels;
    for (const QLabel *label : d->findChildren<QLabel *>())
        labels.append(label->text());
    for (const QString &label : { u"When creating autoexec.cfg always include this command"_s,
             u"When running SiN always execute this file"_s, u"Program to open map scritps"_s })
        EXPECT_TRUE(labels.contains(label)) << label.toStdString();
    // The entries are suggestions in a fixed order; the box is editable, so a command that is not
    // in the list can be typed.
    EXPECT_EQ(items(child<QComboBox>(d.get(), "txtCFGAlwaysInc")),
        (QStringList {
            u"exec \"..\\baseq2\\autoexec.cfg\""_s, u"exec \"custom.cfg\""_s, u"exec \"user.cfg\""_s }));
    EXPECT_TRUE(child<QComboBox>(d.get(), "txtCFGAlwaysInc")->isEditable());
}

// Checks the way in and the way out together: each widget shows its setting, and pressing OK at
// once writes the same values back. The one exception is an empty exec file.
TEST_F(OptionsDialog, ShowsTheSettingsAndOkWithoutChangesKeepsThem)
{
    // On and off are mixed, so that many a swap of two boxes would show. The numeric settings use
    // -1 for on, and AutoCreateAutoexec is a bool.
    options.AutoCreateAutoexec = false;
    options.AlwaysIncCommand = u"exec \"mine.cfg\""_s;
    options.CheckAllErrors = 0;
    options.AutoJoin = -1;
    options.AlwaysSave = 0;
    options.DelAllMapFiles = 0;
    options.CheckForMaps = -1;
    options.AddIDMaps = 0;
    options.MapScriptEditor = u"kate"_s;
    options.Runner = u"/opt/wine-9/bin/wine"_s;
    const QStringList before = edited(options);
    auto d = open();
    EXPECT_FALSE(child<QCheckBox>(d.get(), "chkAutoCreateAutoexec")->isChecked());
    EXPECT_EQ(child<QComboBox>(d.get(), "txtCFGAlwaysInc")->currentText(), u"exec \"mine.cfg\""_s);
    EXPECT_EQ(child<QComboBox>(d.get(), "cmbCFGAlwaysExec")->currentText(), u"[none]"_s)
        << "empty shows [none]";
    EXPECT_FALSE(child<QCheckBox>(d.get(), "chkAllErrors")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(d.get(), "chkJoinFromAddress")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(d.get(), "chkSaveOnExit")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(d.get(), "chkDelMapStar")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(d.get(), "chkCheckAllMaps")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(d.get(), "chkAddIDMaps")->isChecked());
    EXPECT_EQ(child<QLineEdit>(d.get(), "txtMapScript")->text(), u"kate"_s);
    EXPECT_EQ(child<QLineEdit>(d.get(), "txtRunner")->text(), u"/opt/wine-9/bin/wine"_s);

    QTest::mouseClick(child<QPushButton>(d.get(), "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->isVisible());
    // Everything but the exec entry is expected back as it was, so a setting that OK drops or
    // rewrites shows up.
    QStringList after = before;
    after[2] = u"[none]"_s; // the empty exec file comes back as the entry shown
    EXPECT_EQ(edited(options), after);
}

// Ties a check box to the setting it feeds.
struct BoxRow {
    const char *box;
    int field; // index into edited()
    // "1" for the bool setting and "-1" for the numeric ones; a cleared box gives "0" for both
    // kinds.
    QString checked; // the setting a ticked box gives
};
void PrintTo(const BoxRow &row, std::ostream *os)
{
    *os << row.box;
}

class OptionsDialogBoxes : public OptionsDialog, public ::testing::WithParamInterface<BoxRow> { };

// Ticks the box, then clears it in a second dialog that starts from what the first one saved. The
// clearing is therefore a real change. The whole list is compared each time, so a box that also
// fed another setting would be caught.
TEST_P(OptionsDialogBoxes, EachBoxFeedsItsOwnSetting)
{
    for (const bool tick : { true, false }) {
        auto d = open();
        const QStringList before = edited(options);
        child<QCheckBox>(d.get(), GetParam().box)->setChecked(tick);
        QTest::mouseClick(child<QPushButton>(d.get(), "cmdOK"), Qt::LeftButton);
        QStringList expected = before;
        // OK stores the entry shown for an empty exec file. In the second round the setting
        // already holds this text, so the line changes nothing there.
        expected[2] = u"[none]"_s;
        expected[GetParam().field] = tick ? GetParam().checked : u"0"_s;
        EXPECT_EQ(edited(options), expected) << (tick ? "ticked" : "cleared");
    }
}

// The indexes left out, 1, 2, 6 and 10, are the text settings, which have no check box.
INSTANTIATE_TEST_SUITE_P(Boxes, OptionsDialogBoxes,
    ::testing::Values(BoxRow { "chkAutoCreateAutoexec", 0, u"1"_s }, BoxRow { "chkAllErrors", 3, u"-1"_s },
        BoxRow { "chkJoinFromAddress", 4, u"-1"_s }, BoxRow { "chkSaveOnExit", 5, u"-1"_s },
        BoxRow { "chkDelMapStar", 7, u"-1"_s }, BoxRow { "chkCheckAllMaps", 8, u"-1"_s },
        BoxRow { "chkAddIDMaps", 9, u"-1"_s }),
    [](const auto &info) { return std::string(info.param.box); });

// The leading blanks are there to show that OK does not trim or tidy what was typed.
TEST_F(OptionsDialog, OkTakesTheTextsAsTheyStand)
{
    // Must come before the dialog is opened, so that the exec list already holds the file when the
    // test selects it.
    cfg(u"server.cfg"_s);
    auto d = open();
    child<QComboBox>(d.get(), "txtCFGAlwaysInc")->setEditText(u"  exec \"a b.cfg\""_s);
    auto *exec = child<QComboBox>(d.get(), "cmbCFGAlwaysExec");
    exec->setCurrentIndex(exec->findText(u"server.cfg"_s));
    child<QLineEdit>(d.get(), "txtMapScript")->setText(u"gedit"_s);
    child<QLineEdit>(d.get(), "txtRunner")->setText(u"wine64"_s);
    QTest::mouseClick(child<QPushButton>(d.get(), "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(options.AlwaysIncCommand, u"  exec \"a b.cfg\""_s);
    EXPECT_EQ(options.AlwaysExecCFG, u"server.cfg"_s);
    EXPECT_EQ(options.MapScriptEditor, u"gedit"_s);
    EXPECT_EQ(options.Runner, u"wine64"_s);
}

// The list starts with "[none]" and then sorts without regard to case, so "User.cfg" stands
// between "autoexec.cfg" and "zz.CFG". The ending also matches in any case. Left out are
// "notes.txt", the file named just "cfg" and a folder whose name ends in .cfg.
TEST_F(OptionsDialog, TheExecListHoldsTheBaseConfigsSortedAndNone)
{
    {
        auto d = open();
        EXPECT_EQ(items(child<QComboBox>(d.get(), "cmbCFGAlwaysExec")), QStringList { u"[none]"_s })
            << "no config file in base";
    }
    for (const QString &name : { u"zz.CFG"_s, u"User.cfg"_s, u"autoexec.cfg"_s, u"notes.txt"_s, u"cfg"_s })
        cfg(name);
    QDir(game.path()).mkpath(u"base/folder.cfg"_s);
    auto d = open();
    EXPECT_EQ(items(child<QComboBox>(d.get(), "cmbCFGAlwaysExec")),
        (QStringList { u"[none]"_s, u"autoexec.cfg"_s, u"User.cfg"_s, u"zz.CFG"_s }));
}

// The chosen file is not in base, yet the dialog has to show it. If it fell back to "[none]",
// simply opening the options and pressing OK would lose the stored choice.
TEST_F(OptionsDialog, AStoredExecFileNoLongerInBaseStaysChosen)
{
    cfg(u"autoexec.cfg"_s);
    options.AlwaysExecCFG = u"gone.cfg"_s;
    auto d = open();
    auto *exec = child<QComboBox>(d.get(), "cmbCFGAlwaysExec");
    EXPECT_EQ(exec->currentText(), u"gone.cfg"_s);
    QTest::mouseClick(child<QPushButton>(d.get(), "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(options.AlwaysExecCFG, u"gone.cfg"_s);
}

// Choosing none stores the text "[none]" itself and not an empty string, so code that reads
// AlwaysExecCFG has to expect both forms.
TEST_F(OptionsDialog, ChoosingNoneKeepsTheNoneText)
{
    cfg(u"autoexec.cfg"_s);
    options.AlwaysExecCFG = u"autoexec.cfg"_s;
    auto d = open();
    auto *exec = child<QComboBox>(d.get(), "cmbCFGAlwaysExec");
    EXPECT_EQ(exec->currentText(), u"autoexec.cfg"_s);
    exec->setCurrentIndex(exec->findText(u"[none]"_s));
    QTest::mouseClick(child<QPushButton>(d.get(), "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(options.AlwaysExecCFG, u"[none]"_s);
}

// The ways to leave the dialog without OK; all of them must end in the same state.
enum class Leave { CancelButton, Escape, CloseBox };
void PrintTo(Leave l, std::ostream *os)
{
    *os << (l == Leave::CancelButton ? "Cancel" : l == Leave::Escape ? "Escape" : "close box");
}

class OptionsDialogLeave : public OptionsDialog, public ::testing::WithParamInterface<Leave> { };

// Changes everything, clears both histories, then leaves without OK. The edits are dropped, as
// they were in the widgets alone, but the histories were cleared in the shell when the buttons
// were pressed and do not come back.
TEST_P(OptionsDialogLeave, ChangesNoSettingButAClearedHistoryStaysCleared)
{
    // Turns the log on before the dialog opens, as its opening line is part of the text checked at
    // the end.
    shell.context = RunContext(QString(), DebugLog::On());
    const QStringList before = edited(options);
    auto d = open();
    // Toggling makes each box differ from its setting whatever the default is, so a box that was
    // saved in spite of the cancel would be seen.
    for (QCheckBox *box : d->findChildren<QCheckBox *>())
        box->toggle();
    child<QComboBox>(d.get(), "txtCFGAlwaysInc")->setEditText(u"exec \"x.cfg\""_s);
    child<QLineEdit>(d.get(), "txtMapScript")->setText(u"vi"_s);
    child<QLineEdit>(d.get(), "txtRunner")->setText(u"proton"_s);
    // One answer for each of the two questions that the history buttons ask below.
    dialogs.answer(Answer::Yes).answer(Answer::Yes);
    QTest::mouseClick(child<QPushButton>(d.get(), "cmdClearComHistory"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(d.get(), "cmdClearHostHistory"), Qt::LeftButton);

    switch (GetParam()) {
    case Leave::CancelButton:
        QTest::mouseClick(child<QPushButton>(d.get(), "cmdCancel"), Qt::LeftButton);
        break;
    case Leave::Escape:
        // The key goes to a text field, where the focus would normally be, and still has to close
        // the dialog.
        QTest::keyClick(child<QLineEdit>(d.get(), "txtMapScript"), Qt::Key_Escape);
        break;
    case Leave::CloseBox:
        d->close();
        break;
    }
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(edited(options), before);
    EXPECT_EQ(shell.current.commandHistory, QStringList());
    // The two addresses that are no aliases are gone, and the aliases have been filled in again.
    EXPECT_EQ(shell.current.hostHistory, (QStringList { u"Home"_s, u"Clan"_s }));
    // The full text is compared, so the cancel is logged once and clearing the histories adds no
    // lines of its own.
    EXPECT_EQ(log(), u"Chaning Options...\r\n\tchanges canceled\r\n"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OptionsDialogLeave, ::testing::Values(Leave::CancelButton, Leave::Escape, Leave::CloseBox));

// In a Qt dialog Enter normally presses the default button, or the push button that has the focus.
// Here it may do neither, so that Enter in a text field cannot save and close by accident.
TEST_F(OptionsDialog, EnterPressesNoButton)
{
    shell.context = RunContext(QString(), DebugLog::On());
    auto d = open();
    // One widget of each kind is tried: a text field, both closing buttons, a check box and a
    // history button.
    for (const char *focus :
        { "txtMapScript", "cmdOK", "cmdCancel", "chkSaveOnExit", "cmdClearHostHistory" }) {
        QWidget *w = child<QWidget>(d.get(), focus);
        w->setFocus();
        // Return and the keypad's Enter are two different keys in Qt, so both are sent.
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_Enter);
        EXPECT_TRUE(d->isVisible()) << focus;
    }
    EXPECT_TRUE(dialogs.calls().isEmpty()) << "no history button was pressed";
    QTest::keyClick(child<QWidget>(d.get(), "cmdOK"), Qt::Key_Space);
    EXPECT_EQ(d->result(), QDialog::Accepted) << "the focused button still takes the space bar";
    // A single "Changes saved" shows that none of the earlier key presses had already saved.
    EXPECT_EQ(log(), u"Chaning Options...\r\n\tChanges saved\r\n"_s);
}

// Answers No first and Yes second on the same dialog. No must leave the shell alone; Yes takes the
// list from four entries to the two aliases, without touching the text in the box or the other
// history.
TEST_F(OptionsDialog, ClearHostnameHistoryAsksThenRefillsTheAliases)
{
    auto d = open();
    dialogs.answer(Answer::No);
    QTest::mouseClick(child<QPushButton>(d.get(), "cmdClearHostHistory"), Qt::LeftButton);
    // Checked on its own, because a list handed back unchanged would look the same as one that was
    // never touched.
    EXPECT_EQ(shell.applied, 0);
    EXPECT_EQ(shell.current.hostHistory.size(), 4);

    dialogs.answer(Answer::Yes);
    QTest::mouseClick(child<QPushButton>(d.get(), "cmdClearHostHistory"), Qt::LeftButton);
    EXPECT_EQ(shell.current.hostHistory, (QStringList { u"Home"_s, u"Clan"_s })) << "each alias once";
    EXPECT_EQ(shell.current.hostName, u"typed.example.org"_s) << "the box's text stays";
    EXPECT_EQ(shell.current.commandHistory.size(), 2) << "the other history stays";

    ASSERT_EQ(dialogs.messages().size(), 2);
    for (const auto &m : dialogs.messages()) {
        EXPECT_EQ(m.text, u"Are you sure want to clear the host name history?"_s);
        EXPECT_EQ(m.title, u"Clear Host Name History"_s);
        EXPECT_EQ(m.icon, platform::Icon::Question);
        EXPECT_EQ(m.buttons, platform::Buttons::YesNo);
    }
}

// The answers are taken in order, so the first click meets No and keeps both entries and the
// second meets Yes and empties the list. Unlike the host names, nothing is filled in again
// afterwards.
TEST_F(OptionsDialog, ClearCommandHistoryAsksThenEmptiesTheList)
{
    auto d = open();
    dialogs.answer(Answer::No).answer(Answer::Yes);
    QTest::mouseClick(child<QPushButton>(d.get(), "cmdClearComHistory"), Qt::LeftButton);
    EXPECT_EQ(shell.current.commandHistory.size(), 2);
    QTest::mouseClick(child<QPushButton>(d.get(), "cmdClearComHistory"), Qt::LeftButton);
    EXPECT_EQ(shell.current.commandHistory, QStringList());
    EXPECT_EQ(shell.current.extraParams, u"+set cheats 1"_s) << "the box's text stays";
    EXPECT_EQ(shell.current.hostHistory.size(), 4);
    // Two clicks make two questions, so the Yes came from a question of its own and was not
    // assumed from the first.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().at(1).text, u"Are you sure want to clear the command line history?"_s);
    EXPECT_EQ(dialogs.messages().at(1).title, u"Clear Command Line History"_s);
    EXPECT_EQ(dialogs.messages().at(1).icon, platform::Icon::Question);
    EXPECT_EQ(dialogs.messages().at(1).buttons, platform::Buttons::YesNo);
}

// The first dialog is saved and destroyed before the setting is changed from outside. The second
// one has to show the new value, so no text may be kept from one opening to the next.
TEST_F(OptionsDialog, EachOpeningReadsTheSettingsAfresh)
{
    {
        auto d = open();
        child<QLineEdit>(d.get(), "txtMapScript")->setText(u"first"_s);
        QTest::mouseClick(child<QPushButton>(d.get(), "cmdOK"), Qt::LeftButton);
    }
    options.MapScriptEditor = u"changed elsewhere"_s;
    auto d = open();
    EXPECT_EQ(child<QLineEdit>(d.get(), "txtMapScript")->text(), u"changed elsewhere"_s);
}

} // namespace
