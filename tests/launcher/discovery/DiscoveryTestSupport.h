// Temp game folders, a small main window stand-in and recorders for the discovery tests.
#pragma once

#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/discovery/ui/ConfigMenus.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/TempEnv.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QPushButton;
class QListWidget;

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

// Makes the mod control from a plug-in offering ControlFactory, owned by parent.
std::function<QObject *(QObject *)> widgetCreator(QWidget *parent);

// A window with the boxes and the button that discovery works on, and what the
// main window does with them around the procedures under test.
class TestWindow : public QWidget {
public:
    TestWindow();
    QComboBox *maps;
    QComboBox *mods;
    QPushButton *editConf;
    QListWidget *list1;
    QListWidget *list2;
    QStringList mapItems() const;
    QStringList modItems() const;
    QString gameDir() const;
    MainState state() const;
    ConfigMenus &menus() { return *menus_; }
    // As the main window leaves the mod box: the check, then the map rebuild when the option is on.
    bool leaveModBox();
    // As the main window finds the edit-config target and captions its button.
    void findConf();

private:
    ConfigMenus *menus_;
};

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

// Puts the option globals, the edit-config target and the launcher's command line back.
class GlobalsGuard {
public:
    GlobalsGuard();
    ~GlobalsGuard();

private:
    Options options_;
    QString editConfig_;
    QString commandLine_;
    bool debug_;
};

} // namespace discoverytest
