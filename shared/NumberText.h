// The leading number of a text box, as the launcher and the add-in read it, and
// the shortest text of a number.
#pragma once

#include <QString>
#include <optional>

// How much of the classic reader a caller keeps.
enum class NumberReading {
    // Leading blanks and tabs, then sign, digits, a fraction and an exponent ("E"
    // or "D"); the number ends at the first character that cannot continue it.
    Plain,
    // The classic Val of the launcher's boxes: blanks, tabs and line feeds are
    // skipped anywhere ("1 2" reads 12), and "&H"/"&O" literals are 16- or 32-bit
    // signed ("&HFFFF" reads -1).
    Classic,
};

// The number at the start of text, or none when the text does not start with
// one or its number is too large for a double.
std::optional<double> LeadingNumber(const QString &text, NumberReading reading = NumberReading::Plain);
// The same, 0 when there is none.
double LeadingNumberOrZero(const QString &text, NumberReading reading = NumberReading::Plain);
// True when the text starts with a number too large for a double, which
// LeadingNumber answers with none (a "&H" literal never is).
bool LeadingNumberTooLarge(const QString &text, NumberReading reading = NumberReading::Plain);

// The classic number text: the shortest digits that read back as the same
// number, written out in full from 1E-05 to below 1E+15 ("100000", "0.00001",
// "7.5"), else as "1.5E-07" or "1E+15"; "0" for -0 and for what is no number.
QString ShortestNumberText(double value);
// The shortest text of the text's plain leading number; "0" when there is none.
QString NormalisedNumberText(const QString &text);
// A plain decimal still being typed that normalising would cut short ("-", "2.",
// "2.50", "-0"), so a user can type signs and fractions key by key.
bool NumberBeingTyped(const QString &text);
// Rounds halves to the even neighbour, as the classic integer conversion does.
double RoundHalfEven(double value);
