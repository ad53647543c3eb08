// Text tests, cutting and replacing, shared by the launcher and the add-in.
#pragma once

#include <QChar>
#include <QString>

// The pattern test: "*" any run, "?" one character, "#" one digit, "[...]" one
// listed character ("[a-z]" a range, "[!...]" none of them); case-sensitive.
// "[]" matches nothing at all (zero characters); a "[" without its "]" stands
// for itself, and a falling range ("[z-a]") matches no character. Time grows
// with text length times pattern length at worst, never exponentially.
bool Like(const QString &text, const QString &pattern);

// True when text matches "*" + part + "*" (wildcards in part keep their meaning).
bool ContainsText(const QString &text, const QString &part);
// False when the name holds any of \ / : < > | ; ? " *.
bool ValidFileName(const QString &name);
// The main window's copy of the ValidFileName rule (spaces pass).
bool ValidMapName(const QString &name);
// Empty when the text is shorter than n; otherwise without its last n characters.
// Blanks off both ends; tabs and line ends stay.
QString TrimSpaces(const QString &text);
QString DropLastChars(const QString &text, int n);
// Empty when the text is shorter than n; otherwise without its first n characters.
QString DropFirstChars(const QString &text, int n);
// The part after the last backslash.
QString FileNamePart(const QString &path);
// Cuts the leading piece up to and including the delimiter's first character off
// text; without the delimiter the whole text is taken and text becomes empty.
QString TakeToken(QString &text, const QString &delimiter);
// The value after key: quoted (without the quotes) or up to the first space.
QString ValueAfterKey(const QString &key, const QString &text, bool ignoreCase,
    const QString &defaultValue = QString(), QChar quote = QLatin1Char('"'));
// Every occurrence of find (ignoring case) replaced, searching again from the
// start after each replacement, so runs collapse and created occurrences go too.
QString ReplaceText(const QString &text, const QString &find, const QString &replacement);
