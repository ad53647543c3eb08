// Readable, stable names for the rows of a parameterised test, made of a text.
#pragma once

#include <QString>
#include <initializer_list>
#include <string>

namespace testsupport {

// Letters and digits stand as they are; every other character is a word between
// underscores ("a b" is "a_blank_b", "../x" "_dot__dot__slash_x"), so two texts
// never share a name. The empty text is "_empty_".
std::string CaseName(const QString &text);
std::string CaseName(const char16_t *text);
// Several texts of one row, each named as above, joined by "__".
std::string CaseName(std::initializer_list<QString> texts);

} // namespace testsupport
