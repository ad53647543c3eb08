// The map picker's rules: a random map, the map box's frame caption and tooltip,
// and what leaving the box does to its text.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class QRandomGenerator;
struct MainState;

// One entry of the map box list, every entry equally likely (a map listed twice is
// twice as likely); empty when the list is empty.
QString RandomMap(const QStringList &mapList);
QString RandomMap(const QStringList &mapList, QRandomGenerator &generator);

// The caption of the frame fraMapName for the map box text: "Demo", "Cin" or "Map".
QString MapFrameCaption(const QString &text);
// The map box tooltip for its text: the demo's map, or the date of the cinematic or
// the loose map file; empty when the file is not found (a map only in an archive).
QString SetMapToolTip(const QString &text, const QString &gameDir);
// A date and time as the system's general date format writes it (the time left out at midnight).
QString GeneralDate(const QDateTime &when);

// Leaving the map box: blanks off both ends of its text. True when the text changed.
bool MapBoxLostFocus(MainState &state);
// Bare names of the map scripts ("*.scr") in a game-relative maps folder.
QStringList MapScriptFiles(const QString &mapsFolder);
