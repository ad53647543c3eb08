// Builds the bytes of a game archive ("pak0.sin") from a list of stored names.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace sample {

// "SPAK" is the game's own variant (128-byte entries, 120-byte names); the
// other variant ("PACK") has 64-byte entries with 56-byte names.
enum class PakVariant { Spak, Pack };

struct PakMember {
    QByteArray name; // stored as given, cut to the variant's name length
    QByteArray data;
};

// Header, then the members' data, then the directory, as the game writes it.
QByteArray BuildPak(PakVariant variant, const QList<PakMember> &members);
// Members whose data is a few bytes derived from the name.
QByteArray BuildPakWithNames(PakVariant variant, const QList<QByteArray> &names);

int PakEntrySize(PakVariant variant);
int PakNameSize(PakVariant variant);

} // namespace sample
