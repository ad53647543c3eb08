// The server address book held for the whole run.
#include "launcher/addressbook/AddressBook.h"

// Keeps the entries in one list and checks indexes and the size limit before touching it, so a
// refused change leaves both the list and the modified flag as they were.
AddressEntry AddressBook::entry(int index) const
{
    if (index < 0 || index >= entries_.size()) return AddressEntry();
    return entries_.at(index);
}

bool AddressBook::add(const AddressEntry &e)
{
    if (isFull()) return false;
    entries_.append(e);
    modified_ = true;
    return true;
}

bool AddressBook::replace(int index, const AddressEntry &e)
{
    if (index < 0 || index >= entries_.size()) return false;
    entries_[index] = e;
    modified_ = true;
    return true;
}

bool AddressBook::remove(int index)
{
    if (index < 0 || index >= entries_.size()) return false;
    entries_.removeAt(index);
    modified_ = true;
    return true;
}

void AddressBook::setLoaded(const QList<AddressEntry> &entries)
{
    // mid() takes at most 127 entries, so a longer list loses its tail.
    entries_ = entries.mid(0, kMaxEntries);
    loaded_ = true;
    modified_ = false;
}
