// The server address book held for the whole run: aliases with their addresses,
// in the order they were added.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

struct AddressEntry {
    QString Alias;
    QString Address;

    friend bool operator==(const AddressEntry &, const AddressEntry &) = default;
};

class AddressBook {
public:
    // The file format has room for this many; the add dialog stops at kMaxEntries.
    static constexpr int kSlots = 129;
    static constexpr int16_t kMaxEntries = 127;

    const QList<AddressEntry> &AddressEntries() const { return entries_; }
    int16_t AddressCount() const { return int16_t(entries_.size()); }
    bool isFull() const { return AddressCount() >= kMaxEntries; }
    // An empty entry for an index outside the book.
    AddressEntry entry(int index) const;

    // False (and nothing changed) when the book is full.
    bool add(const AddressEntry &e);
    // False for an index outside the book.
    bool replace(int index, const AddressEntry &e);
    // Later entries move up one place.
    bool remove(int index);

    // The entries read from the file; the book counts as loaded and unchanged.
    void setLoaded(const QList<AddressEntry> &entries);
    // Only a book loaded in this run is written back at shutdown.
    bool loaded() const { return loaded_; }
    // Changed since it was loaded or last saved.
    bool modified() const { return modified_; }
    void setSaved() { modified_ = false; }

private:
    QList<AddressEntry> entries_;
    bool loaded_ = false;
    bool modified_ = false;
};
