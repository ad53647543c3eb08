// The shell's opener answered in the test, temp game folders and the debug log,
// for the command and document tests.
#pragma once

#include "shared/DebugLog.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/TempEnv.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <ostream>

// Readable texts in gtest's output.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace commandstest {

// Answers the shell's "open" on files: the paths it was asked for, in order.
class OpenRecorder : public QObject {
    Q_OBJECT
public:
    OpenRecorder();
    ~OpenRecorder() override;
    QStringList opened;
public slots:
    void open(const QUrl &url);
};

// A temp folder made the current (game) folder, with its own per-user folders.
class GameFolder {
public:
    GameFolder();
    QString path() const { return dir_.path(); }
    // rel uses "/"; folders on the way are made.
    void file(const QString &rel, const QByteArray &bytes = QByteArray("x"));
    void dir(const QString &rel);
    QString absolute(const QString &rel) const;

private:
    testsupport::TempEnv env_;
    QTemporaryDir dir_;
    std::unique_ptr<testsupport::CurrentDirGuard> cwd_;
};

// Debug mode on for the life of the object, the log in a temp folder.
class DebugLogCapture {
public:
    DebugLogCapture();
    QStringList lines() const;
    // The log to hand to what is tested.
    DebugLog debugLog() const { return DebugLog::On(); }

private:
    testsupport::TempEnv env_;
};

} // namespace commandstest
