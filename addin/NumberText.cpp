// Reading the number a box's text starts with, and writing numbers in their shortest form.
#include "addin/NumberText.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

// Converts between box text and numbers without regard to the user's locale. LeadingNumber reads
// the number at the front of a text, ShortestNumberText writes one back, and NormalisedNumberText
// chains the two; NumberBeingTyped picks out half-typed texts that this chain would alter.
std::optional<double> LeadingNumber(const QString &text)
{
    // Sign, digits, a fraction and an exponent ("d" is the classic exponent letter too).
    static const QRegularExpression number(u"^[ \\t]*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eEdD][+-]?\\d+)?)"_s);
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) return std::nullopt;
    QString digits = m.captured(1);
    digits.replace(QLatin1Char('d'), QLatin1Char('e'));
    digits.replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double value = QLocale::c().toDouble(digits, &ok);
    // An overflow such as "1e999" counts as no number.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString ShortestNumberText(double value)
{
    if (value == 0.0) return u"0"_s;
    // Below 1e15 a whole double fits qint64 exactly; larger ones take the general form below.
    if (std::trunc(value) == value && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString NormalisedNumberText(const QString &text)
{
    return ShortestNumberText(LeadingNumber(text).value_or(0.0));
}

bool NumberBeingTyped(const QString &text)
{
    static const QRegularExpression plain(u"^-?\\d*(\\.\\d*)?$"_s);
    if (text.isEmpty() || !plain.match(text).hasMatch()) return false;
    if (text == u"-"_s || text == u"-0"_s || text.endsWith(QLatin1Char('.'))) return true;
    // Zeros at the end of a fraction would be dropped: "2.50" is still being typed, "10" is not.
    return text.contains(QLatin1Char('.')) && text.endsWith(QLatin1Char('0'));
}

double RoundHalfEven(double value)
{
    const double down = std::floor(value);
    const double diff = value - down;
    if (diff > 0.5) return down + 1.0;
    if (diff < 0.5) return down;
    // Exactly half: 2.5 gives 2, 3.5 gives 4, and -2.5 (down is -3) gives -2.
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}
