// Reading the number a box's text starts with, and writing numbers in their shortest form.
#pragma once

#include <QString>
#include <optional>

// The number at the start of text (leading blanks and tabs skipped), or none
// when the text does not start with one.
std::optional<double> LeadingNumber(const QString &text);
// Shortest decimal form; a whole number has no decimal point, and -0 is "0".
QString ShortestNumberText(double value);
// The text form of the text's leading number; "0" when there is none.
QString NormalisedNumberText(const QString &text);
// A plain decimal still being typed that normalising would cut short ("-", "2.",
// "2.50", "-0"), so a user can type signs and fractions key by key.
bool NumberBeingTyped(const QString &text);
// Rounds halves to the even neighbour, as the classic integer conversion does.
double RoundHalfEven(double value);
