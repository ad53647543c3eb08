// The product's own addresses and texts, shown by the about and welcome windows.
#pragma once

#include <QString>

struct ProductInfo {
    // The web site, without "http://". Empty while the product has none: the link
    // then opens the documentation installed with the program.
    QString webSite;
    // Where bug reports go. Empty hides the e-mail link and its label.
    QString eMail;
    // Named in the e-mail link's tooltip.
    QString recipient;
    // The line under the title and version.
    QString notice;
    // The about window's text; lines separated by CR LF.
    QString credits;
};

// Tarvex's own values, the one place to change them.
inline ProductInfo TarvexProductInfo()
{
    ProductInfo info;
    info.recipient = QStringLiteral("the Tarvex developers");
    info.notice = QStringLiteral("A front end for the game SiN");
    info.credits = QStringLiteral("Tarvex\r\n"
                                  "A front end for the game SiN\r\n"
                                  "\r\n"
                                  "Written in C++ with Qt 6,\r\n"
                                  "QtKeychain and libsodium.\r\n"
                                  "\r\n"
                                  "Tarvex is an independent project and is\r\n"
                                  "not connected with the makers of SiN.");
    return info;
}
