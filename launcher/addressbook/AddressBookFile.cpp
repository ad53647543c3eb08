// The address book file in the game folder.
#include "launcher/addressbook/AddressBookFile.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "shared/AppInfo.h"
#include "shared/NumberText.h"
#include "shared/RunContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Turns the count line into a number of pairs from 0 to AddressBook::kMaxEntries. A line that
// gives zero, a negative or a non-finite value yields 0, so the caller's loop takes no entries at
// all.
int countFromLine(const QString &line)
{
    const double value = LeadingNumberOrZero(line);
    // The finite test has to come first: every comparison with NaN is false, so NaN would pass
    // both range checks and reach the conversion to int.
    if (!std::isfinite(value) || value <= 0) return 0;
    if (value >= AddressBook::kMaxEntries) return AddressBook::kMaxEntries;
    // In the default rounding mode a half goes to the even neighbour: 0.4 gives 0, 2.5 gives 2 and
    // 126.6 gives 127, so rounding cannot lead past the limit.
    return int(std::nearbyint(value));
}

QString oneLine(QString text)
{
    // The pair CR LF goes first so that it becomes one blank; replaced singly, its two characters
    // would leave two.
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

// The system's own words follow on a line of their own: a full disk is only one cause.
void reportSaveError(const QString &reason, const DebugLog &log)
{
    log.write(u"\t# error saving address book"_s);
    if (!reason.isEmpty()) log.write(u"\t# "_s + reason);
    const QString current = QDir::currentPath();
    platform::dialogs().message(u"Error saving address book data"_s + u"\r\n"_s
            + u"Please check that drive '"_s + current.left(1) + u"' is not full"_s
            + (reason.isEmpty() ? QString() : u"\r\n\r\n"_s + reason),
        u"Error Saving Data"_s, platform::Icon::Error);
}

// Why a file cannot be deleted, in words.
QString whyNotRemoved(const QString &path)
{
    // errno is read straight after the failed unlink, before another call can change it. An empty
    // result means the name is gone.
    return ::unlink(QFile::encodeName(path).constData()) == 0 ? QString()
                                                              : QString::fromLocal8Bit(std::strerror(errno));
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
    // The count must match the pairs that follow, because the reader takes no more pairs than it
    // says. Three entries give " 3 " and six more lines.
    lines.append(u" "_s + QString::number(book.AddressCount()) + u" "_s);
    for (const AddressEntry &e : book.AddressEntries()) {
        lines.append(oneLine(e.Alias));
        lines.append(oneLine(e.Address));
    }
    return lines;
}

QString AddressBookUnreadableText(const QString &file, const QString &reason)
{
    return u"The address book could not be read from:"_s + u"\r\n"_s + file + u"\r\n\r\n"_s + u"Reason: "_s
        + reason + u"\r\n\r\n"_s + app::kTitle
        + u" will not save over this file when it closes, so no entry in it is lost; entries added or "
          u"changed in this run are not kept. Make the file readable again, or move it away to start a new "
          u"book."_s;
}

void LoadAddressBook(AddressBook &book, const DebugLog &log)
{
    const QString path = filePath();
    if (!QFileInfo(path).isFile()) {
        // Counting the empty book as loaded lets SaveAddressBook create the file once an entry has
        // been added.
        book.setLoaded({});
        return;
    }
    log.write(u"loading address book..."_s);
    QString why;
    const std::optional<QStringList> lines = platform::readLines1252(path, &why);
    if (!lines) {
        log.write(u"\t# address book cannot be read, it will not be saved: "_s + why);
        platform::dialogs().message(AddressBookUnreadableText(QFileInfo(path).absoluteFilePath(), why),
            kAddressBookUnreadableTitle, platform::Icon::Error);
        // Leaving without setLoaded is what protects the file: loaded() stays false, and
        // SaveAddressBook then returns before it touches the path.
        return;
    }
    book.setLoaded(AddressEntriesFromLines(*lines));
}

bool SaveAddressBook(AddressBook &book, const RunContext &run)
{
    const DebugLog &log = run.log();
    if (run.has(u"/dontsave"_s)) return true;
    if (!book.loaded() || !book.modified()) return true;
    const QString path = filePath();
    if (book.AddressCount() > 0) {
        log.write(u"saving address book..."_s);
        QString why;
        if (!platform::writeLines1252(path, AddressBookLines(book), platform::FileMode::Shared, &why)) {
            reportSaveError(why, log);
            // The book stays modified on a failure, so a later call tries the save again.
            return false;
        }
    } else if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        // The name goes, never what a link there leads to.
        if (const QString why = whyNotRemoved(path); !why.isEmpty()) {
            reportSaveError(why, log);
            return false;
        }
    }
    // Reached only when the lines were written, the name was deleted, or an empty book had no file
    // to delete.
    book.setSaved();
    return true;
}
