// The host box: history without aliases, the alias lookup the join uses, the
// tooltips and the clear/restore button.
#include "launcher/addressbook/HostBox.h"

#include "launcher/launch/ComString.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The first and third aliases differ only in case, so a lookup that ignores case has two matches
// to choose from. The history starts as the typed name followed by all three aliases in book
// order.
class HostBox : public ::testing::Test {
protected:
    HostBox()
    {
        book.add({ u"MyServer"_s, u"sin.example.org:22450"_s });
        book.add({ u"Lan"_s, u"127.0.0.1"_s });
        book.add({ u"myserver"_s, u"second.example.org"_s });
        state.hostHistory = UpdateAddressCombo({ u"typed.example.org"_s }, book);
    }

    // What the box does when the user leaves it after typing text.
    void typeAndLeave(const QString &text)
    {
        state.hostName = text;
        HostBoxLostFocus(state, book);
    }

    AddressBook book;
    MainState state;
    Options options;
};

} // namespace

TEST_F(HostBox, AnAliasInOtherCaseResolvesAndStaysOutOfTheHistory)
{
    const QStringList before = state.hostHistory;
    typeAndLeave(u"MYSERVER"_s);
    EXPECT_EQ(state.hostHistory, before);
    EXPECT_EQ(state.hostName, u"MYSERVER"_s);
    // The box keeps the text as typed, and the address is looked up each time it is needed, here
    // for the tooltip and below for the join.
    EXPECT_EQ(
        HostBoxToolTips(state.hostName, options, book).hostBox, u"Server address = sin.example.org:22450"_s);
    EXPECT_EQ(AliasAddress(book, u"myServer"_s), u"sin.example.org:22450"_s)
        << "the first of two equal aliases";

    LaunchSnapshot join;
    join.multiplayer = true;
    join.join = true;
    join.hostName = state.hostName;
    join.addressBook = AddressAliases(book);
    EXPECT_EQ(AddressToUse(join), u"\"sin.example.org:22450\""_s);
    // A name that matches no alias is passed on as it stands, in the same quotes.
    join.hostName = u"elsewhere"_s;
    EXPECT_EQ(AddressToUse(join), u"\"elsewhere\""_s);
}

TEST_F(HostBox, ATypedNameIsListedOnceInTheCaseFirstTypedBeforeTheAliases)
{
    typeAndLeave(u"  New.Host  "_s);
    EXPECT_EQ(state.hostName, u"New.Host"_s);
    // Equal to "New.Host" but for case, so the list keeps the first spelling and gains nothing,
    // while the box keeps the second.
    typeAndLeave(u"new.host"_s);
    EXPECT_EQ(state.hostName, u"new.host"_s) << "the text typed stays in the box";
    EXPECT_EQ(state.hostHistory,
        (QStringList { u"typed.example.org"_s, u"New.Host"_s, u"MyServer"_s, u"Lan"_s, u"myserver"_s }));
}

TEST_F(HostBox, EmptyTextAddsNothingAndBlankEntriesGo)
{
    state.hostHistory = { u"a"_s, u"   "_s, QString(), u"b"_s };
    // Blank text leaves the list wholly untouched, even its blank entries. They go only when a
    // real name is added and the list is rebuilt, which also puts the aliases back at the end.
    typeAndLeave(u"   "_s);
    EXPECT_EQ(state.hostHistory, (QStringList { u"a"_s, u"   "_s, QString(), u"b"_s }));
    typeAndLeave(u"c"_s);
    EXPECT_EQ(
        state.hostHistory, (QStringList { u"a"_s, u"b"_s, u"c"_s, u"MyServer"_s, u"Lan"_s, u"myserver"_s }));
}

TEST_F(HostBox, EachAliasListedOnceHoweverOftenTheBookIsOpened)
{
    const QStringList first = state.hostHistory;
    // The aliases are taken out before they are added again, otherwise the list would grow with
    // each opening of the book.
    for (int i = 0; i < 3; ++i)
        state.hostHistory = UpdateAddressCombo(RemoveAddressHosts(state.hostHistory, book), book);
    EXPECT_EQ(state.hostHistory, first);
    // What the settings save stores: the typed names alone, also a typed copy of an alias.
    state.hostHistory.insert(0, u"LAN"_s);
    // "LAN" equals the alias "Lan" when case is ignored, so it goes along with the aliases.
    EXPECT_EQ(RemoveAddressHosts(state.hostHistory, book), QStringList { u"typed.example.org"_s });
}

TEST_F(HostBox, AnEmptyAliasIsNotOffered)
{
    ASSERT_TRUE(book.replace(1, { QString(), u"127.0.0.1"_s }));
    EXPECT_EQ(UpdateAddressCombo({}, book), (QStringList { u"MyServer"_s, u"myserver"_s }));
    // An empty box must not match the entry with the empty alias, or the tooltip would show
    // 127.0.0.1.
    EXPECT_TRUE(HostBoxToolTips(QString(), options, book).hostBox.isEmpty());
}

TEST_F(HostBox, ClearAndRestoreWithTheirTooltips)
{
    state.hostName = u"Lan"_s;
    EXPECT_EQ(HostBoxToolTips(state.hostName, options, book).clearButton, u"Clear the host name"_s);
    // One call does both jobs, and the box decides which: a name in it is stored in OldcboHostName
    // and cleared, and an empty box gets the stored name back.
    ClearOrRestoreHost(state, options);
    EXPECT_TRUE(state.hostName.isEmpty());
    EXPECT_EQ(options.OldcboHostName, u"Lan"_s);
    const HostToolTips empty = HostBoxToolTips(state.hostName, options, book);
    EXPECT_EQ(empty.clearButton, u"Restore the host name to 'Lan'"_s);
    EXPECT_TRUE(empty.hostBox.isEmpty());
    ClearOrRestoreHost(state, options);
    EXPECT_EQ(state.hostName, u"Lan"_s);
    EXPECT_EQ(options.OldcboHostName, u"Lan"_s) << "kept for the next restore";

    state.hostName.clear();
    options.OldcboHostName.clear();
    // With no name in the box and none stored, there is nothing to clear or restore, so the
    // tooltip is empty.
    EXPECT_EQ(HostBoxToolTips(state.hostName, options, book).clearButton, QString());
    EXPECT_EQ(HostBoxToolTips(u"unknown"_s, options, book).hostBox, QString());
}

TEST(AddressBookStore, HoldsAtMost127InTheOrderAdded)
{
    AddressBook book;
    for (int i = 0; i < AddressBook::kMaxEntries; ++i)
        ASSERT_TRUE(book.add({ QString::number(i), QString() }));
    EXPECT_TRUE(book.isFull());
    EXPECT_FALSE(book.add({ u"one too many"_s, QString() }));
    EXPECT_EQ(book.AddressCount(), 127);
    // Removing the first entry moves the rest up by one, so "126" now sits at 125. Index 126 is
    // past the end: reading it gives an empty entry, and removing it is refused.
    ASSERT_TRUE(book.remove(0));
    EXPECT_EQ(book.entry(0).Alias, u"1"_s);
    EXPECT_EQ(book.entry(125).Alias, u"126"_s);
    EXPECT_EQ(book.entry(126), AddressEntry()) << "the slot after the last is empty";
    EXPECT_FALSE(book.remove(126));
    EXPECT_FALSE(book.replace(-1, {}));
}
