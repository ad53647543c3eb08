// Folder procedures of the launcher that need the main window's mod box.
#include "launcher/shell/LauncherShared.h"

#include "launcher/shell/frmMain.h"
#include "shared/FileProcs.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

// Answers which mod folder is in use, from the main window's mod box, and looks for files there
// before falling back to "base"; a separate check keeps mod names to one plain folder.
QString CurrentGameDir()
{
    frmMain *main = MainForm();
    if (!main)
        return u"base"_s;
    auto *mod = main->findChild<QComboBox *>(u"cboMODName"_s);
    if (!mod || mod->currentText().isEmpty())
        return u"base"_s;
    return mod->currentText();
}

// A missing backslash is added, so "maps" and "maps\" both give "base\maps\". The mod's copy of a
// file wins over one in "base".
QString GetFileDir(const QString &file, const QString &subfolder)
{
    QString sub = subfolder;
    if (!sub.endsWith(QLatin1Char('\\')))
        sub += QLatin1Char('\\');
    const QString modDir = CurrentGameDir() + u"\\"_s + sub;
    if (FileExists(modDir + file))
        return modDir;
    const QString baseDir = u"base\\"_s + sub;
    if (FileExists(baseDir + file))
        return baseDir;
    return QString();
}

bool IsSafeModName(const QString &name)
{
    if (name.isEmpty() || name == u"."_s || name == u".."_s)
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':'))
            return false;
    }
    return true;
}
