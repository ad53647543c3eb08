// A game folder with configs in every place the config search looks, and a mod
// beside "base" with configs and one without.
#pragma once

#include "tests/launcher/discovery/DiscoveryTestSupport.h"

namespace discoverytest {

inline void makeConfigFolder(GameFolder &game)
{
    using namespace Qt::StringLiterals;
    for (const QString &f :
        { u"base/autoexec.cfg"_s, u"base/custom.cfg"_s, u"base/user.cfg"_s, u"base/a.scr"_s,
            u"base/custom.txt"_s, u"base/configs/k.cfg"_s, u"base/Config/m.cfg"_s, u"base/scripts/s.cfg"_s,
            u"base/MACROS/t.cfg"_s, u"base/macro/u.cfg"_s, u"base/configs/CUSTOM.cfg"_s,
            u"base/configs/x.txt"_s, u"Mod/Custom.CFG"_s, u"Mod/mod.cfg"_s, u"Mod/configs/c.cfg"_s })
        game.file(f);
    game.dir(u"Bare"_s);
}

} // namespace discoverytest
