// Generates a small folder shaped like a SiN installation, for trying Tarvex and for tests.
#include "tools/SampleInstall.h"

#include "tools/SamplePak.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

using namespace Qt::StringLiterals;
using sample::PakVariant;

namespace {

// Lines joined with CR LF, as the game's own text files are.
QByteArray crlf(std::initializer_list<const char *> lines)
{
    QByteArray out;
    for (const char *l : lines) {
        out.append(l);
        out.append("\r\n");
    }
    return out;
}

// The stand-in for the game: it records each argument it was started with, one
// per line, then "--", in launches.log beside itself.
const char kGameScript[] = "#!/bin/sh\n"
                           "# Stand-in for SiN.exe: records the arguments it was started with.\n"
                           "log=\"$(dirname \"$0\")/launches.log\"\n"
                           "{\n"
                           "  for arg in \"$@\"; do\n"
                           "    printf '%s\\n' \"$arg\"\n"
                           "  done\n"
                           "  printf '%s\\n' '--'\n"
                           "} >> \"$log\"\n";

// The head of a demo as the launcher reads it: a block length, a marker byte 1 and
// one byte after it, then the name of the map it was recorded on up to a carriage
// return, padded past the 128 bytes that are read.
QByteArray demo(const char *map)
{
    QByteArray head("\x7c\0\0\0\x0c\x01\0", 7);
    head.append(map);
    head.append("\r\nsample demo data");
    head.append(QByteArray(200 - head.size(), '\0'));
    return head;
}

struct SampleFile {
    const char *path;
    QByteArray bytes;
};

QList<SampleFile> sampleFiles()
{
    const QByteArray map("IBSP\x26\0\0\0", 8);
    return {
        // Loose maps; one spelled in capitals as a Windows installation may have it.
        { "base/maps/dm1.bsp", map },
        { "base/maps/dm2.bsp", map },
        { "base/maps/DM3.BSP", map },
        { "base/maps/Arena.bsp", map },
        { "base/maps/notes/dm1_note.txt", crlf({ "A note beside the maps, not a map." }) },
        // Map scripts, and a companion file that shares a map's base name.
        { "base/maps/dm1.scr", crlf({ "// map script of dm1", "wait 5" }) },
        { "base/maps/dm2.scr", crlf({ "// map script of dm2" }) },
        { "base/maps/dm1.pts", QByteArray("sample path points") },
        { "base/demos/demo1.dm2", demo("dm1") },
        { "base/demos/arena_run.dm2", demo("Arena") },
        // Cinematics lie in "video".
        { "base/video/intro.cin", QByteArray("sample cinematic") },
        { "base/video/ending.cin", QByteArray("sample cinematic") },
        // Configs in every place the config search looks.
        { "base/custom.cfg", crlf({ "// custom settings", "set name \"Player\"" }) },
        { "base/user.cfg", crlf({ "// user settings", "bind F1 \"say hello\"" }) },
        { "base/autoexec.cfg", crlf({ "// runs at every start", "exec user.cfg" }) },
        { "base/server.cfg", crlf({ "// server settings", "set maxclients 8" }) },
        { "base/default.cfg", crlf({ "// default bindings", "bind w +forward" }) },
        { "base/startup.scr", crlf({ "// a script file", "echo started" }) },
        { "base/configs/keys.cfg", crlf({ "bind a +moveleft" }) },
        { "base/config/mouse.cfg", crlf({ "set sensitivity 3" }) },
        { "base/scripts/rocket.cfg", crlf({ "alias rj \"+jump;+attack\"" }) },
        { "base/macros/taunts.cfg", crlf({ "bind t \"say taunt\"" }) },
        { "base/macro/chat.cfg", crlf({ "bind y messagemode" }) },
        { "docs/readme.txt", crlf({ "SiN sample installation", "Generated for trying Tarvex." }) },
        // A mod found by its game library, with its own archive and configs.
        { "Redemption/gamex86.dll", QByteArray("MZ sample game library") },
        // Bot lines: name, model, skin and accuracy (-1 for the general skill), by tabs.
        { "Redemption/botnames.cfg",
            crlf({ "Elexis\tpl_elexis.def\telexis_base\t-1", "Blade\tpl_blade.def\tstreet_blade\t7",
                "JC\tpl_jc.def\tjc_base2\t-1" }) },
        { "Redemption/autoexec.cfg", crlf({ "// Redemption start", "set b_number 3" }) },
        { "Redemption/configs/arena.cfg", crlf({ "set arena 1" }) },
        // A mod found by its own maps folder.
        { "ctf/maps/ctf1.bsp", map },
        { "ctf/maps/dm1.bsp", map },
        { "ctf/maps/ctf1.scr", crlf({ "// map script of ctf1" }) },
        { "ctf/ctf.cfg", crlf({ "set capturelimit 5" }) },
        // A demo of the same name as one in "base", and one of the mod's own.
        { "ctf/demos/demo1.dm2", demo("ctf1") },
        { "ctf/demos/flagrun.dm2", demo("ctf1") },
        { "ctf/video/ctfintro.cin", QByteArray("sample cinematic") },
        // A folder beside "base" that is no mod.
        { "tools/readme.txt", crlf({ "Map tools, not a mod." }) },
    };
}

struct SampleArchive {
    const char *path;
    PakVariant variant;
    QList<QByteArray> names;
};

QList<SampleArchive> sampleArchives()
{
    return {
        { "base/pak0.sin", PakVariant::Spak,
            { "maps/sinpak1.bsp", "maps/ctf/castle.bsp",
                "maps/sinpak_a_map_whose_stored_name_runs_well_past_fifty_six_bytes.bsp",
                "textures/wall/brick1.swl", "sound/door/open.wav", "maps/sinpak1.txt" } },
        { "base/pak1.sin", PakVariant::Pack,
            { "MAPS/Pakmap2.BSP", "maps/pakmap3.bsp", "textures/metal/plate.swl",
                "sound/weapons/shot.wav" } },
        { "Redemption/pak0.sin", PakVariant::Spak,
            { "maps/redm1.bsp", "maps/redm2.bsp", "textures/red/floor.swl", "sound/red/bot.wav" } },
    };
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error) *error = u"Cannot create the folder of "_s + path;
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        if (error) *error = u"Cannot write "_s + path + u": "_s + f.errorString();
        return false;
    }
    return true;
}

} // namespace

bool MakeSampleInstall(const QString &dir, QString *error)
{
    const QDir root(dir);
    if (!QDir().mkpath(root.absolutePath())) {
        if (error) *error = u"Cannot create "_s + dir;
        return false;
    }
    for (const SampleFile &f : sampleFiles()) {
        if (!writeFile(root.filePath(QString::fromLatin1(f.path)), f.bytes, error)) return false;
    }
    for (const SampleArchive &a : sampleArchives()) {
        if (!writeFile(root.filePath(QString::fromLatin1(a.path)),
                sample::BuildPakWithNames(a.variant, a.names), error))
            return false;
    }
    const QString game = root.filePath(u"SiN.exe"_s);
    if (!writeFile(game, QByteArray(kGameScript), error)) return false;
    const auto exec = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    if (!QFile::setPermissions(game, exec)) {
        if (error) *error = u"Cannot make "_s + game + u" executable"_s;
        return false;
    }
    return true;
}
