// A line-by-line check of a settings (INI) file before Qt's reader sees it.
#pragma once

#include <QByteArray>
#include <QList>

namespace platform {

// Qt's INI reader lets a double quote run on to the next line until another
// quote closes it, and a backslash at the end of a line joins the next one: a
// value typed as Frag=" takes every line after it into itself, and a save then
// drops them all. Each line is judged on its own here, as the file's author
// wrote it.
struct IniLineCheck {
    // Lines (counted from 1) that would run on into the next. In sound each of
    // them ends where it stands: its key as written, its value the text after
    // the "=" as it stands (blanks at its ends trimmed), quotes and all.
    QList<int> runOn;
    // Lines that hold no setting: text without "=", or nothing before it. Qt
    // passes over them, so a save leaves them out (and then reports a format error).
    QList<int> unkept;
    // The file as Qt should read it: byte for byte the same but for the lines
    // above (run-on lines rewritten, lines without a setting emptied).
    QByteArray sound;
};

IniLineCheck checkIniLines(const QByteArray &bytes);

} // namespace platform
