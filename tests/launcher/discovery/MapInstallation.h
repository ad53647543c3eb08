// A game folder with loose maps, archives and a mod, for the map list's readings.
#pragma once

#include "tests/launcher/discovery/DiscoveryTestSupport.h"
#include "tools/SamplePak.h"

namespace discoverytest {

// Writes a base folder, a mod and a mod without maps, mixing entries that count as maps with ones
// that must be skipped. The game folder has to exist already; callers read the lists only after
// this returns.
inline void makeInstallation(GameFolder &game)
{
    using namespace Qt::StringLiterals;
    game.file(u"BASE/Maps/DM1.BSP"_s);
    game.file(u"BASE/Maps/arena.bsp"_s);
    game.file(u"BASE/Maps/dm1.bsp.bsp"_s);
    game.file(u"BASE/Maps/.hidden.bsp"_s);
    game.file(u"BASE/Maps/sub/deep.bsp"_s);
    game.dir(u"BASE/Maps/folder.bsp"_s);
    game.file(u"BASE/Pak0.SIN"_s,
        sample::BuildPakWithNames(
            sample::PakVariant::Spak, { "maps/zeta.bsp", "maps/ctf/castle.bsp", "textures/maps.bsp" }));
    game.file(u"BASE/pak9.sin"_s,
        sample::BuildPakWithNames(sample::PakVariant::Pack, { "MAPS/Beta.BSP", "maps/x.bsp.bak" }));
    // The eleventh archive, past the last one that is read.
    game.file(
        u"BASE/pak10.sin"_s, sample::BuildPakWithNames(sample::PakVariant::Pack, { "maps/eleventh.bsp" }));
    game.file(u"Mymod/maps/dm1.bsp"_s);
    game.file(u"Mymod/maps/Arena.bsp"_s);
    // Holds the same map as the loose Arena.bsp in another case, so the mod offers that name
    // twice.
    game.file(u"Mymod/pak1.sin"_s, sample::BuildPakWithNames(sample::PakVariant::Spak, { "maps/arena.bsp" }));
    game.dir(u"Empty/maps"_s);
}

} // namespace discoverytest
