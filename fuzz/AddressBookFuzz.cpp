// libFuzzer target: the address book file, read from the game folder as at start-up.
#include "FuzzSupport.h"
#include "launcher/addressbook/AddressBook.h"
#include "launcher/addressbook/AddressBookFile.h"
#include "platform/TextFile.h"

// Feeds arbitrary bytes through the address book as a file on disk and aborts on the first broken
// rule. The input is written to the scratch folder, loaded into a fresh book, then compared with a
// direct parse of the same lines. A book with entries is also saved over that file and loaded into
// a second book, which must hold equal entries.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static, so the folder changes once per process; it must precede any use of the book's file
    // name.
    static const bool inGame = QDir::setCurrent(fuzz::scratchDir());
    if (!inGame) fuzz::finding("no scratch folder");
    const QByteArray bytes = fuzz::bytesOf(data, size);
    if (!fuzz::writeFile(AddressBookFileName(), bytes)) return 0;

    AddressBook book;
    LoadAddressBook(book, DebugLog());
    if (!book.loaded() || book.modified()) fuzz::finding("a read book is not loaded and unchanged");
    const QList<AddressEntry> &entries = book.AddressEntries();
    if (entries.size() > AddressBook::kMaxEntries) fuzz::finding("more entries than the book holds");

    // The entries are the file's lines in pairs after the count line.
    const QStringList lines = platform::readLines1252(AddressBookFileName()).value_or(QStringList());
    if (entries != AddressEntriesFromLines(lines)) fuzz::finding("the file and its lines read differently");
    if (entries.size() > lines.size() / 2 + 1) fuzz::finding("more entries than the file has lines");
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].Alias != lines.value(1 + 2 * i) || entries[i].Address != lines.value(2 + 2 * i))
            fuzz::finding("an entry is not its two lines");
    }

    // Written back, the book reads the same.
    if (!entries.isEmpty()) {
        if (!platform::writeLines1252(AddressBookFileName(), AddressBookLines(book)))
            fuzz::finding("the book could not be written");
        AddressBook reread;
        LoadAddressBook(reread, DebugLog());
        if (reread.AddressEntries() != entries) fuzz::finding("a written book reads back different");
    }
    return 0;
}
