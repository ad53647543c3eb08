// The real launcher binary, started offscreen in the test's own home with the
// dialog watch loaded: every dialog it shows is written down and answered, so a
// run ends by itself, and what it showed, logged and left on disk can be checked.
#pragma once

#include "tests/support/MissingTool.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

// A case that needs a mount this machine refuses (a small tmpfs, a read-only
// bind mount): skipped, but failed under CI, whose runs must cover it.
#define TARVEX_MOUNT_REFUSED(what, err)                                                                      \
    do {                                                                                                     \
        const std::string tarvexWhy_ = std::string("this machine lets no test mount ") + (what) + ": "       \
            + std::string((err).constData());                                                                \
        if (::testsupport::underCI()) FAIL() << tarvexWhy_ << " (CI must be able to run this case)";         \
        GTEST_SKIP() << tarvexWhy_;                                                                          \
    } while (0)

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r"), QStringLiteral("\\r"))
        .replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    *os << '"' << shown.toStdString() << '"';
}

namespace reliability {

// One dialog or event the watch wrote down: kind ("message", "file", "input",
// "dialog", "window", "trigger", "idle"), then its fields.
using WatchRecord = QStringList;

struct LauncherResult {
    bool started = false;
    bool finished = false; // ended within the deadline
    bool crashed = false; // ended by a signal
    int exitCode = -1;
    QByteArray err;
    QList<WatchRecord> records;

    // "message" records as title, a line break and the text as the box shows it
    // (line breaks as LF), in order.
    QStringList messages() const;
    // What a sanitizer or a crash printed, empty when nothing.
    QString sanitizerReport() const;
    // finished, not crashed, no sanitizer report: a readable reason when not.
    QString trouble() const;
};

class LauncherRun {
public:
    LauncherRun();
    ~LauncherRun();
    LauncherRun(const LauncherRun &) = delete;
    LauncherRun &operator=(const LauncherRun &) = delete;

    static QString program();
    // False, with why, when the binary or the watch plug-in is not built.
    static bool available(QString *why);
    // Run as root, before a test drops to another user: the build folder may be out of
    // that user's reach (a checkout in a private folder), so the launcher, the add-in and
    // the dialog watch are copied to a folder it can read, and the child runs those.
    static bool shareWithOtherUsers(QString *why);

    // Message box answers in order ("Yes", "No", ...); the default button after them.
    void setAnswers(const QStringList &answers) { answers_ = answers; }
    // File dialog answers in order; an empty entry cancels.
    void setFiles(const QStringList &files) { files_ = files; }
    // Input box answers in order; none left cancels.
    void setInputs(const QStringList &inputs) { inputs_ = inputs; }
    // Actions (object names) triggered one by one once the main window shows.
    void setTriggers(const QStringList &triggers) { triggers_ = triggers; }
    // The triggers wait for this file to exist.
    void setGate(const QString &file) { gate_ = file; }
    // Extra variables for this run.
    void setVariable(const QString &name, const QString &value) { extra_.insert(name, value); }
    // The folder the launcher starts in.
    void setWorkingDirectory(const QString &dir) { workingDir_ = dir; }

    // Starts the binary, or another program that ends by running it (wrapperArgs
    // with "{launcher}" where the binary goes).
    bool start(const QStringList &args);
    bool startWrapped(const QString &wrapper, const QStringList &wrapperArgs);
    // Waits until the watch wrote a record of kind (and first field, when given).
    bool waitForRecord(const QString &kind, const QString &first = QString(), int ms = 30000);
    qint64 pid() const;
    // The desktop's quit request, as a logout sends it.
    void terminate();
    void kill();
    // Waits for the end (killing the process at the deadline) and collects the result.
    LauncherResult finish(int ms = 30000);
    // start + finish.
    LauncherResult run(const QStringList &args, int ms = 30000);

    QList<WatchRecord> records() const;
    QProcessEnvironment environment() const;

private:
    QString watchLog_;
    QString workingDir_;
    QStringList answers_;
    QStringList files_;
    QStringList inputs_;
    QStringList triggers_;
    QString gate_;
    QProcessEnvironment extra_;
    std::unique_ptr<QProcess> process_;
};

// What a sanitizer or a crash printed in err, empty when nothing. One report
// does not count: Qt's data of one of its own threads (152 bytes, made in Qt
// Core, no frame of ours), left when a thread of Qt's pool is still ending as the
// process checks for leaks after QApplication is gone.
QString sanitizerReport(const QByteArray &err);
// The same report alone, for the record.
bool onlyQtThreadDataLeft(const QByteArray &err);

// A byte string for readable assertion messages.
std::string quoted(const QStringList &lines);

} // namespace reliability
