// What the map tests share: a game folder made current, a stand-in for the main
// window, the debug log of one test, a folder nobody may change, a recording editor.
#include "tests/launcher/maps/MapsTestSupport.h"

#include "launcher/maps/MapFiles.h"
#include "platform/SettingsStore.h"
#include "shared/DebugLog.h"
#include "tests/support/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace mapstest {

// Gives the map tests real files and processes to work on in place of fakes: a temporary folder
// made current, the log read back from disk, a folder that refuses changes and an editor that
// records its arguments. MapsShell ties into this by rebuilding its list from the folders through
// LooseMapsOf, which uses relative paths and so needs a GameFolder to be current.
QStringList LooseMapsOf(const QString &gameDir)
{
    QStringList maps;
    const QStringList dirs = gameDir.compare(u"base"_s, Qt::CaseInsensitive) == 0
        ? QStringList { u"base"_s }
        : QStringList { gameDir, u"base"_s };
    for (const QString &dir : dirs) {
        // Cuts the four characters of the extension: "DM3.BSP" gives "DM3".
        for (const QString &file : FilesIn(dir + u"\\maps"_s, u"*.bsp"_s))
            maps.append(file.chopped(4));
    }
    // Stable, so a map found in both folders is listed twice with the mod's entry first.
    std::stable_sort(maps.begin(), maps.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return maps;
}

MapsShell::MapsShell()
{
    // Both callbacks hold this, so the object must stay where it was built.
    onRefresh = [this] { textAtRefresh.append(current.mapName); };
    rebuild = [this] { return LooseMapsOf(current.gameDir()); };
}

GameFolder::GameFolder()
    : cwd_(dir_.path())
{
}

void GameFolder::write(const QString &rel, const QByteArray &bytes) const
{
    const QString file = at(rel);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(file);
    f.write(bytes);
}

void GameFolder::mkdir(const QString &rel) const
{
    ASSERT_TRUE(QDir().mkpath(at(rel)));
}

QStringList GameFolder::entries(const QString &rel) const
{
    QStringList names;
    const QFileInfoList infos
        = QDir(at(rel)).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : infos)
        names.append(info.isDir() ? info.fileName() + u"/"_s : info.fileName());
    return names;
}

QByteArray GameFolder::read(const QString &rel) const
{
    QFile f(at(rel));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

DebugLogCapture::DebugLogCapture() = default;

QStringList DebugLogCapture::lines() const
{
    QFile f(DebugLogPath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromLatin1(f.readAll());
    // Without this, the line end after the last entry would add an empty line to the list.
    if (text.endsWith(u"\r\n"_s)) text.chop(2);
    return text.isEmpty() ? QStringList() : text.split(u"\r\n"_s);
}

namespace {
bool chattr(const QString &flag, const QString &path)
{
    QProcess p;
    p.start(u"chattr"_s, { flag, path });
    // False as well when the program is missing or takes over five seconds.
    return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

// Mode bits come first; if a file can still be made, as for root, the immutable flag is tried and
// the folder probed again.
FrozenFolder::FrozenFolder(const QString &path)
    : path_(path)
{
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    if (!probeWritable()) {
        active_ = true;
        return;
    }
    immutable_ = chattr(u"+i"_s, path_);
    active_ = immutable_ && !probeWritable();
}

FrozenFolder::~FrozenFolder()
{
    // The flag has to go first, because the mode of an immutable folder cannot be changed.
    if (immutable_) chattr(u"-i"_s, path_);
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool FrozenFolder::probeWritable() const
{
    QFile probe(path_ + u"/.probe"_s);
    if (!probe.open(QIODevice::WriteOnly)) return false;
    probe.close();
    probe.remove();
    return true;
}

RecordingEditor::RecordingEditor()
{
    const QString folder = dir_.path() + u"/my editor"_s;
    QDir().mkpath(folder);
    program_ = folder + u"/edit script"_s;
    record_ = dir_.path() + u"/record.txt"_s;
    QFile f(program_);
    if (f.open(QIODevice::WriteOnly)) {
        // Writes to a ".part" file and renames it when finished, so the record only appears once
        // it is complete. The paths are quoted for their blanks.
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + QFile::encodeName(record_)
            + ".part\"\nmv \"" + QFile::encodeName(record_) + ".part\" \"" + QFile::encodeName(record_)
            + "\"\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

QStringList RecordingEditor::waitForArguments() const
{
    // The editor runs on its own, so its record may come later than the call that started it.
    testsupport::waitUntil([this] { return QFileInfo::exists(record_); }, 10000);
    QFile f(record_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(f.readAll());
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text.split(QLatin1Char('\n'));
}

QStringList MessageTexts(const testsupport::FakeDialogs &dialogs)
{
    QStringList texts;
    for (const auto &call : dialogs.messages())
        texts.append(call.text);
    return texts;
}

QString StoredMapListText()
{
    return platform::SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"MapList"_s, u"<none>"_s);
}

} // namespace mapstest
