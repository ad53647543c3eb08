// The custom commands in memory and in the settings store.
#include "launcher/commands/CustomCommands.h"

#include "shared/AppInfo.h"
#include "tests/support/TempEnv.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Store = platform::SettingsStore;

namespace {

const QString kSection = u"UserMenu"_s;

// Each test gets its own env, so what put stores is what the load under test finds. put and get go
// straight to the settings store, past the code under test, and so check the stored keys and texts
// themselves.
class CustomCommandStore : public ::testing::Test {
protected:
    void put(const QString &key, const QString &value)
    {
        // A failed assertion leaves only put, not the test that called it.
        ASSERT_TRUE(Store::set(app::kTitle, kSection, key, value));
    }
    QString get(const QString &key) const { return Store::get(app::kTitle, kSection, key, u"<none>"_s); }

    testsupport::TempEnv env;
};

// The captions carry brackets, wildcards and an ampersand, so a store or menu that treats them
// specially would change them. numbered(2) gives "+set c0 [x]?*&" and "+set c1 [x]?*&".
QStringList numbered(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list.append(u"+set c%1 [x]?*&"_s.arg(i));
    return list;
}

TEST_F(CustomCommandStore, TheLargestNumberRoundTripsWithNoExtraEntry)
{
    Options options;
    CustomCommands commands;
    commands.setCommands(options, numbered(kMaxCustomCommands));
    ASSERT_TRUE(SaveCustomCommands(options, commands));
    // The count is stored with a leading blank. Items are numbered from 0, so 21 commands end at
    // "Item 20", and "Item 21" must not exist.
    EXPECT_EQ(get(u"Number"_s), u" 21"_s);
    EXPECT_EQ(get(u"Item 20"_s), u"+set c20 [x]?*&"_s);
    EXPECT_EQ(get(u"Item 21"_s), u"<none>"_s);

    Options loadedOptions;
    CustomCommands loaded;
    ASSERT_TRUE(LoadCustomCommands(loadedOptions, loaded));
    EXPECT_EQ(loadedOptions.CustomCommandCount, 21);
    EXPECT_EQ(loaded.commands(loadedOptions), numbered(kMaxCustomCommands));
}

TEST_F(CustomCommandStore, EntriesAreTheCountThenEachItem)
{
    Options options;
    CustomCommands commands;
    commands.setCommands(options, { u"+a"_s, u"+b"_s });
    const auto entries = CustomCommandEntries(options, commands);
    // Two commands make three entries, the count first, so command i sits at entries[i + 1] under
    // the key "Item i".
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].section, kSection);
    EXPECT_EQ(entries[0].key, u"Number"_s);
    EXPECT_EQ(entries[0].value, u" 2"_s);
    EXPECT_EQ(entries[1].key, u"Item 0"_s);
    EXPECT_EQ(entries[1].value, u"+a"_s);
    EXPECT_EQ(entries[2].key, u"Item 1"_s);
    EXPECT_EQ(entries[2].value, u"+b"_s);

    // An empty list still writes its count, which is what tells a later load that there are no
    // commands.
    commands.setCommands(options, {});
    const auto none = CustomCommandEntries(options, commands);
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0].value, u" 0"_s);
}

TEST_F(CustomCommandStore, AnEmptyStoreHasNoCommands)
{
    Options options;
    // setCommands below replaces this 3 with 1. The load must then bring the count to 0 and hide
    // "+a", although the store holds no "Number" at all.
    options.CustomCommandCount = 3;
    CustomCommands commands;
    commands.setCommands(options, { u"+a"_s });
    ASSERT_TRUE(LoadCustomCommands(options, commands));
    EXPECT_EQ(options.CustomCommandCount, 0);
    EXPECT_EQ(commands, CustomCommands());
}

TEST_F(CustomCommandStore, EmptyAndUnsetItemsStayHidden)
{
    // The count of 4 covers items 0 to 3. Item 1 is empty and item 2 holds the caption of an unset
    // entry, so both are hidden, and item 4 lies past the count and is not taken.
    put(u"Number"_s, u" 4"_s);
    put(u"Item 0"_s, u"+a"_s);
    put(u"Item 1"_s, QString());
    put(u"Item 2"_s, u"UserCommand"_s);
    put(u"Item 3"_s, u"+d"_s);
    put(u"Item 4"_s, u"+beyond the count"_s);
    Options options;
    CustomCommands commands;
    ASSERT_TRUE(LoadCustomCommands(options, commands));
    // The count stays 4 although only two commands are visible: it counts the stored places, while
    // commands() returns just the shown ones.
    EXPECT_EQ(options.CustomCommandCount, 4);
    EXPECT_EQ(commands.commands(options), (QStringList { u"+a"_s, u"+d"_s }));
    EXPECT_FALSE(commands.shown[1]);
    EXPECT_FALSE(commands.shown[2]);
    EXPECT_FALSE(commands.shown[4]);
    // Saved as the menu holds them: the hidden ones keep their unset caption.
    const auto entries = CustomCommandEntries(options, commands);
    // One count and four items. entries[2] and entries[3] are items 1 and 2, so the item stored
    // empty is written back as "UserCommand".
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[2].value, u"UserCommand"_s);
    EXPECT_EQ(entries[3].value, u"UserCommand"_s);
}

TEST_F(CustomCommandStore, ANewLoadForgetsCommandsOfTheRun)
{
    put(u"Number"_s, u"1"_s);
    put(u"Item 0"_s, u"+stored"_s);
    Options options;
    CustomCommands commands;
    // The run has three commands and the store one, so places 1 and 2 must be hidden by the load
    // and not keep "+y" and "+z".
    commands.setCommands(options, { u"+x"_s, u"+y"_s, u"+z"_s });
    ASSERT_TRUE(LoadCustomCommands(options, commands));
    EXPECT_EQ(commands.commands(options), QStringList { u"+stored"_s });
    EXPECT_FALSE(commands.shown[1]);
    EXPECT_FALSE(commands.shown[2]);
}

struct NumberCase {
    const char *name;
    QString stored;
    std::optional<int> count; // empty: the load fails
};

// gtest finds this through the argument's namespace and prints the case name in its messages.
void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture is already a ::testing::Test, so it takes only the parameter interface;
// TestWithParam would bring in a second Test base.
class StoredNumber : public CustomCommandStore, public ::testing::WithParamInterface<NumberCase> { };

TEST_P(StoredNumber, ForgivingConversionWithinTheMenu)
{
    put(u"Number"_s, GetParam().stored);
    // Items 0 to 21 are all stored, one more than the menu holds, so the "22" case is refused for
    // its number and not for want of an item.
    for (int i = 0; i < 22; ++i)
        put(u"Item "_s + QString::number(i), u"+c"_s + QString::number(i));
    Options options;
    options.CustomCommandCount = 2;
    CustomCommands commands;
    commands.setCommands(options, { u"+kept"_s, u"+too"_s });
    // A copy taken before the load, to show that a refused number leaves the count, captions and
    // visibility as they were.
    const CustomCommands before = commands;
    const bool ok = LoadCustomCommands(options, commands);
    ASSERT_EQ(ok, GetParam().count.has_value());
    if (ok) {
        EXPECT_EQ(options.CustomCommandCount, *GetParam().count);
        EXPECT_EQ(commands.commands(options).size(), *GetParam().count);
    } else {
        EXPECT_EQ(options.CustomCommandCount, 2) << "a refused load changes nothing";
        EXPECT_EQ(commands, before);
    }
}

// Leading digits count, so "2 commands" gives 2, and text without any gives 0. 21 is the last
// number accepted; 22 and anything below 0 make the load fail instead of being cut to the range.
INSTANTIATE_TEST_SUITE_P(CustomCommands, StoredNumber,
    ::testing::Values(NumberCase { "spaced", u" 3"_s, 3 }, NumberCase { "plain", u"21"_s, 21 },
        NumberCase { "leadingNumber", u"2 commands"_s, 2 }, NumberCase { "letters", u"many"_s, 0 },
        NumberCase { "tooMany", u"22"_s, std::nullopt }, NumberCase { "negative", u"-1"_s, std::nullopt },
        NumberCase { "huge", u"99999"_s, std::nullopt }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CustomCommands, EditorListSetsCountCaptionsAndHidesTheRest)
{
    Options options;
    CustomCommands commands;
    commands.setCommands(options, { u"+a"_s, u"+b"_s, u"+c"_s });
    // The second list is shorter, so places 1 and 2, shown by the first call, must be hidden
    // again.
    commands.setCommands(options, { u"+z"_s });
    EXPECT_EQ(options.CustomCommandCount, 1);
    EXPECT_EQ(commands.commands(options), QStringList { u"+z"_s });
    EXPECT_TRUE(commands.shown[0]);
    EXPECT_FALSE(commands.shown[1]);
    EXPECT_FALSE(commands.shown[2]);
}

} // namespace
