// Names from outside that are joined to the game folder.
#include "shared/FolderNames.h"

#include "shared/TextFunctions.h"

using namespace Qt::StringLiterals;

QString GameDirFor(const QString &modText)
{
    return modText.isEmpty() ? u"base"_s : modText;
}

bool IsBaseDir(const QString &dir)
{
    return dir.compare(u"base"_s, Qt::CaseInsensitive) == 0;
}

bool IsPlainFolderName(const QString &name)
{
    if (name.trimmed().isEmpty() || name == u"."_s || name == u".."_s || name.contains(QChar(u'\0')))
        return false;
    // ValidFileName refuses separators, the drive colon, wildcards and the
    // characters that would split or quote a game command ("" and ";").
    return ValidFileName(name);
}
