// Readable, stable names for the rows of a parameterised test, made of a text.
#include "tests/support/CaseName.h"

#include <cstdio>

namespace testsupport {

namespace {

// Builds names from ASCII letters, digits and underscores only, the characters gtest accepts in
// the name of a parameterised test. The text is walked one UTF-16 unit at a time: letters and
// digits are copied, a unit in the table becomes its word, and a null from the table sends the
// rest to a hex form. The other overloads go through the QString one. Words in the table must stay
// distinct, or two texts could get the same name.
const char *wordFor(char16_t c)
{
    switch (c) {
    case u' ':
        return "blank";
    case u'\t':
        return "tab";
    case u'\n':
        return "lf";
    case u'\r':
        return "cr";
    case u'\0':
        return "nul";
    case u'_':
        return "underscore";
    case u'.':
        return "dot";
    case u',':
        return "comma";
    case u'/':
        return "slash";
    case u'\\':
        return "backslash";
    case u':':
        return "colon";
    case u';':
        return "semicolon";
    case u'*':
        return "star";
    case u'?':
        return "query";
    case u'"':
        return "quote";
    case u'\'':
        return "apostrophe";
    case u'|':
        return "bar";
    case u'<':
        return "lt";
    case u'>':
        return "gt";
    case u'-':
        return "minus";
    case u'+':
        return "plus";
    case u'&':
        return "amp";
    case u'#':
        return "hash";
    case u'%':
        return "percent";
    case u'=':
        return "equals";
    case u'(':
        return "lparen";
    case u')':
        return "rparen";
    case u'[':
        return "lbracket";
    case u']':
        return "rbracket";
    case u'{':
        return "lbrace";
    case u'}':
        return "rbrace";
    case u'$':
        return "dollar";
    case u'!':
        return "bang";
    case u'@':
        return "at";
    case u'~':
        return "tilde";
    default:
        return nullptr;
    }
}

} // namespace

std::string CaseName(const QString &text)
{
    if (text.isEmpty()) return "_empty_";
    std::string name;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // Plain ASCII ranges, so an accented letter is not copied: "é" becomes "_u00E9_".
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
            name.push_back(static_cast<char>(c));
        } else if (const char *word = wordFor(c)) {
            name += '_';
            name += word;
            name += '_';
        } else {
            // The longest result, such as "_uFFFF_", is 7 characters and fits. A character beyond
            // U+FFFF arrives as two surrogates and gives two groups.
            char hex[16];
            std::snprintf(hex, sizeof hex, "_u%04X_", static_cast<unsigned>(c));
            name += hex;
        }
    }
    return name;
}

std::string CaseName(const char16_t *text)
{
    // Reads up to the terminating zero, so "nul" can only come from the QString overload.
    return CaseName(QString::fromUtf16(text));
}

std::string CaseName(std::initializer_list<QString> texts)
{
    std::string name;
    for (const QString &text : texts) {
        // Works as a test for "not the first" because even an empty text adds "_empty_": { "a", ""
        // } gives "a___empty_". An empty list gives an empty name.
        if (!name.empty()) name += "__";
        name += CaseName(text);
    }
    return name;
}

} // namespace testsupport
