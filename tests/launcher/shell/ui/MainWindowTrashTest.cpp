// The main window's "&Delete" on a desktop with a Trash: the map and its companion
// files go there, named in the question, and the map leaves the list.
#include "launcher/shell/ui/frmMain.h"
#include "tests/launcher/shell/ShellFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::Answer;

namespace {

TEST_F(ShellFixture, AltDDeletesTheMapIntoTheTrash)
{
    const QString game = makeGame(u"SiN"_s);
    for (const char *name : { "dm1.bsp", "dm1.pts", "dm2.bsp" }) {
        QFile f(game + u"/base/maps/"_s + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString trash = env.dataHome() + u"/Trash"_s;
    ASSERT_TRUE(QDir().mkpath(trash));
    QDir::setCurrent(game);
    frmMain main;
    main.options().AlwaysSave = 0;
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto *map = main.findChild<QComboBox *>(u"cboMapName"_s);
    map->setFocus();
    QTest::keyClicks(map, u"dm1"_s);
    dialogs.answer(Answer::Yes);
    // A mnemonic presses its button a moment later, as a click would look.
    QTest::keyClick(map, Qt::Key_D, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.calls().isEmpty(); }, 5000));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"Are you sure you want to delete the map \r\n'dm1'?\r\n\r\n"
        u"These files go to the Trash:\r\nbase/maps/dm1.bsp\r\nbase/maps/dm1.pts"_s);
    EXPECT_EQ(QDir(trash + u"/files"_s).entryList(QDir::Files, QDir::Name),
        (QStringList { u"dm1.bsp"_s, u"dm1.pts"_s }));
    EXPECT_EQ(QDir(game + u"/base/maps"_s).entryList(QDir::Files, QDir::Name), QStringList { u"dm2.bsp"_s });
    main.ExitWithoutSaving();
}

} // namespace
