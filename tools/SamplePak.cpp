// Builds the bytes of a game archive ("pak0.sin") from a list of stored names.
#include "tools/SamplePak.h"

namespace sample {

namespace {

// Lays out an archive in one growing buffer: a 12-byte header, the members' data back to back,
// then a directory of fixed-size entries. BuildPakWithNames makes up the data and leaves the
// layout to BuildPak, which notes each offset as it appends. Integers are stored low byte first,
// whatever the host's order.
void putInt32(QByteArray &out, qint64 at, qint32 value)
{
    const auto v = static_cast<quint32>(value);
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void appendInt32(QByteArray &out, qint32 value)
{
    const qint64 at = out.size();
    out.append(4, '\0');
    putInt32(out, at, value);
}

} // namespace

int PakEntrySize(PakVariant variant)
{
    return variant == PakVariant::Spak ? 128 : 64;
}

int PakNameSize(PakVariant variant)
{
    return PakEntrySize(variant) - 8;
}

QByteArray BuildPak(PakVariant variant, const QList<PakMember> &members)
{
    QByteArray out(variant == PakVariant::Spak ? "SPAK" : "PACK");
    // Holds bytes 4 to 11 for the directory's offset and length, filled in last.
    out.append(8, '\0');
    QList<qint32> offsets;
    for (const PakMember &m : members) {
        offsets.append(static_cast<qint32>(out.size()));
        out.append(m.data);
    }
    const auto dirOffset = static_cast<qint32>(out.size());
    const int nameSize = PakNameSize(variant);
    for (qsizetype i = 0; i < members.size(); ++i) {
        QByteArray name = members[i].name.left(nameSize);
        // Zeros keep entries equally long; a name that fills the field has no terminator.
        name.append(nameSize - name.size(), '\0');
        out.append(name);
        appendInt32(out, offsets[i]);
        appendInt32(out, static_cast<qint32>(members[i].data.size()));
    }
    putInt32(out, 4, dirOffset);
    // Counted in bytes, not entries: two Pack members give 128.
    putInt32(out, 8, static_cast<qint32>(out.size() - dirOffset));
    return out;
}

QByteArray BuildPakWithNames(PakVariant variant, const QList<QByteArray> &names)
{
    QList<PakMember> members;
    members.reserve(names.size());
    for (const QByteArray &n : names)
        members.append({ n, "data:" + n });
    return BuildPak(variant, members);
}

} // namespace sample
