// Finding the mod folders beside "base", and the test of a typed mod name.
#pragma once

#include <QString>
#include <QStringList>
#include <future>

// True when the folder holds a "game*.dll", a "*.pak" or an entry "maps".
bool IsModFolder(const QString &folder);
// The mod folders of the game folder (the current folder), in listing order;
// "base" in any case is never among them.
QStringList FindModFolders();

// FindModFolders on a thread of its own, started at construction: start-up lists
// the mod folders while the mod control and the settings load. take() waits for
// the list; it lists again itself when the current folder has changed meanwhile.
class ModFolderScan {
public:
    ModFolderScan();
    ~ModFolderScan();
    ModFolderScan(const ModFolderScan &) = delete;
    ModFolderScan &operator=(const ModFolderScan &) = delete;
    QStringList take();

private:
    QString folder_;
    std::future<QStringList> found_;
};

// The test made when the user leaves the mod box (the text already trimmed):
// an empty name or an existing plain folder passes; anything else gets the
// "Directory Not Found!" message and false.
bool CheckModName(const QString &name);
