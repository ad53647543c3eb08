// The bot editor: showing a line, the skins, the checks, the blank question and Cancel.
#include "addin/frmEditBot.h"

#include "AddinTestSupport.h"
#include "tests/support/CaseName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;
using platform::Answer;

namespace {

// Opens the bot editor on a tab-separated line of name, model, skin and accuracy, works its
// controls as a user would and checks the line it gives back. Each test calls open() first,
// because the accessors look the widgets up by object name in the current editor. Message boxes go
// through the inherited dialogs object: a test queues its answers before pressing OK and reads the
// recorded calls afterwards.
class EditBotTest : public addintest::GameFolderTest {
protected:
    // A second call builds the new editor and then destroys the old one, so widget pointers taken
    // earlier must not be used again. The window is made active because hasFocus() and the focus
    // changes in these tests depend on it.
    frmEditBot &open(const QString &line)
    {
        editor = std::make_unique<frmEditBot>(line);
        editor->show();
        QApplication::setActiveWindow(editor.get());
        return *editor;
    }
    // EXPECT_NE records the failure but does not stop, so an unknown name still returns null and
    // the caller's next access through it crashes after the message.
    template <typename T> T *child(const QString &name) const
    {
        T *w = editor->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLineEdit *name() const { return child<QLineEdit>(u"txtName"_s); }
    QComboBox *model() const { return child<QComboBox>(u"cboModel"_s); }
    QComboBox *skin() const { return child<QComboBox>(u"cboSkin"_s); }
    QCheckBox *accuracy() const { return child<QCheckBox>(u"chkAccuracy"_s); }
    QSlider *slider() const { return child<QSlider>(u"slAccuracy"_s); }
    // click() runs the editor's handler before it returns, so the result can be checked on the
    // next line.
    void ok() const { child<QPushButton>(u"cmdOK"_s)->click(); }
    static QStringList items(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    std::unique_ptr<frmEditBot> editor;
};

TEST_F(EditBotTest, WindowHasItsCaptionsAndNoCloseBox)
{
    open(u"Bob\tpl_jc.def\tjc_base2\t3"_s);
    EXPECT_EQ(editor->windowTitle(), u"Edit Bot"_s);
    EXPECT_TRUE(editor->isModal());
    const Qt::WindowFlags flags = editor->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(child<QLabel>(u"Label1"_s)->text(), u"Name"_s);
    EXPECT_EQ(child<QLabel>(u"Label2"_s)->text(), u"Model"_s);
    EXPECT_EQ(child<QLabel>(u"Label3"_s)->text(), u"Skin"_s);
    EXPECT_EQ(accuracy()->text(), u"Accuracy"_s);
    EXPECT_EQ(accuracy()->toolTip(), u"Un-check this to use Bot Skill value"_s);
    EXPECT_EQ(slider()->minimum(), 0);
    EXPECT_EQ(slider()->maximum(), 10);
    EXPECT_EQ(slider()->singleStep(), 1);
    EXPECT_EQ(slider()->pageStep(), 5);
    EXPECT_EQ(child<QPushButton>(u"cmdOK"_s)->text(), u"&OK"_s);
    EXPECT_EQ(child<QPushButton>(u"cmdCancel"_s)->text(), u"&Cancel"_s);
    EXPECT_EQ(items(model()), (QStringList { u"pl_blade.def"_s, u"pl_jc.def"_s, u"pl_elexis.def"_s }));
}

TEST_F(EditBotTest, ShowsTheLineSplitIntoFields)
{
    open(u"Bob\tpl_jc.def\tjc_base2\t3"_s);
    EXPECT_EQ(name()->text(), u"Bob"_s);
    EXPECT_EQ(model()->currentText(), u"pl_jc.def"_s);
    EXPECT_EQ(skin()->currentText(), u"jc_base2"_s);
    // The seven skins belong to pl_jc.def: jc_base and jc_base2 to jc_base7.
    EXPECT_EQ(skin()->count(), 7);
    EXPECT_TRUE(accuracy()->isChecked());
    EXPECT_EQ(slider()->value(), 3);
    EXPECT_EQ(slider()->toolTip(), u"Medium : 3"_s);
}

struct OpenCase {
    QString accuracyField;
    bool checked;
    int slider; // -1: left where it was
};

// Readable test names: the case's text with its tabs shown.
void PrintTo(const OpenCase &c, std::ostream *os)
{
    *os << QString(c.accuracyField).replace(QLatin1Char('\t'), u"\\t"_s).toStdString();
}

// Adds the parameter through WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would bring that base in a second time.
class EditBotAccuracyTest : public EditBotTest, public ::testing::WithParamInterface<OpenCase> { };

TEST_P(EditBotAccuracyTest, OpensTheAccuracyRoundedAndLimited)
{
    open(u"Bob\tpl_jc.def\tjc_base\t"_s + GetParam().accuracyField);
    EXPECT_EQ(accuracy()->isChecked(), GetParam().checked);
    // For -1 only the tick is checked, since no number from the field reached the slider.
    if (GetParam().slider >= 0) {
        EXPECT_EQ(slider()->value(), GetParam().slider);
        EXPECT_EQ(slider()->toolTip().endsWith(QString::number(GetParam().slider)), true);
    }
}

// Numbers outside the slider's range are limited and still tick the box: 15 gives 10 and -3 gives
// 0. Exactly -1 means no accuracy of its own and leaves the box clear, as does text that is no
// number. 2.5 gives 2, so this half is not rounded up.
INSTANTIATE_TEST_SUITE_P(Fields, EditBotAccuracyTest,
    ::testing::Values(OpenCase { u"15"_s, true, 10 }, OpenCase { u"-3"_s, true, 0 },
        OpenCase { u"abc"_s, false, -1 }, OpenCase { u"-1"_s, false, -1 }, OpenCase { u"8"_s, true, 8 },
        OpenCase { u"2.5"_s, true, 2 }));

TEST_F(EditBotTest, NewBotFromAddOpensWithoutAccuracy)
{
    // This line has three fields; the missing fourth reads as no accuracy, and OK writes it out as
    // -1.
    open(u"Bot3\tpl_blade.def\tstreet_blade"_s);
    EXPECT_EQ(skin()->currentText(), u"street_blade"_s);
    EXPECT_FALSE(accuracy()->isChecked());
    ok();
    EXPECT_EQ(editor->line(), u"Bot3\tpl_blade.def\tstreet_blade\t-1"_s);
    // edited() holds the line only once the editor was accepted; after Cancel it is nullopt, which
    // tells the caller to change nothing.
    EXPECT_EQ(editor->edited(), std::optional<QString>(editor->line()));
    EXPECT_EQ(editor->result(), QDialog::Accepted);
}

TEST_F(EditBotTest, MinusOneIsWrittenAgainAndUntickingAfterMovingWritesMinusOne)
{
    open(u"Bob\tpl_jc.def\tjc_base\t-1"_s);
    ok();
    EXPECT_EQ(editor->line(), u"Bob\tpl_jc.def\tjc_base\t-1"_s);

    open(u"Bob\tpl_jc.def\tjc_base\t-1"_s);
    // Moving the slider ticks the box by itself, so the new 9 is written without a separate click.
    slider()->setValue(9);
    EXPECT_TRUE(accuracy()->isChecked());
    EXPECT_EQ(slider()->toolTip(), u"High : 9"_s);
    ok();
    EXPECT_EQ(editor->line(), u"Bob\tpl_jc.def\tjc_base\t9"_s);

    open(u"Bob\tpl_jc.def\tjc_base\t-1"_s);
    slider()->setValue(1);
    EXPECT_EQ(slider()->toolTip(), u"Low : 1"_s);
    // The tick decides over the slider: it stands at 1, yet -1 is written.
    accuracy()->setChecked(false);
    ok();
    EXPECT_EQ(editor->line(), u"Bob\tpl_jc.def\tjc_base\t-1"_s);
}

TEST_F(EditBotTest, SkinListFollowsTheModelWhenItsBoxIsLeft)
{
    // my_skin is in neither model's list, which shows that refilling the list keeps the skin's
    // text.
    open(u"Bob\tpl_blade.def\tmy_skin\t-1"_s);
    EXPECT_EQ(skin()->count(), 11);
    model()->setFocus();
    model()->lineEdit()->selectAll();
    QTest::keyClicks(model(), u"PL_JC.DEF"_s);
    // Moving the focus away from the model box is what refills the skins. The typed upper case
    // finds pl_jc.def all the same, but the text stays as typed.
    name()->setFocus();
    EXPECT_EQ(model()->currentText(), u"PL_JC.DEF"_s);
    EXPECT_EQ(items(skin()),
        (QStringList { u"jc_base"_s, u"jc_base2"_s, u"jc_base3"_s, u"jc_base4"_s, u"jc_base5"_s,
            u"jc_base6"_s, u"jc_base7"_s }));
    EXPECT_EQ(skin()->currentText(), u"my_skin"_s);

    model()->setFocus();
    // A model that is not listed has no skins to offer, so the list is emptied while the skin
    // entered before survives.
    model()->setEditText(u"pl_custom.def"_s);
    name()->setFocus();
    EXPECT_EQ(skin()->count(), 0);
    EXPECT_EQ(skin()->currentText(), u"my_skin"_s);
}

TEST_F(EditBotTest, TypedModelAndSkinStayAsTypedWhenTheyBeginALongerListedName)
{
    // "blade_b" and "pl_j" are beginnings of listed names such as pl_jc.def. Completion in the
    // boxes must not fill in the rest, or the bot would get a model or skin the user never typed.
    open(u"Bob\tpl_blade.def\tx\t-1"_s);
    skin()->setFocus();
    skin()->lineEdit()->selectAll();
    QTest::keyClicks(skin(), u"blade_b"_s);
    model()->setFocus();
    model()->lineEdit()->selectAll();
    QTest::keyClicks(model(), u"pl_j"_s);
    name()->setFocus();
    EXPECT_EQ(model()->currentText(), u"pl_j"_s);
    EXPECT_EQ(skin()->currentText(), u"blade_b"_s);
}

// Enter in a dialog normally presses its default button, and in an editable combo box it normally
// adds the text to the list; neither may happen here. Both the main key (Key_Return) and the
// keypad key (Key_Enter) are tried.
TEST_F(EditBotTest, EnterMovesTheFocusAlongTheFields)
{
    open(u"Bob\tpl_jc.def\tjc_base\t-1"_s);
    name()->setFocus();
    QTest::keyClick(name(), Qt::Key_Return);
    EXPECT_TRUE(model()->hasFocus());
    QTest::keyClick(model(), Qt::Key_Return);
    EXPECT_TRUE(skin()->hasFocus());
    QTest::keyClick(skin(), Qt::Key_Enter);
    EXPECT_TRUE(child<QPushButton>(u"cmdOK"_s)->hasFocus());
    EXPECT_TRUE(editor->isVisible()) << "Enter in the fields never closes the editor";
    EXPECT_EQ(model()->count(), 3) << "Enter adds nothing to the model list";
}

struct CheckCase {
    QString line;
    QString message;
    QString caption;
};

// Readable test names, one for each line (two lines give the same message).
void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(c.line);
}

class EditBotCheckTest : public EditBotTest, public ::testing::WithParamInterface<CheckCase> { };

// The fields are checked in the order name, model, skin, and the first failure ends the check: the
// line of three tabs has every field empty but gives just the name message. line() still returns
// the text the editor was opened with.
TEST_P(EditBotCheckTest, RefusesTheFirstEmptyFieldAndStaysOpen)
{
    open(GetParam().line);
    dialogs.answer(Answer::OK);
    ok();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls().first().text, GetParam().message);
    EXPECT_EQ(dialogs.calls().first().title, GetParam().caption);
    EXPECT_EQ(dialogs.calls().first().icon, platform::Icon::Information);
    EXPECT_EQ(dialogs.calls().first().buttons, platform::Buttons::OK);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->line(), GetParam().line);
}

// A field of blanks alone counts as empty, as in the first and third cases.
INSTANTIATE_TEST_SUITE_P(Fields, EditBotCheckTest,
    ::testing::Values(
        CheckCase { u"   \tpl_jc.def\tjc_base\t-1"_s, u"You need to enter a name"_s, u"No Name"_s },
        CheckCase { u"\t\t\t"_s, u"You need to enter a name"_s, u"No Name"_s },
        CheckCase { u"Bob\t \tjc_base\t-1"_s, u"You need to select a model"_s, u"No Model"_s },
        CheckCase { u"Bob\tpl_jc.def\t\t-1"_s, u"You need to select a skin"_s, u"No Skin"_s }));

TEST_F(EditBotTest, BlanksInsideFieldsAreRemovedAfterTheQuestion)
{
    open(u"Bob\tpl_jc.def\tjc_base\t-1"_s);
    name()->setText(u"Big Bob"_s);
    skin()->setEditText(u"jc base"_s);
    // The answers are used in the order they are queued: Cancel for the first OK, Answer::OK for
    // the second.
    dialogs.answer(Answer::Cancel).answer(Answer::OK);
    ok();
    EXPECT_TRUE(editor->isVisible()) << "Cancel lets the user correct the fields";
    EXPECT_EQ(editor->line(), u"Bob\tpl_jc.def\tjc_base\t-1"_s);
    // The blanks are still in the fields after Cancel, so the same question comes again. One
    // question covers both fields, hence two calls in all and not four.
    ok();
    ASSERT_EQ(dialogs.calls().size(), 2);
    const auto &call = dialogs.calls().first();
    EXPECT_EQ(call.text, u"Spaces are not allowed, all spaces will be removed"_s);
    EXPECT_EQ(call.title, u"Can't Have Spaces"_s);
    EXPECT_EQ(call.icon, platform::Icon::Information);
    EXPECT_EQ(call.buttons, platform::Buttons::OKCancel);
    EXPECT_EQ(editor->line(), u"BigBob\tpl_jc.def\tjcbase\t-1"_s);
    EXPECT_FALSE(editor->isVisible());
}

// Trimming comes before the search for blanks, so "  Bob " is already "Bob" and raises no
// question.
TEST_F(EditBotTest, OuterBlanksAreTrimmedWithoutAQuestion)
{
    open(u"Bob\tpl_jc.def\tjc_base\t-1"_s);
    name()->setText(u"  Bob "_s);
    ok();
    EXPECT_EQ(editor->line(), u"Bob\tpl_jc.def\tjc_base\t-1"_s);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(EditBotTest, CancelAndEscapeLeaveTheLineAlone)
{
    open(u"Bob\tpl_jc.def\tjc_base\t3"_s);
    name()->setText(u"Other"_s);
    child<QPushButton>(u"cmdCancel"_s)->click();
    EXPECT_EQ(editor->edited(), std::nullopt);
    EXPECT_EQ(editor->line(), u"Bob\tpl_jc.def\tjc_base\t3"_s);
    EXPECT_FALSE(editor->isVisible());

    open(u"Bob\tpl_jc.def\tjc_base\t3"_s);
    name()->setText(u"Other"_s);
    // Escape has to end like the Cancel button: the changed name is dropped, the line stays and
    // the window closes.
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_EQ(editor->edited(), std::nullopt);
    EXPECT_EQ(editor->line(), u"Bob\tpl_jc.def\tjc_base\t3"_s);
    EXPECT_FALSE(editor->isVisible());
}

} // namespace
