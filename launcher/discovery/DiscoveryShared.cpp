// Small helpers the discovery procedures share: the selected game folder, names
// from outside, case-insensitive order and filling a combo box in one step.
#include "launcher/discovery/DiscoveryShared.h"

#include "platform/Paths.h"

#include <QComboBox>
#include <QList>
#include <QFile>
#include <QStringListModel>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

QComboBox *MapBox(QWidget *main)
{
    return main ? main->findChild<QComboBox *>(u"cboMapName"_s) : nullptr;
}

QComboBox *ModBox(QWidget *main)
{
    return main ? main->findChild<QComboBox *>(u"cboMODName"_s) : nullptr;
}

QString GameDirOf(QWidget *main)
{
    const QComboBox *box = ModBox(main);
    const QString text = box ? box->currentText() : QString();
    return text.isEmpty() ? u"base"_s : text;
}

bool IsBaseDir(const QString &dir)
{
    return dir.compare(u"base"_s, Qt::CaseInsensitive) == 0;
}

bool IsPlainFolderName(const QString &name)
{
    if (name.isEmpty() || name == u"."_s || name == u".."_s)
        return false;
    // A wildcard would make the name stand for whatever folder it matches.
    for (const QChar c : name) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':') || c == QLatin1Char('*')
            || c == QLatin1Char('?'))
            return false;
    }
    return true;
}

QString GamePath(const QString &dir, const QString &piece)
{
    QString folder = dir;
    while (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    if (!IsPlainFolderName(folder))
        return QString();
    QString rest = piece;
    while (rest.startsWith(QLatin1Char('\\')))
        rest.remove(0, 1);
    return platform::resolvePath(rest.isEmpty() ? folder : folder + QLatin1Char('\\') + rest);
}

QList<FolderEntry> ListFolderEntries(const QString &windowsFolder, const QString &pattern)
{
    namespace fs = std::filesystem;
    const QString folder = windowsFolder.isEmpty() ? u"."_s : platform::resolvePath(windowsFolder);
    QList<FolderEntry> entries;
    std::error_code ec;
    fs::directory_iterator it(fs::path(QFile::encodeName(folder).toStdString()), ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
#ifdef Q_OS_WIN
        const QString name = QString::fromStdWString(it->path().filename().native());
#else
        // A name that is not valid UTF-8 cannot be offered: its text would name no file.
        const QByteArray raw = QByteArray::fromStdString(it->path().filename().native());
        if (!platform::nameRoundTrips(raw))
            continue;
        const QString name = QFile::decodeName(raw);
#endif
        if (!platform::wildcardMatch(pattern, name))
            continue;
        std::error_code kindError;
        FolderEntry entry{name};
        entry.isDir = it->is_directory(kindError);
        entry.isFile = !entry.isDir && it->is_regular_file(kindError);
        entries.append(entry);
    }
    return entries;
}

QStringList ListFolder(const QString &windowsFolder, const QString &pattern, bool wantFiles, bool wantDirs,
                       bool sorted)
{
    QStringList names;
    for (const FolderEntry &e : ListFolderEntries(windowsFolder, pattern)) {
        if ((wantFiles && e.isFile) || (wantDirs && e.isDir))
            names.append(e.name);
    }
    if (sorted) {
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
    }
    return names;
}

QStringList VisibleNames(const QStringList &names)
{
    QStringList out;
    out.reserve(names.size());
    for (const QString &n : names) {
        if (!n.startsWith(QLatin1Char('.')))
            out.append(n);
    }
    return out;
}

void SortIgnoringCase(QStringList &list)
{
    // Folding each name once keeps the sort of tens of thousands of names cheap.
    std::vector<QString> keys;
    keys.reserve(list.size());
    for (const QString &s : list)
        keys.push_back(s.toCaseFolded());
    std::vector<qsizetype> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    QStringList sorted;
    sorted.reserve(list.size());
    for (qsizetype i : order)
        sorted.append(list[i]);
    list.swap(sorted);
}

void FillCombo(QComboBox *box, const QStringList &items, const QString &text)
{
    if (!box)
        return;
    QStringList sorted = items;
    SortIgnoringCase(sorted);
    {
        // The list changes in one step; listeners hear only the final text.
        const QSignalBlocker blocker(box);
        if (auto *model = qobject_cast<QStringListModel *>(box->model())) {
            model->setStringList(sorted);
        } else {
            box->clear();
            box->addItems(sorted);
        }
        box->setCurrentIndex(-1);
    }
    box->setEditText(text);
}

void MergeIntoCombo(QComboBox *box, const QStringList &items)
{
    if (!box)
        return;
    QStringList all;
    all.reserve(box->count() + items.size());
    for (int i = 0; i < box->count(); ++i)
        all.append(box->itemText(i));
    all.append(items);
    FillCombo(box, all, box->currentText());
}

QString MenuCaption(const QString &text)
{
    QString caption = text;
    return caption.replace(QLatin1Char('&'), u"&&"_s);
}
