// Names from outside that are joined to the game folder.
#include "shared/FolderNames.h"

using namespace Qt::StringLiterals;

QString GameDirFor(const QString &modText)
{
    return modText.isEmpty() ? u"base"_s : modText;
}

bool IsPlainFolderName(const QString &name)
{
    if (name.trimmed().isEmpty() || name == u"."_s || name == u".."_s)
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':') || c == QLatin1Char('*')
            || c == QLatin1Char('?') || c == QChar(u'\0'))
            return false;
    }
    return true;
}
