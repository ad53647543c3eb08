// The map box shows the compact map list through its own model.
#include "launcher/discovery/MapListModel.h"

#include "launcher/discovery/ListFill.h"
#include "launcher/discovery/MapNames.h"
#include "launcher/shell/ui/MainStateBinding.h"
#include "tests/launcher/discovery/ui/ComboItems.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using discoverytest::ComboItems;

namespace {

// The box's list as it stands.
TEST(MapListModel, TheMapBoxShowsItAndTakesEntriesOut)
{
    MapListModel maps;
    QComboBox box;
    box.setEditable(true);
    ShowList(&box, &maps);
    // The box must serve this model itself. With QComboBox's default model behind it, the lookups
    // and removals below would not touch MapListModel at all.
    ASSERT_NE(qobject_cast<MapListModel *>(box.model()), nullptr);
    box.setEditText(u"typed"_s);
    MapNames names = MapNames::fromStringList({ u"dm2"_s, u"Arena"_s, u"dm1"_s });
    names.sortIgnoringCase();
    FillMapList(maps, std::move(names));
    EXPECT_EQ(ComboItems(&box), (QStringList { u"Arena"_s, u"dm1"_s, u"dm2"_s }));
    EXPECT_EQ(box.itemText(1), u"dm1"_s);
    EXPECT_EQ(box.currentText(), u"typed"_s);
    // MatchFixedString ignores case, so DM2 finds dm2 at row 2, behind Arena at 0 and dm1 at 1.
    EXPECT_EQ(box.findText(u"DM2"_s, Qt::MatchFixedString), 2);

    // Merging keeps names that differ only in case: ARENA joins Arena and lands behind it, and
    // castle is sorted in before dm1.
    MergeIntoMapList(maps, { u"castle"_s, u"ARENA"_s });
    EXPECT_EQ(ComboItems(&box), (QStringList { u"Arena"_s, u"ARENA"_s, u"castle"_s, u"dm1"_s, u"dm2"_s }));
    // QComboBox removes the entry through the model's removeRows(), and row 2 is castle here.
    box.removeItem(2);
    EXPECT_EQ(ComboItems(&box), (QStringList { u"Arena"_s, u"ARENA"_s, u"dm1"_s, u"dm2"_s }));
    box.setEditText(QString());
    // Given as b, A and shown as A, b.
    FillMapList(maps, QStringList { u"b"_s, u"A"_s });
    EXPECT_EQ(ComboItems(&box), (QStringList { u"A"_s, u"b"_s }));
    box.clear();
    EXPECT_EQ(box.count(), 0);
}

} // namespace
