// Names from outside that are joined to the game folder.
#include "shared/FolderNames.h"

#include "shared/FileProcs.h"
#include "shared/TextFunctions.h"

using namespace Qt::StringLiterals;

QString GameDirFor(const QString &modText)
{
    return modText.isEmpty() ? u"base"_s : modText;
}

bool IsPlainFolderName(const QString &name)
{
    if (name.trimmed().isEmpty() || name == u"."_s || name == u".."_s || name.contains(QChar(u'\0')))
        return false;
    // ValidFileName refuses separators, the drive colon, wildcards and the
    // characters that would split or quote a game command ("" and ";").
    return ValidFileName(name);
}

QString GetFileDir(const QString &file, const QString &subfolder, const QString &gameDir)
{
    QString sub = subfolder;
    if (!sub.endsWith(QLatin1Char('\\')))
        sub += QLatin1Char('\\');
    const QString modDir = gameDir + u"\\"_s + sub;
    if (FileExists(modDir + file))
        return modDir;
    const QString baseDir = u"base\\"_s + sub;
    if (FileExists(baseDir + file))
        return baseDir;
    return QString();
}
