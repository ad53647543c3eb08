// Text tests and cutting procedures shared by the launcher and the add-in.
#include "shared/TextFunctions.h"

using namespace Qt::StringLiterals;

namespace {

bool holdsNameBreaker(const QString &name)
{
    static const QString breakers = u"\\/:<>|;?\"*"_s;
    for (const QChar c : name) {
        if (breakers.contains(c)) return true;
    }
    return false;
}

QString upToFirstSpace(const QString &text)
{
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    return space < 0 ? text : text.left(space);
}

} // namespace

QString TrimSpaces(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

bool ContainsText(const QString &text, const QString &part)
{
    return Like(text, u"*"_s + part + u"*"_s);
}

bool ValidFileName(const QString &name)
{
    return !holdsNameBreaker(name);
}

bool ValidMapName(const QString &name)
{
    return !holdsNameBreaker(name);
}

QString DropLastChars(const QString &text, int n)
{
    if (text.size() < n) return QString();
    if (n <= 0) return text;
    return text.left(text.size() - n);
}

QString DropFirstChars(const QString &text, int n)
{
    if (text.size() < n) return QString();
    // A negative count drops nothing rather than failing.
    if (n <= 0) return text;
    return text.mid(n);
}

QString FileNamePart(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
    return slash < 0 ? path : path.mid(slash + 1);
}

QString TakeToken(QString &text, const QString &delimiter)
{
    // The search is literal while the containment test is a pattern test; a
    // delimiter that only matches as a pattern is treated as absent, so a
    // caller looping until the text is empty always gets there.
    const qsizetype at = ContainsText(text, delimiter) ? text.indexOf(delimiter, 0, Qt::CaseInsensitive) : -1;
    if (at < 0 || (delimiter.isEmpty() && text.isEmpty())) {
        QString whole = text;
        text.clear();
        return whole;
    }
    const QString piece = text.left(at + 1);
    text = text.mid(at + 1);
    return piece;
}

QString ValueAfterKey(
    const QString &key, const QString &text, bool ignoreCase, const QString &defaultValue, QChar quote)
{
    const qsizetype at = text.indexOf(key, 0, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    if (at < 0) return defaultValue;
    const QString rest = TrimSpaces(text.mid(at + key.size()));
    QString value;
    if (rest.startsWith(quote)) {
        const qsizetype closing = rest.indexOf(quote, 1);
        value = closing >= 0 ? rest.mid(1, closing - 1) : upToFirstSpace(rest);
    } else {
        value = upToFirstSpace(rest);
    }
    return TrimSpaces(value);
}
