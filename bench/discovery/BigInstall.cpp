// Generates a large game folder for timing discovery: many archives, loose maps and folders.
#include "bench/discovery/BigInstall.h"

#include "tools/SamplePak.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Builds a folder tree whose size is set by BigInstallShape: two full game folders with loose maps
// and archives, then many small folders, half of them marked as mods. File contents are tiny,
// because the number of names is what makes the listings long. Folders are created before files
// are written into them, since writeFile makes no folders. The first failure ends the work with
// false and leaves what was already written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// With the default shape each archive has 5000 entries, 1000 of them maps, so ten archives give
// 10000 packed maps beside 3000 loose ones. The archive number is part of each entry name, which
// keeps names distinct between archives. mapEvery is a divisor and must not be 0 when there are
// entries.
bool makeGameFolder(const QDir &root, const QString &name, const BigInstallShape &shape)
{
    if (!root.mkpath(name + u"/maps"_s)) return false;
    const QString folder = root.filePath(name);
    for (int i = 0; i < shape.looseMaps; ++i) {
        if (!writeFile(folder + u"/maps/loose"_s + QString::number(i) + u".bsp"_s, "IBSP")) return false;
    }
    for (int a = 0; a < shape.archivesPerFolder; ++a) {
        QList<sample::PakMember> members;
        members.reserve(shape.entriesPerArchive);
        for (int e = 0; e < shape.entriesPerArchive; ++e) {
            const QByteArray id = QByteArray::number(a) + '_' + QByteArray::number(e);
            const QByteArray entryName = e % shape.mapEvery == 0
                ? QByteArray("maps/pak" + id + ".bsp")
                : QByteArray("textures/set" + id + "/wall.swl");
            members.append({ entryName, "x" });
        }
        const QString pak = folder + u"/pak"_s + QString::number(a) + u".sin"_s;
        if (!writeFile(pak, sample::BuildPak(sample::PakVariant::Spak, members))) return false;
    }
    return true;
}

} // namespace

bool MakeBigInstall(const QString &dir, const BigInstallShape &shape)
{
    const QDir root(dir);
    if (!makeGameFolder(root, u"base"_s, shape) || !makeGameFolder(root, u"BigMod"_s, shape)) return false;
    for (int i = 0; i < shape.otherFolders; ++i) {
        const QString name = u"folder"_s + QString::number(i);
        if (!root.mkpath(name)) return false;
        const QString folder = root.filePath(name);
        // Mods marked each of the three ways; the others hold only text.
        bool ok = writeFile(folder + u"/readme.txt"_s, "text") && writeFile(folder + u"/notes.txt"_s, "text");
        if (i % 2 == 0) {
            // Even folders take turns: 0 gets the library, 2 the archive, 4 the maps folder, and 6
            // the library again. The default 300 folders give 50 of each kind.
            switch ((i / 2) % 3) {
            case 0:
                ok = ok && writeFile(folder + u"/gamex86.dll"_s, "MZ");
                break;
            case 1:
                ok = ok && writeFile(folder + u"/pak0.pak"_s, "PACK");
                break;
            default:
                ok = ok && root.mkpath(name + u"/maps"_s);
                break;
            }
        }
        if (!ok) return false;
    }
    return true;
}
