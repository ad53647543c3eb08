// What the map tests share: a game folder made current, the window double, the
// debug log of one test, a folder nobody may change, a recording editor.
#pragma once

#include "shared/DebugLog.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempEnv.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>

// Readable failures for texts and lists of texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace mapstest {

// The shared window double as the map rules see it: the map box rebuilt from the
// loose maps of the game folders (unless the test gives its own rebuild), and the
// box's text at each rebuild.
class MapsShell : public testsupport::FakeShell {
public:
    MapsShell();
    MapsShell(const MapsShell &) = delete;
    MapsShell &operator=(const MapsShell &) = delete;

    QStringList textAtRefresh;
};

// The loose maps of the selected game folder and of "base", sorted ignoring case.
QStringList LooseMapsOf(const QString &gameDir);

// A temporary game folder, current for the life of the object.
class GameFolder {
public:
    GameFolder();
    QString path() const { return dir_.path(); }
    QString at(const QString &rel) const { return dir_.path() + QLatin1Char('/') + rel; }
    void write(const QString &rel, const QByteArray &bytes = QByteArray("x")) const;
    void mkdir(const QString &rel) const;
    // The names in a folder, sorted (case-sensitively); folders end with "/".
    QStringList entries(const QString &rel) const;
    QByteArray read(const QString &rel) const;

private:
    QTemporaryDir dir_;
    testsupport::CurrentDirGuard cwd_;
};

// The debug log switched on, in a temporary state folder; lines() are what was written.
class DebugLogCapture {
public:
    DebugLogCapture();
    QStringList lines() const;
    // The log to hand to what is tested.
    DebugLog debugLog() const { return DebugLog::On(); }

private:
    testsupport::TempEnv env_;
};

// A folder in which no entry can be made, renamed or removed, for as long as the
// object lives. Root ignores the mode bits, so the folder is also made immutable
// when it can be; active() is false when neither worked.
class FrozenFolder {
public:
    explicit FrozenFolder(const QString &path);
    ~FrozenFolder();
    bool active() const { return active_; }

private:
    bool probeWritable() const;
    QString path_;
    bool immutable_ = false;
    bool active_ = false;
};

// An editor stand-in: a script (in a folder whose name has a blank) that writes
// each argument it gets on a line of its own into record().
class RecordingEditor {
public:
    RecordingEditor();
    QString program() const { return program_; }
    // Waits until the editor has written its record (at most a few seconds).
    QStringList waitForArguments() const;

private:
    QTemporaryDir dir_;
    QString program_;
    QString record_;
};

// The text of each message box asked, in order.
QStringList MessageTexts(const testsupport::FakeDialogs &dialogs);

// The map cycle list as stored, "<none>" when nothing is.
QString StoredMapListText();

} // namespace mapstest
