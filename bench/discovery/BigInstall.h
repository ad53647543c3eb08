// Generates a large game folder for timing discovery: many archives, loose maps and folders.
#pragma once

#include <QString>

struct BigInstallShape {
    int archivesPerFolder = 10;
    int entriesPerArchive = 5000;
    int mapEvery = 5; // one entry in five is a map
    int looseMaps = 3000;
    int otherFolders = 300; // beside "base"; every second one is a mod
};

// "base" and the mod "BigMod", each with the archives and loose maps of shape,
// and the other folders. False when something could not be written.
bool MakeBigInstall(const QString &dir, const BigInstallShape &shape = {});
