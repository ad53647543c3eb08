// The map cycle list as a user edits it from the real window: the ">" menu's
// entry opens the editor over the window with the window's own map list, and OK
// stores what was added.
#include "launcher/maps/MapCycle.h"
#include "launcher/maps/ui/frmMapList.h"
#include "tests/journeys/JourneyWindow.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using journey::JourneyWindow;
using J = JourneyWindow;

namespace {

// Takes the map cycle editor through one full edit: a list stored before the start seeds it, the
// arrow button's menu opens it, one offered map is added, and OK must store both maps in order.
// This helper reads a list widget's texts from the top row down and gives an empty list for a null
// widget.
QStringList Items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; list && i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

TEST(MapCycleJourney, TheMapMenuOpensTheEditorOnTheWindowsMapsAndOKStoresTheAddedMap)
{
    J j;
    // Stored before start(), so that the cycle already holds dm1 when the window first reads its
    // settings.
    J::setSetting(u"Settings"_s, u"MapList"_s, u"dm1"_s);
    j.start();
    auto *arrow = j.control<QPushButton>(u"cmdInsertMap"_s);
    bool edited = false;
    // The inner call opens the menu and presses E in it; that key brings up the editor which the
    // second callback receives.
    J::modal<frmMapList>([&] { J::popup([&] { J::click(arrow); }, [](QMenu *) { J::press(Qt::Key_E); }); },
        [&](frmMapList *editor) {
            auto *got = J::child<QListWidget>(editor, u"lstMapsGot"_s);
            auto *cycle = J::child<QListWidget>(editor, u"lstMapsSelected"_s);
            ASSERT_NE(got, nullptr);
            ASSERT_NE(cycle, nullptr);
            EXPECT_EQ(Items(cycle), QStringList { u"dm1"_s });
            const QStringList offered = Items(got);
            EXPECT_FALSE(offered.contains(u"dm1"_s)) << "a map already in the cycle is not offered";
            const int dm2 = int(offered.indexOf(u"dm2"_s));
            // indexOf() gives -1 for a map that is not offered, so this must hold before item(dm2)
            // is used.
            ASSERT_GE(dm2, 0) << offered.join(u", "_s).toStdString();
            J::clickAt(got->viewport(), got->visualItemRect(got->item(dm2)).center());
            J::click(J::child<QPushButton>(editor, u"cdmAdd"_s));
            EXPECT_EQ(Items(cycle), (QStringList { u"dm1"_s, u"dm2"_s }));
            J::click(J::child<QPushButton>(editor, u"cmdOK"_s));
            // A failed ASSERT leaves only this callback, not the test, so the flag is set last to
            // prove that the whole edit ran.
            edited = true;
        });
    EXPECT_TRUE(edited);
    EXPECT_EQ(ReadMapList(), JoinMapList({ u"dm1"_s, u"dm2"_s }));
    EXPECT_FALSE(j.ended());
}

} // namespace
