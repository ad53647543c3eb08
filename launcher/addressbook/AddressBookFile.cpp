// The address book file in the game folder.
#include "launcher/addressbook/AddressBookFile.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"
#include "shared/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

int countFromLine(const QString &line)
{
    const double value = LeadingNumberOrZero(line);
    if (!std::isfinite(value) || value <= 0) return 0;
    if (value >= AddressBook::kMaxEntries) return AddressBook::kMaxEntries;
    return int(std::nearbyint(value));
}

QString oneLine(QString text)
{
    text.replace(u"\r\n"_s, u" "_s);
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// The file as it is found ignoring case, so a book copied from Windows is read.
QString filePath()
{
    return platform::resolvePath(AddressBookFileName());
}

void reportSaveError()
{
    WriteLog(u"\t# error saving address book"_s);
    const QString current = QDir::currentPath();
    platform::dialogs().message(u"Error saving address book data"_s + u"\r\n"_s
            + u"Please check that drive '"_s + current.left(1) + u"' is not full"_s,
        u"Error Saving Data"_s, platform::Icon::Error);
}

} // namespace

QString AddressBookFileName()
{
    return app::kTitle + u"AddressBook.lst"_s;
}

QList<AddressEntry> AddressEntriesFromLines(const QStringList &lines)
{
    QList<AddressEntry> entries;
    if (lines.isEmpty()) return entries;
    const int count = countFromLine(lines.first());
    for (int i = 0; i < count; ++i) {
        const qsizetype aliasLine = 1 + 2 * qsizetype(i);
        if (aliasLine >= lines.size()) break;
        AddressEntry e;
        e.Alias = lines.at(aliasLine);
        if (aliasLine + 1 < lines.size()) e.Address = lines.at(aliasLine + 1);
        entries.append(e);
    }
    return entries;
}

QStringList AddressBookLines(const AddressBook &book)
{
    QStringList lines;
    lines.append(u" "_s + QString::number(book.AddressCount()) + u" "_s);
    for (const AddressEntry &e : book.AddressEntries()) {
        lines.append(oneLine(e.Alias));
        lines.append(oneLine(e.Address));
    }
    return lines;
}

void LoadAddressBook(AddressBook &book)
{
    const QString path = filePath();
    if (!QFileInfo(path).isFile()) {
        book.setLoaded({});
        return;
    }
    WriteLog(u"loading address book..."_s);
    const std::optional<QStringList> lines = platform::readLines1252(path);
    book.setLoaded(lines ? AddressEntriesFromLines(*lines) : QList<AddressEntry>());
}

bool SaveAddressBook(AddressBook &book)
{
    if (CommandLineHas(u"/dontsave"_s)) return true;
    if (!book.loaded() || !book.modified()) return true;
    const QString path = filePath();
    if (book.AddressCount() > 0) {
        WriteLog(u"saving address book..."_s);
        if (!platform::writeLines1252(path, AddressBookLines(book))) {
            reportSaveError();
            return false;
        }
    } else if (QFileInfo::exists(path) && !QFile::remove(path)) {
        reportSaveError();
        return false;
    }
    book.setSaved();
    return true;
}
