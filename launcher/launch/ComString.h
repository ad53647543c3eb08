// The SiN command line composed from a launch snapshot, and the pieces it is made of.
#pragma once

#include "launcher/launch/LaunchSnapshot.h"

#include <QString>

// The whole line, "SiN.exe" first, blanks collapsed. Writes nothing: the
// window-level ComString (RunSiN.h) writes the server config first.
QString ComString(const LaunchSnapshot &s);

// " +set deathmatch 1 " then, with "Password" ticked, the join config that sets the
// password, then the connect or join-menu part.
QString HowToJoin(const LaunchSnapshot &s);
// The host box text, or the address of the first alias equal to it ignoring
// case, in double quotes.
QString AddressToUse(const LaunchSnapshot &s);
// The same address without the quotes.
QString JoinAddress(const QString &hostName, const QList<AddressAlias> &addressBook);

// "maps\" for ".bsp", "demos\" for ".dm2", "video\" for ".cin", else empty.
QString FileTypeDir(const QString &fileName);

// "base\" + title + "Server.cfg": the file the host line executes.
QString ServerConfigPath(const QString &title);
// "base\" + title + "Join.cfg": the file a join line with a password executes.
QString JoinConfigPath(const QString &title);

// Blanks trimmed at both ends and every run of blanks made one; tabs are not blanks.
QString CollapseBlanks(const QString &text);
