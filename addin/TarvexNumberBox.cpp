// A text box with a spin bar beside it that holds a number between Min and Max.
#include "addin/TarvexNumberBox.h"

#include "shared/NumberText.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Joins a text field and a spin bar so that either one follows the other. Typed text passes
// through textChanged, which tidies it and moves the bar; a move of the bar passes through
// scrolled, which rewrites the text. The limits are enforced when the text loses focus, in
// textLeft. Signal blockers and m_placing keep one half's update from coming back through the
// other. WriteProperties and ReadProperties carry the state in a map that leaves out defaults.
const int16_t kDefaultMin = 32767;
const int16_t kDefaultMax = 0;
} // namespace

TarvexNumberBox::TarvexNumberBox(QWidget *parent)
    : QWidget(parent)
    , txtText(new QLineEdit(u"0"_s, this))
    , vsScroll(new QScrollBar(Qt::Vertical, this))
{
    txtText->setObjectName(u"txtText"_s);
    vsScroll->setObjectName(u"vsScroll"_s);
    vsScroll->setSingleStep(1);
    vsScroll->setPageStep(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(txtText, 1);
    layout->addWidget(vsScroll);
    vsScroll->setFixedHeight(txtText->sizeHint().height());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusProxy(txtText);

    // Range and bar are set up before the signals are connected, so none of this runs the
    // handlers.
    m_font = ambientFont();
    applyRange();
    placeSpin(0.0);
    txtText->installEventFilter(this);
    connect(txtText, &QLineEdit::textChanged, this, &TarvexNumberBox::textChanged);
    connect(vsScroll, &QScrollBar::valueChanged, this, &TarvexNumberBox::scrolled);
}

void TarvexNumberBox::SetBackColor(quint32 colour)
{
    m_backColor = colour;
    emit PropertyChanged(u"BackColor"_s);
}

void TarvexNumberBox::SetForeColor(quint32 colour)
{
    m_foreColor = colour;
    emit PropertyChanged(u"ForeColor"_s);
}

void TarvexNumberBox::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    emit PropertyChanged(u"Enabled"_s);
}

void TarvexNumberBox::SetFont(const QFont &font)
{
    m_font = font;
    emit PropertyChanged(u"Font"_s);
}

void TarvexNumberBox::SetBackStyle(int16_t style)
{
    m_backStyle = style;
    emit PropertyChanged(u"BackStyle"_s);
}

void TarvexNumberBox::SetBorderStyle(int16_t style)
{
    m_borderStyle = style;
    emit PropertyChanged(u"BorderStyle"_s);
}

void TarvexNumberBox::SetMin(int16_t value)
{
    m_min = value;
    applyRange();
    emit PropertyChanged(u"Min"_s);
}

void TarvexNumberBox::SetMax(int16_t value)
{
    m_max = value;
    applyRange();
    emit PropertyChanged(u"Max"_s);
}

QString TarvexNumberBox::Value() const
{
    return txtText->text();
}

// Announces the change; applyValue does the same work silently, for ReadProperties.
void TarvexNumberBox::SetValue(const QString &text)
{
    applyValue(text);
    emit PropertyChanged(u"Value"_s);
}

void TarvexNumberBox::applyValue(const QString &text)
{
    const QString normal = NormalisedNumberText(text);
    {
        // With its signal blocked the text does not reach textChanged, so the bar is placed by
        // hand below.
        const QSignalBlocker quiet(txtText);
        txtText->setText(normal);
    }
    placeSpin(LeadingNumber(normal).value_or(0.0));
}

int TarvexNumberBox::spinPosition() const
{
    // Qt's bar cannot run from a larger top to a smaller bottom, so a box whose
    // Max lies above Min keeps its bar negated.
    return m_max >= m_min ? -vsScroll->value() : vsScroll->value();
}

void TarvexNumberBox::applyRange()
{
    // For Min 0 and Max 255 the bar runs from -255 to 0 and the number 4 sits at -4. The up arrow
    // moves it to -5, which spinPosition reads as 5.
    const int sign = m_max >= m_min ? -1 : 1;
    const int top = sign * m_max;
    const int bottom = sign * m_min;
    // A new range can push the bar to another value; unblocked, scrolled would then overwrite the
    // text and take the focus.
    const QSignalBlocker quiet(vsScroll);
    vsScroll->setRange(std::min(top, bottom), std::max(top, bottom));
}

void TarvexNumberBox::placeSpin(double number)
{
    const double whole = RoundHalfEven(number);
    const int low = std::min<int>(m_min, m_max);
    const int high = std::max<int>(m_min, m_max);
    // A number outside the limits leaves the bar where it is. The cast below therefore only sees
    // values that fit an int.
    if (!(whole >= low && whole <= high)) return;
    const int sign = m_max >= m_min ? -1 : 1;
    // setValue calls scrolled at once. Without this flag, typing "2.5" would place the bar at 2
    // and the text would be replaced by "2".
    m_placing = true;
    vsScroll->setValue(sign * static_cast<int>(whole));
    m_placing = false;
}

void TarvexNumberBox::textChanged()
{
    const QString text = txtText->text();
    // Limits are not applied here, since the first digits of a valid number may still lie below
    // Min.
    if (!NumberBeingTyped(text)) {
        const QString normal = NormalisedNumberText(text);
        if (normal != text) {
            const QSignalBlocker quiet(txtText);
            txtText->setText(normal);
        }
    }
    // The text is read again because it may have just been replaced.
    placeSpin(LeadingNumber(txtText->text()).value_or(0.0));
}

// With limits 0 and 255, "300" becomes "255", "-4" becomes "0", "2.50" becomes "2.5" and a lone
// "-" becomes "0".
void TarvexNumberBox::textLeft()
{
    const double number = LeadingNumber(txtText->text()).value_or(0.0);
    QString text = ShortestNumberText(number);
    if (number > m_max)
        text = QString::number(m_max);
    else if (number < m_min)
        text = QString::number(m_min);
    {
        const QSignalBlocker quiet(txtText);
        txtText->setText(text);
    }
    placeSpin(LeadingNumber(text).value_or(0.0));
}

void TarvexNumberBox::scrolled(int)
{
    if (m_placing) return;
    {
        const QSignalBlocker quiet(txtText);
        txtText->setText(QString::number(spinPosition()));
    }
    // With the focus in the text, leaving the box later runs textLeft.
    txtText->setFocus();
}

bool TarvexNumberBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtText && event->type() == QEvent::FocusOut) textLeft();
    // The event is passed on, so the text field still handles its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

QFont TarvexNumberBox::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

// A property equal to its default is left out, so each default tested here must equal the one
// ReadProperties falls back on.
QVariantMap TarvexNumberBox::WriteProperties() const
{
    QVariantMap bag;
    if (m_backColor != 0) bag.insert(u"BackColor"_s, m_backColor);
    if (m_foreColor != 0) bag.insert(u"ForeColor"_s, m_foreColor);
    if (m_enabled) bag.insert(u"Enabled"_s, m_enabled);
    // A font that matches the surroundings is not stored, and on reading the box takes whatever
    // font its parent then has.
    if (m_font != ambientFont()) bag.insert(u"Font"_s, m_font);
    if (m_backStyle != 0) bag.insert(u"BackStyle"_s, m_backStyle);
    if (m_borderStyle != 0) bag.insert(u"BorderStyle"_s, m_borderStyle);
    if (m_min != kDefaultMin) bag.insert(u"Min"_s, m_min);
    if (m_max != kDefaultMax) bag.insert(u"Max"_s, m_max);
    if (Value() != u"0"_s) bag.insert(u"Value"_s, Value());
    return bag;
}

void TarvexNumberBox::ReadProperties(const QVariantMap &bag)
{
    m_backColor = bag.value(u"BackColor"_s, 0u).toUInt();
    m_foreColor = bag.value(u"ForeColor"_s, 0u).toUInt();
    m_enabled = bag.value(u"Enabled"_s, false).toBool();
    m_font = bag.contains(u"Font"_s) ? bag.value(u"Font"_s).value<QFont>() : ambientFont();
    m_backStyle = static_cast<int16_t>(bag.value(u"BackStyle"_s, 0).toInt());
    m_borderStyle = static_cast<int16_t>(bag.value(u"BorderStyle"_s, 0).toInt());
    m_min = static_cast<int16_t>(bag.value(u"Min"_s, kDefaultMin).toInt());
    m_max = static_cast<int16_t>(bag.value(u"Max"_s, kDefaultMax).toInt());
    // Limits must be in force before the value is applied, or placeSpin would test it against the
    // old ones. The fields are set directly, so reading emits no PropertyChanged.
    applyRange();
    applyValue(bag.value(u"Value"_s, u"0"_s).toString());
}
