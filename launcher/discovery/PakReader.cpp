// Reads the directory of a game archive ("pak0.sin") and picks out the maps it names.
#include "launcher/discovery/PakReader.h"

#include "platform/RegularFile.h"
#include "platform/TextCodec.h"
#include "shared/DebugLog.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Four bytes of tag, then the directory's offset at byte 4 and its length in bytes at byte 8.
constexpr int kHeaderSize = 12;

// Puts a little-endian number together from its highest byte down, whatever the host's byte order:
// 00 01 00 00 gives 256. FF FF FF FF comes out as -1, which is why PakLayoutFor has to deal with
// negative offsets and lengths. The caller makes sure that four bytes follow at.
qint32 int32At(QByteArrayView bytes, qsizetype at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<quint8>(bytes[at + i]);
    return static_cast<qint32>(v);
}

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only the name is folded, so lowerText must already be lower case. A name too short to hold the
// text at that place is no match.
bool matchesAt(QByteArrayView name, qsizetype at, const char *lowerText, qsizetype length)
{
    if (at + length > name.size()) return false;
    for (qsizetype i = 0; i < length; ++i) {
        if (lowerAscii(name[at + i]) != lowerText[i]) return false;
    }
    return true;
}

// The stored name ends at its first zero byte or fills the whole field.
QByteArrayView nameField(QByteArrayView entry, int nameSize)
{
    // The search covers nameSize bytes whatever the view's length, so entry must be at least that
    // long; forEachMapEntry passes whole entries.
    const void *end = std::memchr(entry.data(), 0, std::size_t(nameSize));
    return end ? entry.first(static_cast<const char *>(end) - entry.data()) : entry.first(nameSize);
}

} // namespace

PakLayout PakLayoutFor(QByteArrayView header, qint64 fileSize)
{
    PakLayout layout;
    if (header.size() < kHeaderSize) {
        layout.offsetValid = false;
        return layout;
    }
    // Any other tag keeps the 64-byte entries; no tag is refused here.
    if (header.first(4) == QByteArrayView("SPAK")) {
        layout.entrySize = 128;
        layout.nameSize = 120;
    }
    layout.offset = int32At(header, 4);
    const qint64 length = int32At(header, 8);
    // A length that is not a multiple of the entry size loses its remainder: 200 bytes of 64-byte
    // entries count as 3. A negative length counts as none.
    layout.entries = length > 0 ? length / layout.entrySize : 0;
    if (layout.offset < 0) {
        layout.offsetValid = false;
        return layout;
    }
    // With a file of 1000 bytes, an offset of 900 and a length of 640, the header promises 10
    // entries but only 100 bytes are left, so 1 is readable. An offset past the end leaves 0. The
    // scanners compare the two counts to tell a directory that is cut off.
    const qint64 inside = fileSize > layout.offset ? fileSize - layout.offset : 0;
    layout.readableEntries = qMin(layout.entries, inside / layout.entrySize);
    // The limit is on what would be read, not on what is promised: a huge count in a small file is
    // still read as far as the file goes.
    if (layout.readableEntries > kMaxPakEntries) {
        layout.tooManyEntries = true;
        layout.readableEntries = 0;
    }
    return layout;
}

bool IsPakMapEntry(QByteArrayView name)
{
    if (!matchesAt(name, 0, "maps", 4)) return false;
    // The ending may follow "maps" directly and need not close the name: "maps/a.bsp.bak" passes
    // here, and is dropped only where the map name is taken from the text.
    for (qsizetype at = 4; at + 4 <= name.size(); ++at) {
        if (matchesAt(name, at, ".bsp", 4)) return true;
    }
    return false;
}

QString PakEntryMapText(QByteArrayView name)
{
    // Five characters go whatever the fifth one is: "maps/ dm1.bsp" becomes "dm1.bsp", and
    // "maps.bsp" becomes "bsp".
    QString text = platform::decode1252(name.toByteArray()).mid(5);
    qsizetype spaces = 0;
    while (spaces < text.size() && text[spaces] == QLatin1Char(' '))
        ++spaces;
    return text.mid(spaces);
}

QString PakMapName(const QString &mapText)
{
    if (!mapText.endsWith(QLatin1String(".bsp"), Qt::CaseInsensitive)) return QString();
    return mapText.chopped(4);
}

namespace {

// Bytes after the last whole entry are ignored, so a piece cut short by a failed read can be
// passed as it is. The name given to take points into directory and must not be kept beyond it.
template <typename Take> void forEachMapEntry(QByteArrayView directory, const PakLayout &layout, Take take)
{
    const qint64 whole = directory.size() / layout.entrySize;
    for (qint64 i = 0; i < whole; ++i) {
        const QByteArrayView name
            = nameField(directory.sliced(i * layout.entrySize, layout.entrySize), layout.nameSize);
        if (IsPakMapEntry(name)) take(name);
    }
}

bool isAscii(QByteArrayView text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// The map text without ".bsp", as ArchiveMaps takes it; straight from the bytes
// when they are ASCII (Windows-1252 and UTF-8 agree on those).
void addMapName(QByteArrayView name, MapNames &names)
{
    // Bytes beyond ASCII differ between the archive's Windows-1252 and the UTF-8 that MapNames
    // holds, so such a name is converted through a QString.
    if (!isAscii(name)) {
        const QString text = PakEntryMapText(name);
        if (text.endsWith(QLatin1String(".bsp"), Qt::CaseInsensitive)) names.append(text.chopped(4));
        return;
    }
    QByteArrayView text = name.sliced(std::min<qsizetype>(5, name.size()));
    while (!text.isEmpty() && text.front() == ' ')
        text = text.sliced(1);
    // The name field ends at its first zero byte: the text holds none.
    if (text.size() >= 4 && matchesAt(text, text.size() - 4, ".bsp", 4))
        names.appendPlain(text.chopped(4), true);
}

} // namespace

void CollectPakMapTexts(QByteArrayView directory, const PakLayout &layout, QStringList &list)
{
    forEachMapEntry(directory, layout, [&list](QByteArrayView name) { list.append(PakEntryMapText(name)); });
}

bool ScanPakBytes(QByteArrayView archive, QStringList &list)
{
    if (archive.size() < kHeaderSize) return false;
    const PakLayout layout = PakLayoutFor(archive.first(kHeaderSize), archive.size());
    if (!layout.offsetValid || layout.tooManyEntries) return false;
    // An offset past the end leaves no readable entries, and slicing there would be out of range.
    if (layout.readableEntries > 0)
        CollectPakMapTexts(
            archive.sliced(layout.offset, layout.readableEntries * layout.entrySize), layout, list);
    return layout.readableEntries == layout.entries;
}

namespace {

// Returns false in every case, so a caller can log the reason and give up in one statement.
bool skipped(const QString &path, const QString &why, const DebugLog &log)
{
    log.write(u"\t# skipping archive "_s + path + u": "_s + why);
    return false;
}

template <typename Collect> bool scanPakFile(const QString &path, const DebugLog &log, Collect collect)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    QFile file;
    QString why;
    if (!platform::openRegularFile(file, path, &why)) return skipped(path, why, log);
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() < kHeaderSize) return skipped(path, u"header too short"_s, log);
    const PakLayout layout = PakLayoutFor(header, file.size());
    if (!layout.offsetValid) return skipped(path, u"directory offset out of range"_s, log);
    if (layout.tooManyEntries)
        return skipped(path, u"directory of "_s + QString::number(layout.entries) + u" entries"_s, log);
    if (layout.readableEntries > 0 && !file.seek(layout.offset))
        return skipped(path, file.errorString(), log);
    QByteArray piece;
    for (qint64 done = 0; done < layout.readableEntries;) {
        // A directory of 2500 entries is read as 1024, 1024 and 452; the last piece shrinks so
        // that no read goes past the readable entries.
        const qint64 count = qMin(kPakEntriesPerRead, layout.readableEntries - done);
        piece.resize(count * layout.entrySize);
        const qint64 got = file.read(piece.data(), piece.size());
        // Handed over before the short read is reported, so the entries that did arrive are kept.
        if (got > 0) collect(QByteArrayView(piece).first(got), layout);
        if (got != piece.size()) return skipped(path, file.errorString(), log);
        done += count;
    }
    if (layout.readableEntries != layout.entries)
        return skipped(path, u"directory runs past the end of the file"_s, log);
    return true;
}

} // namespace

bool ScanPakForMaps(const QString &path, QStringList &list, const DebugLog &log)
{
    return scanPakFile(path, log, [&list](QByteArrayView directory, const PakLayout &layout) {
        CollectPakMapTexts(directory, layout, list);
    });
}

bool ScanPakForMapNames(const QString &path, MapNames &names, const DebugLog &log)
{
    return scanPakFile(path, log, [&names](QByteArrayView directory, const PakLayout &layout) {
        forEachMapEntry(directory, layout, [&names](QByteArrayView name) { addMapName(name, names); });
    });
}
