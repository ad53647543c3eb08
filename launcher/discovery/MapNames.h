// A map list held once and compactly: 260,000 names in a few megabytes, where a
// list of strings takes ten times as much.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The names' text (UTF-8, each ending in a zero byte) in one block, and where
// each name starts, in list order. A name ends at its first zero byte: file and
// archive names hold none.
class MapNames {
public:
    qsizetype size() const { return qsizetype(starts_.size()); }
    bool isEmpty() const { return starts_.empty(); }

    // One name, its text as UTF-8.
    void append(QByteArrayView utf8);
    // The same for a text known to hold no zero byte, and whether it is ASCII
    // (the readers know both from their own pass over the name).
    void appendPlain(QByteArrayView utf8, bool ascii);
    void append(const QString &name);
    void append(const MapNames &other);

    QByteArrayView utf8At(qsizetype i) const;
    QString at(qsizetype i) const;
    void remove(qsizetype i);

    // Ascending ignoring case, equal names in the order they were added: the
    // order SortIgnoringCase gives the same names.
    void sortIgnoringCase();

    QStringList toStringList() const;
    static MapNames fromStringList(const QStringList &names);
    // The memory the names take, in bytes (for the benchmarks).
    qsizetype bytesHeld() const;

private:
    QByteArrayView textAt(uint32_t start) const;

    QByteArray bytes_;
    std::vector<uint32_t> starts_;
    bool allAscii_ = true;
};
