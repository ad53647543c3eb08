// The dialogs seam: the scripted fake that other tests rely on, and the real Qt boxes.
#include "platform/Dialogs.h"

#include "platform/widgets/QtDialogs.h"
#include "tests/support/FakeDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testsupport::FakeDialogs;

namespace {

// Tests both implementations of the dialogs seam. The FakeDialogs tests queue answers, call
// platform::dialogs() and check what was recorded, including the failures that the fake raises for
// an unexpected box, a wrong answer or an unused one. The Qt tests call QtDialogs directly; as
// such a call blocks until its box closes, whenModal() is armed beforehand and inspects and closes
// the box from inside the event loop. What it sees is copied to locals and compared after the call
// has returned.
TEST(FakeDialogs, AnswersInOrderAndRecordsEveryCall)
{
    FakeDialogs fake;
    EXPECT_EQ(&platform::dialogs(), &fake);
    fake.answer(Answer::No)
        .inputText(u"dm7"_s)
        .inputCancel()
        .openFileName(u"/p/a.tvp"_s)
        .saveFileName(QString())
        .folder(u"/games/SiN"_s);

    EXPECT_EQ(
        platform::dialogs().message(u"Delete map?\r\ndm1"_s, u"Confirm"_s, Icon::Question, Buttons::YesNo, 1),
        Answer::No);
    EXPECT_EQ(platform::dialogs().input(u"New name:"_s, u"Rename"_s, u"dm1"_s), u"dm7"_s);
    // A cancelled input is nullopt, which keeps it apart from an empty text that was confirmed.
    EXPECT_EQ(platform::dialogs().input(u"New name:"_s, u"Rename"_s), std::nullopt);
    EXPECT_EQ(
        platform::dialogs().openFile(u"Load Profile"_s, u"/p"_s, u"Tarvex Profile (*.tvp)"_s), u"/p/a.tvp"_s);
    EXPECT_EQ(
        platform::dialogs().saveFile(u"Save Profile"_s, u"/p"_s, u"Tarvex Profile (*.tvp)"_s, u"x.tvp"_s),
        QString());
    EXPECT_EQ(platform::dialogs().pickFolder(u"Where is SiN?"_s), u"/games/SiN"_s);

    // Calls are kept in the order they were made: 0 is the message, 1 and 2 the inputs, 3 and 4
    // the file dialogs, 5 the folder.
    ASSERT_EQ(fake.calls().size(), 6);
    const FakeDialogs::Call &m = fake.calls().at(0);
    EXPECT_EQ(m.kind, FakeDialogs::Kind::Message);
    EXPECT_EQ(m.text, u"Delete map?\r\ndm1"_s);
    EXPECT_EQ(m.title, u"Confirm"_s);
    EXPECT_EQ(m.icon, Icon::Question);
    EXPECT_EQ(m.buttons, Buttons::YesNo);
    EXPECT_EQ(m.defaultButton, 1);
    EXPECT_EQ(fake.calls().at(1).text, u"New name:"_s);
    EXPECT_EQ(fake.calls().at(1).defaultText, u"dm1"_s);
    EXPECT_EQ(fake.calls().at(3).filter, u"Tarvex Profile (*.tvp)"_s);
    EXPECT_EQ(fake.calls().at(4).defaultText, u"x.tvp"_s);
    EXPECT_EQ(fake.calls().at(5).kind, FakeDialogs::Kind::PickFolder);
    // Only the calls of kind Message, so one of the six.
    EXPECT_EQ(fake.messages().size(), 1);
    EXPECT_EQ(fake.pending(), 0);
}

TEST(FakeDialogs, UnexpectedDialogFailsTheTestWithItsText)
{
    FakeDialogs fake;
    Answer a = Answer::OK;
    // The macro wants exactly one non-fatal failure from the statement, with the given words in
    // its message; none or two would fail this test.
    EXPECT_NONFATAL_FAILURE(
        a = platform::dialogs().message(u"Map not found"_s, u"Tarvex"_s, Icon::Error, Buttons::YesNoCancel),
        "Map not found");
    EXPECT_EQ(a, Answer::Cancel); // the neutral answer
    EXPECT_NONFATAL_FAILURE(platform::dialogs().pickFolder(u"Where is SiN?"_s), "Where is SiN?");
    // A call without a queued answer is recorded as well.
    EXPECT_EQ(fake.calls().size(), 2);
}

TEST(FakeDialogs, WrongKindOrButtonFails)
{
    FakeDialogs fake;
    fake.inputText(u"x"_s).answer(Answer::Yes);
    EXPECT_NONFATAL_FAILURE(platform::dialogs().message(u"Saved."_s, u"T"_s, Icon::Information), "Saved.");
    // The input answer is still next; take it so the message answer comes up.
    EXPECT_EQ(platform::dialogs().input(u"p"_s, u"t"_s), u"x"_s);
    Answer a = Answer::Yes;
    // The queued Yes is no button of a RetryCancel box. It is used up all the same: were it still
    // queued, the fake would fail the test on leaving the scope.
    EXPECT_NONFATAL_FAILURE(
        a = platform::dialogs().message(u"Retry?"_s, u"T"_s, Icon::Error, Buttons::RetryCancel),
        "not a button");
    EXPECT_EQ(a, Answer::Cancel);
}

TEST(FakeDialogs, UnusedAnswersFailUnlessAllowedAndTheSeamIsRestored)
{
    platform::Dialogs *before = &platform::dialogs();
    // The inner braces make the fake's destructor run inside the macro, which is where the
    // leftover answer is reported.
    EXPECT_NONFATAL_FAILURE(
        {
            FakeDialogs fake;
            fake.answer(Answer::OK);
        },
        "never used");
    {
        FakeDialogs fake;
        fake.answer(Answer::OK);
        fake.allowUnused();
        {
            // Each fake puts back the dialogs it found, so the inner one returns the seam to the
            // outer fake and not to the real boxes.
            FakeDialogs inner;
            EXPECT_EQ(&platform::dialogs(), &inner);
        }
        EXPECT_EQ(&platform::dialogs(), &fake);
    }
    EXPECT_EQ(&platform::dialogs(), before);
}

// The real boxes, driven offscreen: inspect the modal box once it is up, then press a button.
void whenModal(const std::function<void(QWidget *)> &act)
{
    // Has to be armed before the blocking call, whose event loop fires the timer. The lambda holds
    // its own copy of act, but whatever act captured by reference must live until the box is
    // closed.
    QTimer::singleShot(0, [act] {
        QWidget *w = QApplication::activeModalWidget();
        // No modal widget is up yet, so a new timer tries again on a later pass of the event loop.
        if (!w) {
            whenModal(act);
            return;
        }
        act(w);
    });
}

// One box from end to end: what goes into message(), what the QMessageBox must then show, which
// button is pressed and which Answer has to come back. The rows are filled by position, so a new
// field shifts the values of all rows.
struct BoxRow {
    // Also used as the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char *name;
    Icon icon;
    QMessageBox::Icon qtIcon;
    Buttons buttons;
    // Counts from 0 in the order of the button set: 1 in a YesNo box is No, 2 in an
    // AbortRetryIgnore box is Ignore.
    int defaultButton;
    QList<QMessageBox::StandardButton> shown;
    QMessageBox::StandardButton expectedDefault;
    QMessageBox::StandardButton press; // NoButton: Esc
    Answer answer;
};
void PrintTo(const BoxRow &row, std::ostream *os)
{
    *os << row.name;
}

class QtMessageBox : public ::testing::TestWithParam<BoxRow> { };

TEST_P(QtMessageBox, ShowsTheAskedBoxAndReturnsThePressedButton)
{
    const BoxRow &row = GetParam();
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> shown;
    QMessageBox::StandardButton def = QMessageBox::NoButton;
    whenModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        // Any other modal widget is closed, so that the blocking call returns and the checks below
        // fail instead of the test hanging.
        if (!box) {
            w->close();
            return;
        }
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        for (QAbstractButton *b : box->buttons())
            shown.append(box->standardButton(b));
        // Without a default button def stays NoButton, which then shows in the comparison.
        if (box->defaultButton()) def = box->standardButton(box->defaultButton());
        // Escape has no button of its own; the rows expect it to give Cancel in a YesNoCancel box
        // and No in a YesNo box.
        if (row.press == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(row.press)->click();
    });
    platform::QtDialogs real;
    const Answer got
        = real.message(u"Line one\r\nLine two"_s, u"Tarvex"_s, row.icon, row.buttons, row.defaultButton);
    EXPECT_EQ(got, row.answer);
    // The text goes in with CR LF, and the box has to hold a plain line feed.
    EXPECT_EQ(text, u"Line one\nLine two"_s);
    EXPECT_EQ(title, u"Tarvex"_s);
    EXPECT_EQ(icon, row.qtIcon);
    // QMessageBox arranges its buttons in the platform's order, so both lists are sorted and only
    // the set of buttons counts.
    std::sort(shown.begin(), shown.end());
    QList<QMessageBox::StandardButton> expected = row.shown;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(def, row.expectedDefault);
}

using MB = QMessageBox;
// Two rows press a button that is not the default, such as Yes where No is the default, so the
// answer is seen to follow the press and not the default.
INSTANTIATE_TEST_SUITE_P(Boxes, QtMessageBox,
    ::testing::Values(BoxRow { "ok_information", Icon::Information, MB::Information, Buttons::OK, 0,
                          { MB::Ok }, MB::Ok, MB::Ok, Answer::OK },
        BoxRow { "yes_no_second_default", Icon::Question, MB::Question, Buttons::YesNo, 1,
            { MB::Yes, MB::No }, MB::No, MB::Yes, Answer::Yes },
        BoxRow { "yes_no_cancel_escape", Icon::Exclamation, MB::Warning, Buttons::YesNoCancel, 0,
            { MB::Yes, MB::No, MB::Cancel }, MB::Yes, MB::NoButton, Answer::Cancel },
        BoxRow { "yes_no_escape_is_no", Icon::Question, MB::Question, Buttons::YesNo, 0, { MB::Yes, MB::No },
            MB::Yes, MB::NoButton, Answer::No },
        BoxRow { "ok_cancel_error", Icon::Error, MB::Critical, Buttons::OKCancel, 1, { MB::Ok, MB::Cancel },
            MB::Cancel, MB::Ok, Answer::OK },
        BoxRow { "retry_cancel", Icon::None, MB::NoIcon, Buttons::RetryCancel, 0, { MB::Retry, MB::Cancel },
            MB::Retry, MB::Retry, Answer::Retry },
        BoxRow { "abort_retry_ignore", Icon::Error, MB::Critical, Buttons::AbortRetryIgnore, 2,
            { MB::Abort, MB::Retry, MB::Ignore }, MB::Ignore, MB::Ignore, Answer::Ignore }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(QtInputBox, ReturnsTheTextOrNothingWhenCancelled)
{
    platform::QtDialogs real;
    QString label;
    whenModal([&](QWidget *w) {
        auto *dlg = qobject_cast<QInputDialog *>(w);
        if (!dlg) {
            w->close();
            return;
        }
        label = dlg->labelText();
        // Added to the present value instead of replacing it: the result "dm2" shows that the
        // default "dm" was filled in and that the edited text comes back.
        dlg->setTextValue(dlg->textValue() + u"2"_s);
        dlg->accept();
    });
    EXPECT_EQ(real.input(u"Name:\r\nno blanks"_s, u"Rename"_s, u"dm"_s), u"dm2"_s);
    EXPECT_EQ(label, u"Name:\nno blanks"_s);

    // Closing the box counts as cancelling, so the default text "dm" must not come back.
    whenModal([](QWidget *w) { w->close(); });
    EXPECT_EQ(real.input(u"Name:"_s, u"Rename"_s, u"dm"_s), std::nullopt);
}

} // namespace
