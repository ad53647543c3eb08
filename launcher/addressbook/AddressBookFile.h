// The address book file in the game folder: a count line, then an alias line
// and an address line for each entry (Windows-1252, CR LF).
#pragma once

#include "launcher/addressbook/AddressBook.h"
#include "shared/RunContext.h"

#include <QStringList>

// "TarvexAddressBook.lst", relative to the game folder.
QString AddressBookFileName();

// The entries a file's lines hold. The count line is read as a number ("abc"
// and negative counts give none); a file that ends early gives the pairs it has
// (an alias without its address line keeps an empty address), and no more
// than AddressBook::kMaxEntries are taken whatever the count says.
QList<AddressEntry> AddressEntriesFromLines(const QStringList &lines);
// The lines written for the book; a line break inside a text becomes a blank,
// so that one entry can never shift the pairs after it.
QStringList AddressBookLines(const AddressBook &book);

// Fills the book from the file in the current (game) folder; a missing file
// (or something that is no file) gives an empty book that counts as loaded. A
// file that is there but cannot be read (no right to read it, larger than any
// book) is told at once, naming the file and the reason: the book stays empty
// and does not count as loaded, so it is never saved over.
void LoadAddressBook(AddressBook &book, const DebugLog &log);
// Writes the book, or deletes the file when the book is empty. Does nothing
// under "/dontsave", for a book that was not loaded in this run, and for one
// unchanged since it was loaded or saved (so a file this run could not read
// whole is left as it is). On failure shows "Error Saving Data", with the
// reason, and answers false. run: the switches and the log.
bool SaveAddressBook(AddressBook &book, const RunContext &run);

inline const QString kAddressBookUnreadableTitle = QStringLiteral("Address Book Not Read");
QString AddressBookUnreadableText(const QString &file, const QString &reason);
