// The per-user settings store: (application, section, key) -> text.
#pragma once

#include <QList>
#include <QString>

namespace platform {

// Applications nest with "\" ("Tarvex\Addin\Redemption") and lie under their
// parent, so deleting "Tarvex" removes the nested entry too. Sections nest with
// "\" as well. On Linux each application is one INI file under
// $XDG_CONFIG_HOME (read afresh on every call so tests can move it), e.g.
// Tarvex/Tarvex.ini, Tarvex/Addin/Redemption.ini.
//
// Every read and write takes the file through one check first: a regular file
// (or a link to one; a FIFO or a device is never opened), at most
// kMaxReadBytes, its lines checked one by one (IniLines.h) so that a stray
// quote is a bad value of its own line. QSettings then reads a private copy,
// never the file itself, and a write goes back through saveFile.
class SettingsStore {
public:
    // Why a write did not happen: the settings file and the reason in words
    // ("Permission denied", "Is a directory", "No space left on device").
    struct Failure {
        QString file;
        QString reason;
    };

    // defaultValue also when the file cannot be read (see readable).
    static QString get(const QString &app, const QString &section, const QString &key,
        const QString &defaultValue = QString());
    // As get, but a value typed by hand without quotes reads as a list where it holds
    // commas (its pieces trimmed); that list comes back joined with separator, where
    // get joins it with ", ". A value stored by set reads back as it was written.
    static QString getJoined(const QString &app, const QString &section, const QString &key,
        const QString &separator, const QString &defaultValue = QString());
    // False when the store could not be written; nothing already stored is lost,
    // and failure, when given, says why.
    static bool set(const QString &app, const QString &section, const QString &key, const QString &value,
        Failure *failure = nullptr);
    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    // Many values with one write of the file (each write waits for the disk):
    // all are stored, or none and false.
    static bool setAll(const QString &app, const QList<Entry> &entries, Failure *failure = nullptr);
    static bool remove(
        const QString &app, const QString &section, const QString &key, Failure *failure = nullptr);
    static bool contains(const QString &app, const QString &section, const QString &key);
    // False when the application's file exists but cannot be read as settings
    // (no right to read it, a folder or a FIFO in its place, not settings at
    // all): what it holds is unknown, so a save must not write over it.
    // A missing file is readable (there is nothing to lose).
    static bool readable(const QString &app, Failure *failure = nullptr);

    // The application's file has lines that hold no setting, which a save
    // leaves out: the file as it was is kept beside it, in file + ".damaged-"
    // + the date, once (a copy of the same bytes that is there already counts).
    enum class Damage {
        None, // nothing a save would lose
        KeptNow, // the copy was made now: the user should hear of it
        KeptBefore, // an earlier run made it
        NotKept, // it could not be made (failure says why): the file must not be saved over
    };
    struct Kept {
        QString file;
        QString copy;
        QList<int> lines; // the lines a save leaves out, counted from 1
    };
    // Before the first save. Every write makes the copy too, should no one have asked.
    static Damage keepDamaged(const QString &app, Kept *kept = nullptr, Failure *failure = nullptr);
    // Deletes the whole application entry with everything nested under it.
    static bool deleteApp(const QString &app);
    // The file that holds an application's entry (Linux), for tests and messages.
    static QString filePath(const QString &app);
};

} // namespace platform
