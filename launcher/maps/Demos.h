// Demo files (".dm2" in "demos"): the list the map popup offers and the map a demo
// was recorded on.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Bare names of the demos of gameDir, then of "base" when gameDir is a mod; a name
// found in both is listed twice, the mod's first.
QStringList DemoFiles(const QString &gameDir);
// The map named in a demo's head (its first 128 bytes); empty when the file cannot
// be read or its head names none. DemoFile is relative to the game folder or absolute.
QString DemoMapName(const QString &DemoFile);
// The same rule on the head itself: the text after the first byte 1 and the one
// byte following it (without a byte 1, after the first byte), up to the first
// carriage return.
QString DemoMapNameFromHead(const QByteArray &head);
