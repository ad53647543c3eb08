// The map box shows the compact map list through its own model.
#include "launcher/discovery/MapListModel.h"

#include "launcher/discovery/MapNames.h"
#include "launcher/discovery/ui/ComboFill.h"
#include "launcher/discovery/ui/MapBox.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(MapListModel, TheMapBoxShowsItAndTakesEntriesOut)
{
    QComboBox box;
    box.setEditable(true);
    SetupMapCompleter(&box);
    ASSERT_NE(qobject_cast<MapListModel *>(box.model()), nullptr);
    box.setEditText(u"typed"_s);
    MapNames names = MapNames::fromStringList({ u"dm2"_s, u"Arena"_s, u"dm1"_s });
    names.sortIgnoringCase();
    FillMapBox(&box, std::move(names), box.currentText());
    EXPECT_EQ(ComboItems(&box), (QStringList { u"Arena"_s, u"dm1"_s, u"dm2"_s }));
    EXPECT_EQ(box.itemText(1), u"dm1"_s);
    EXPECT_EQ(box.currentText(), u"typed"_s);
    EXPECT_EQ(box.findText(u"DM2"_s, Qt::MatchFixedString), 2);

    MergeIntoCombo(&box, { u"castle"_s, u"ARENA"_s });
    EXPECT_EQ(ComboItems(&box), (QStringList { u"Arena"_s, u"ARENA"_s, u"castle"_s, u"dm1"_s, u"dm2"_s }));
    box.removeItem(2);
    EXPECT_EQ(ComboItems(&box), (QStringList { u"Arena"_s, u"ARENA"_s, u"dm1"_s, u"dm2"_s }));
    FillCombo(&box, { u"b"_s, u"A"_s }, QString());
    EXPECT_EQ(ComboItems(&box), (QStringList { u"A"_s, u"b"_s }));
    box.clear();
    EXPECT_EQ(box.count(), 0);
}

} // namespace
