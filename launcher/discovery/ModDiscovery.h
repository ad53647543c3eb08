// Finding the mod folders beside "base", and the test of a typed mod name.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <thread>

// True when the folder holds a "game*.dll", a "*.pak" or an entry "maps".
bool IsModFolder(const QString &folder);
// The mod folders of the game folder (the current folder), in listing order;
// "base" in any case is never among them.
QStringList FindModFolders();

// FindModFolders started at construction on a thread of its own: start-up lists
// the mod folders while the mod control and the settings load. take() looks at
// the folders the thread has not reached yet itself (so it never waits for a
// thread that is slow to start) and returns the list; it lists again when the
// current folder has changed meanwhile.
class ModFolderScan {
public:
    ModFolderScan();
    ~ModFolderScan();
    ModFolderScan(const ModFolderScan &) = delete;
    ModFolderScan &operator=(const ModFolderScan &) = delete;
    QStringList take();

    struct Work;

private:
    QString folder_;
    std::shared_ptr<Work> work_;
    std::thread helper_;
};

// The test made when the user leaves the mod box (the text already trimmed):
// an empty name or an existing plain folder passes; anything else gets the
// "Directory Not Found!" message and false.
bool CheckModName(const QString &name);
