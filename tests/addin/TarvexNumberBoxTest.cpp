// The number box: typing, leaving, the spin bar and the stored properties.
#include "addin/TarvexNumberBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// A shown window with the box and a second field to move the focus to.
class NumberBoxTest : public ::testing::Test {
protected:
    // The box starts with its ends at 32767 and 0, so the range 0 to 255 must be set here. The
    // window has to be shown and active, or the focus would not move and leave() would not trigger
    // the clamping.
    NumberBoxTest()
    {
        auto *layout = new QVBoxLayout(&window);
        box = new TarvexNumberBox(&window);
        other = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        box->SetMin(0);
        box->SetMax(255);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // The keys arrive one at a time, so the box reacts to each partial text and not just to the
    // final one.
    void type(const QString &keys)
    {
        // As a user does: select what is there and type over it.
        box->textBox()->setFocus();
        box->textBox()->selectAll();
        QTest::keyClicks(box->textBox(), keys);
    }
    // Moving the focus away is what makes the box clamp and tidy its text.
    void leave() { other->setFocus(); }
    void arrow(QAbstractSlider::SliderAction action) { box->spinBar()->triggerAction(action); }

    // Owns the box and the second field as child widgets, so the raw pointers below are not
    // deleted by hand.
    QWidget window;
    TarvexNumberBox *box = nullptr;
    QLineEdit *other = nullptr;
};

TEST(TarvexNumberBoxDefaultsTest, StartsAtZeroWithTheSpinBarsOwnEnds)
{
    TarvexNumberBox box;
    EXPECT_EQ(box.Value(), u"0"_s);
    // Min starts above Max, so a host has to set both before the range makes sense.
    EXPECT_EQ(box.Min(), 32767);
    EXPECT_EQ(box.Max(), 0);
    EXPECT_EQ(box.textBox()->objectName(), u"txtText"_s);
    EXPECT_EQ(box.spinBar()->objectName(), u"vsScroll"_s);
    EXPECT_EQ(box.spinBar()->orientation(), Qt::Vertical);
    EXPECT_TRUE(box.WriteProperties().isEmpty());
}

// Holds the typed keys, the value while the box still has the focus, and the value once it has
// lost it.
struct LeaveCase {
    QString typed;
    QString whileTyping;
    QString afterLeaving;
};

// Readable test names: the case's text with its tabs shown.
void PrintTo(const LeaveCase &c, std::ostream *os)
{
    *os << QString(c.typed).replace(QLatin1Char('\t'), u"\\t"_s).toStdString();
}

class NumberBoxLeaveTest : public NumberBoxTest, public ::testing::WithParamInterface<LeaveCase> { };

TEST_P(NumberBoxLeaveTest, NormalisesWhileTypingAndClampsOnLeaving)
{
    type(GetParam().typed);
    EXPECT_EQ(box->Value(), GetParam().whileTyping);
    leave();
    EXPECT_EQ(box->Value(), GetParam().afterLeaving);
}

// Limits wait until the box is left: 300 stays 300 while typing and then becomes 255, and -4
// becomes 0. Stray letters and leading zeros go at once, so "12x" is 12 and "007" is 7. The last
// zero of "2.50" survives typing, since more digits may follow, and goes on leaving.
INSTANTIATE_TEST_SUITE_P(Typed, NumberBoxLeaveTest,
    ::testing::Values(LeaveCase { u"300"_s, u"300"_s, u"255"_s }, LeaveCase { u"-4"_s, u"-4"_s, u"0"_s },
        LeaveCase { u"abc"_s, u"0"_s, u"0"_s }, LeaveCase { u"12x"_s, u"12"_s, u"12"_s },
        LeaveCase { u"2.5"_s, u"2.5"_s, u"2.5"_s }, LeaveCase { u"2.50"_s, u"2.50"_s, u"2.5"_s },
        LeaveCase { u"007"_s, u"7"_s, u"7"_s }, LeaveCase { u"255"_s, u"255"_s, u"255"_s }));

TEST_F(NumberBoxTest, SpinBarFollowsTheTextRoundedAndOnlyWithinItsRange)
{
    type(u"40"_s);
    EXPECT_EQ(box->spinPosition(), 40);
    type(u"2.5"_s);
    // The bar holds whole numbers, so 2.5 puts it at 2, and that must not flow back and round the
    // text.
    EXPECT_EQ(box->spinPosition(), 2);
    EXPECT_EQ(box->Value(), u"2.5"_s);
    // The keys pass through 3 and 30 before 300. The bar follows the first two and ignores the
    // third.
    type(u"300"_s);
    EXPECT_EQ(box->spinPosition(), 30)
        << "300 lies outside the bar; it keeps the last position it could take";
    leave();
    EXPECT_EQ(box->spinPosition(), 255);
}

TEST_F(NumberBoxTest, UpArrowCountsUpToMaxAndDownArrowDownToMin)
{
    box->SetValue(u"254"_s);
    // The up arrow is the bar's subtracting step, because Max lies at its top. From 254 it gives
    // 255, and a further step stays there without wrapping round.
    arrow(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(box->Value(), u"255"_s);
    arrow(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(box->Value(), u"255"_s);
    box->SetValue(u"1"_s);
    arrow(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(box->Value(), u"0"_s);
    arrow(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(box->Value(), u"0"_s);
    // The top end of the bar is Max.
    arrow(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(box->Value(), u"255"_s);
    // Using the bar hands the focus to the text field, so the user can type straight on.
    EXPECT_TRUE(box->textBox()->hasFocus());
}

TEST_F(NumberBoxTest, ValueFromTheHostIsNormalisedAndMovesTheBar)
{
    box->SetValue(u"7"_s);
    EXPECT_EQ(box->Value(), u"7"_s);
    EXPECT_EQ(box->spinPosition(), 7);
    // A value set from code is tidied at once, without waiting for the box to be left.
    box->SetValue(u"2.50"_s);
    EXPECT_EQ(box->Value(), u"2.5"_s);
    box->SetValue(u"x"_s);
    EXPECT_EQ(box->Value(), u"0"_s);
    EXPECT_EQ(box->spinPosition(), 0);
}

TEST(TarvexNumberBoxPropertiesTest, KeepsWhatIsSetAndSavesOnlyWhatDiffersFromTheDefaults)
{
    QWidget host;
    TarvexNumberBox box(&host);
    QSignalSpy changed(&box, &TarvexNumberBox::PropertyChanged);
    box.SetBackColor(0x00FF8000u);
    box.SetForeColor(0x12u);
    box.SetEnabled(true);
    box.SetBackStyle(1);
    box.SetBorderStyle(2);
    const QFont font(u"MS Sans Serif"_s, 8);
    box.SetFont(font);
    box.SetMin(0);
    box.SetMax(255);
    box.SetValue(u"4"_s);
    // Nine setters ran and each reported its property once.
    EXPECT_EQ(changed.count(), 9);
    EXPECT_EQ(changed.at(0).at(0).toString(), u"BackColor"_s);
    EXPECT_EQ(box.BackColor(), 0x00FF8000u);
    EXPECT_EQ(box.ForeColor(), 0x12u);
    EXPECT_TRUE(box.Enabled());
    EXPECT_EQ(box.BackStyle(), 1);
    EXPECT_EQ(box.BorderStyle(), 2);
    EXPECT_EQ(box.Font(), font);
    box.Refresh();

    const QVariantMap bag = box.WriteProperties();
    // Enabled is among the saved keys after being set to true, so true counts as different from
    // the default.
    EXPECT_EQ(bag.keys(),
        (QStringList { u"BackColor"_s, u"BackStyle"_s, u"BorderStyle"_s, u"Enabled"_s, u"Font"_s,
            u"ForeColor"_s, u"Max"_s, u"Min"_s, u"Value"_s }));
    TarvexNumberBox copy(&host);
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.WriteProperties(), bag);
    EXPECT_EQ(copy.Value(), u"4"_s);
    // The bag has no entry for the bar; its position follows from the restored Value.
    EXPECT_EQ(copy.spinPosition(), 4);

    TarvexNumberBox fresh(&host);
    fresh.SetMin(0);
    // 0 is saved for Min because the default is 32767; the untouched properties stay out.
    EXPECT_EQ(fresh.WriteProperties(), (QVariantMap { { u"Min"_s, 0 } }));
}

} // namespace
