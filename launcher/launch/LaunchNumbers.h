// The classic leading-number reading of a text box and the shortest text of a number.
#pragma once

#include <QString>

// The number at the start of text as the classic Val reads it: blanks, tabs and
// line feeds are skipped anywhere, "&H"/"&O" prefixes, sign, decimals and an
// exponent ("E" or "D"); 0 when the text does not start with a number.
double LeadingNumber(const QString &text);

// The shortest decimal text that reads back as the same number ("22450", "7.5").
QString ShortestNumberText(double value);
