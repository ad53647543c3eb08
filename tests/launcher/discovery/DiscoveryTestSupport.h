// Temp game folders and recorders for the discovery tests.
#pragma once

#include "launcher/core/Options.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/TempEnv.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace discoverytest {

// A temp folder made the current (game) folder for the life of the object.
class GameFolder {
public:
    GameFolder();
    QString path() const { return dir_.path(); }
    // rel uses "/"; folders on the way are made.
    void file(const QString &rel, const QByteArray &bytes = QByteArray("x"));
    void dir(const QString &rel);
    QByteArray read(const QString &rel) const;
    bool exists(const QString &rel) const;

private:
    testsupport::TempEnv env_;
    QTemporaryDir dir_;
    std::unique_ptr<testsupport::CurrentDirGuard> cwd_;
};

// The options the discovery procedures read, put back by GlobalsGuard.
Options &opts();

// Answers the shell's "open" on files, so tests see what would be opened.
class OpenRecorder : public QObject {
    Q_OBJECT
public:
    OpenRecorder();
    ~OpenRecorder() override;
    QStringList opened;
public slots:
    void open(const QUrl &url);
};

// Puts the option globals and the edit-config target back.
class GlobalsGuard {
public:
    GlobalsGuard();
    ~GlobalsGuard();

private:
    Options options_;
};

} // namespace discoverytest
