// Finding config files: the one the "Edit Config" button opens, and the lists
// of the other configs of a game folder.
#include "launcher/discovery/ConfigDiscovery.h"

#include "launcher/discovery/DiscoveryShared.h"
#include "platform/Paths.h"

using namespace Qt::StringLiterals;

namespace {

// Only the first part of the path is checked, so "base\configs" is judged by "base". A refused
// folder gives an empty list, the same as one without matches.
QStringList filesIn(const QString &folder, const QString &pattern)
{
    QString dir = folder;
    while (dir.endsWith(QLatin1Char('\\')))
        dir.chop(1);
    if (!IsPlainFolderName(dir.section(QLatin1Char('\\'), 0, 0))) return {};
    return VisibleNames(ListFolder(dir, pattern, true, false));
}

struct SearchStep {
    const char16_t *subfolder; // below the searched folder, or empty
    const char16_t *pattern;
    const char16_t *prefix; // of the display name
};

// The row order is the order of the resulting list. A name that fits two rows, as "custom.cfg"
// fits the first and third, is added for each.
constexpr SearchStep kSearch[] = {
    { u"", u"*.cfg", u"" },
    { u"", u"*.scr", u"" },
    { u"", u"custom.*", u"" },
    { u"", u"user.*", u"" },
    { u"configs", u"*.cfg", u"Configs\\" },
    { u"config", u"*.cfg", u"Config\\" },
    { u"scripts", u"*.cfg", u"Scripts\\" },
    { u"macros", u"*.cfg", u"Macros\\" },
    { u"macro", u"*.cfg", u"Macro\\" },
};

} // namespace

QString FindConfName()
{
    const char16_t *order[]
        = { u"custom.cfg", u"user.cfg", u"custom.*", u"user.*", u"autoexec.cfg", u"*.scr", u"*.cfg" };
    // One listing for all seven: the first of each pattern's names is the first
    // name of the sorted listing that matches it.
    const QStringList files = filesIn(u"base"_s, u"*"_s);
    for (const char16_t *piece : order) {
        const QString pattern = QString::fromUtf16(piece);
        for (const QString &file : files) {
            if (platform::wildcardMatch(pattern, file)) return file.toUpper();
        }
    }
    return QString();
}

QStringList ConfigSearch(const QString &folder, const QString &editConfigName)
{
    // Trailing backslashes go first so that the join below adds exactly one: "base\" becomes
    // "base\configs".
    QString base = folder;
    while (base.endsWith(QLatin1Char('\\')))
        base.chop(1);
    QStringList names;
    for (const SearchStep &step : kSearch) {
        const QString sub = QString::fromUtf16(step.subfolder);
        const QString dir = sub.isEmpty() ? base : base + QLatin1Char('\\') + sub;
        for (const QString &file : filesIn(dir, QString::fromUtf16(step.pattern))) {
            // The bare file name is compared before the prefix is added, so a file of that name in
            // a subfolder is left out too.
            if (!editConfigName.isEmpty() && file.compare(editConfigName, Qt::CaseInsensitive) == 0) continue;
            names.append(QString::fromUtf16(step.prefix) + file);
        }
    }
    return names;
}

QString EditConfigCaption(const QString &name)
{
    return name.isEmpty() ? u"Can't Find a CFG File"_s : u"Edit '"_s + MenuCaption(name) + u"'"_s;
}

void FindOtherConfigs(const QString &inDir, const QString &editConfigName, QStringList &putWhere)
{
    putWhere = ConfigSearch(inDir, editConfigName);
}

void AddConfigsToList(
    const QString &path, const QString &editConfigName, QStringList &list1, QStringList &list2)
{
    list1.clear();
    QString dir = path;
    if (!dir.endsWith(QLatin1Char('\\'))) dir += QLatin1Char('\\');
    list2 = ConfigSearch(dir, editConfigName);
}
