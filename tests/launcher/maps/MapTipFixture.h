// Demo heads padded to their size, and a game folder of demos, cinematics and
// maps with known dates in a known locale, for the map box's tooltip.
#pragma once

#include "tests/launcher/maps/MapsTestSupport.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace mapstest {

using namespace Qt::StringLiterals;

// Builds the files whose contents and dates the tooltip tests compare with. Short demo heads are
// filled up with zero bytes, while short.dm2 is left unpadded. Dates are fixed and the locale is
// set to US English, so the expected texts do not depend on the machine.
inline QByteArray padded(QByteArray bytes, qsizetype size = 128)
{
    if (bytes.size() < size) bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

class GeneralDateTest : public ::testing::Test {
protected:
    ~GeneralDateTest() override { QLocale::setDefault(saved); }
    // Holds the default locale from before a derived constructor changes it, for the destructor to
    // put back.
    QLocale saved;
};

class ToolTipTest : public GeneralDateTest {
protected:
    ToolTipTest()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The literal is split because 'd' is a hex digit and would be read as part of "\x02".
        // Length: 2 + 3 + 1 = 6.
        const QByteArray head = padded(QByteArray("\x01\x02"
                                                  "dm1\r",
            6));
        game.write(u"base/demos/demo1.dm2"_s, head);
        game.write(u"ctf/demos/demo1.dm2"_s,
            padded(QByteArray("\x01\x02"
                              "ctf1\r",
                7)));
        game.write(u"base/demos/short.dm2"_s, "short");
        stamp(u"base/video/intro.cin"_s, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
        stamp(u"base/movies/old.cin"_s, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
        stamp(u"base/maps/dm1.bsp"_s, QDateTime(QDate(1998, 11, 20), QTime(13, 0, 7)));
        stamp(u"ctf/maps/dm1.bsp"_s, QDateTime(QDate(1999, 1, 2), QTime(9, 8, 7)));
        stamp(u"base/maps/DM3.BSP"_s, QDateTime(QDate(1999, 1, 2), QTime(0, 0)));
    }
    // Writing comes first, since it would reset the time. ASSERT_TRUE needs a void function.
    void stamp(const QString &rel, const QDateTime &when)
    {
        game.write(rel);
        QFile f(game.at(rel));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    GameFolder game;
};

} // namespace mapstest
