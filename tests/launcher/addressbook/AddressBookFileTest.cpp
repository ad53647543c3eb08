// The address book file: exact bytes, what a damaged file loads as, and when
// the shutdown save writes, deletes or leaves the file.
#include "launcher/addressbook/AddressBookFile.h"

#include "tests/launcher/addressbook/BookTestSupport.h"
#include "tests/support/FakeDialogs.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using booktest::readBytes;
using booktest::writeBytes;

namespace {

const QList<AddressEntry> kGoldenEntries = {
    { u"Home"_s, u"sin.example.org:22450"_s },
    { u"Caf\u00e9 \u2013 late"_s, u"127.0.0.1:22451"_s },
    { u"  spaced  "_s, u"  127.0.0.2  "_s },
};

AddressBook bookOf(const QList<AddressEntry> &entries)
{
    AddressBook book;
    book.setLoaded({});
    for (const AddressEntry &e : entries)
        book.add(e);
    return book;
}

class AddressBookFile : public booktest::GameFolderTest {
protected:
    QString file() const { return gamePath(u"TarvexAddressBook.lst"_s); }
};

} // namespace

TEST_F(AddressBookFile, WritesTheGoldenBytesAndReadsThemBack)
{
    EXPECT_EQ(AddressBookFileName(), u"TarvexAddressBook.lst"_s);
    AddressBook book = bookOf(kGoldenEntries);
    ASSERT_TRUE(SaveAddressBook(book));
    EXPECT_EQ(readBytes(file()), booktest::goldenBytes(u"TarvexAddressBook.lst"_s));
    EXPECT_TRUE(logBytes().contains("saving address book...\r\n"));
    EXPECT_FALSE(book.modified());

    AddressBook loaded;
    LoadAddressBook(loaded);
    EXPECT_TRUE(loaded.loaded());
    EXPECT_EQ(loaded.AddressEntries(), kGoldenEntries);
    EXPECT_TRUE(logBytes().contains("loading address book...\r\n"));
}

TEST_F(AddressBookFile, FoundIgnoringCase)
{
    writeBytes(gamePath(u"tarvexaddressbook.LST"_s), " 1 \r\na\r\nb\r\n");
    AddressBook book;
    LoadAddressBook(book);
    ASSERT_EQ(book.AddressCount(), 1);
    book.add({ u"c"_s, u"d"_s });
    ASSERT_TRUE(SaveAddressBook(book));
    EXPECT_EQ(readBytes(gamePath(u"tarvexaddressbook.LST"_s)), " 2 \r\na\r\nb\r\nc\r\nd\r\n");
    EXPECT_FALSE(QFileInfo::exists(file()));
}

TEST_F(AddressBookFile, MissingFileGivesAnEmptyBookThatIsStillSaved)
{
    AddressBook book;
    LoadAddressBook(book);
    EXPECT_TRUE(book.loaded());
    EXPECT_EQ(book.AddressCount(), 0);
    EXPECT_FALSE(logBytes().contains("loading address book"));
    book.add({ u"x"_s, u"y"_s });
    ASSERT_TRUE(SaveAddressBook(book));
    EXPECT_EQ(readBytes(file()), " 1 \r\nx\r\ny\r\n");
}

TEST_F(AddressBookFile, RemovingTheLastEntryDeletesTheFile)
{
    writeBytes(file(), " 1 \r\na\r\nb\r\n");
    AddressBook book;
    LoadAddressBook(book);
    ASSERT_TRUE(book.remove(0));
    ASSERT_TRUE(SaveAddressBook(book));
    EXPECT_FALSE(QFileInfo::exists(file()));
}

TEST_F(AddressBookFile, LeftAloneUnderDontSaveWhenNotLoadedAndWhenUnchanged)
{
    const QByteArray damaged = "abc\r\nkept\r\nkept.example.org\r\n";
    writeBytes(file(), damaged);

    // A hidden run never loads the book.
    AddressBook hidden;
    hidden.add({ u"new"_s, u"1"_s });
    ASSERT_TRUE(SaveAddressBook(hidden));
    EXPECT_EQ(readBytes(file()), damaged);

    // An unreadable count gives an empty book; closing without a change must not
    // delete the entries the file still holds.
    AddressBook book;
    LoadAddressBook(book);
    EXPECT_EQ(book.AddressCount(), 0);
    ASSERT_TRUE(SaveAddressBook(book));
    EXPECT_EQ(readBytes(file()), damaged);

    SetLauncherCommandLine(u"/map:dm1 /DontSave"_s);
    book.add({ u"a"_s, u"b"_s });
    ASSERT_TRUE(SaveAddressBook(book));
    EXPECT_EQ(readBytes(file()), damaged);
    EXPECT_FALSE(logBytes().contains("saving"));

    // "/noio" stops the settings save only.
    SetLauncherCommandLine(u"/noio"_s);
    ASSERT_TRUE(SaveAddressBook(book));
    EXPECT_EQ(readBytes(file()), " 1 \r\na\r\nb\r\n");
}

TEST_F(AddressBookFile, AFileThatCannotBeWrittenIsReported)
{
    // A folder where the file belongs: no save can replace it, even as root.
    QDir().mkpath(file());
    AddressBook book = bookOf({ { u"a"_s, u"b"_s } });
    testsupport::FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    EXPECT_FALSE(SaveAddressBook(book));
    ASSERT_EQ(dialogs.messages().size(), 1);
    const auto m = dialogs.messages().first();
    EXPECT_EQ(m.text,
        u"Error saving address book data\r\nPlease check that drive '"_s + QDir::currentPath().left(1)
            + u"' is not full\r\n\r\nIs a directory"_s);
    EXPECT_EQ(m.title, u"Error Saving Data"_s);
    EXPECT_EQ(m.icon, platform::Icon::Error);
    EXPECT_TRUE(logBytes().contains("\t# error saving address book\r\n"));
    EXPECT_TRUE(book.modified()) << "a failed save is no save";
}

TEST_F(AddressBookFile, ALineBreakInsideATextCannotShiftThePairs)
{
    AddressBook book = bookOf({ { u"two\r\nlines"_s, u"a\nb"_s }, { u"next"_s, u"addr"_s } });
    ASSERT_TRUE(SaveAddressBook(book));
    EXPECT_EQ(readBytes(file()), " 2 \r\ntwo lines\r\na b\r\nnext\r\naddr\r\n");
}

namespace {

struct LoadCase {
    const char *name;
    QByteArray bytes;
    QList<AddressEntry> expected;
};

QList<AddressEntry> numbered(int n)
{
    QList<AddressEntry> out;
    for (int i = 0; i < n; ++i)
        out.append({ u"alias"_s + QString::number(i), u"address"_s + QString::number(i) });
    return out;
}

QByteArray pairs(int n, const QByteArray &countLine)
{
    QByteArray out = countLine + "\r\n";
    for (int i = 0; i < n; ++i)
        out += "alias" + QByteArray::number(i) + "\r\naddress" + QByteArray::number(i) + "\r\n";
    return out;
}

class AddressBookLoad : public booktest::GameFolderTest, public ::testing::WithParamInterface<LoadCase> { };

} // namespace

TEST_P(AddressBookLoad, LoadsWhatIsThere)
{
    writeBytes(gamePath(u"TarvexAddressBook.lst"_s), GetParam().bytes);
    AddressBook book;
    LoadAddressBook(book);
    EXPECT_EQ(book.AddressEntries(), GetParam().expected);
    EXPECT_LE(book.AddressCount(), AddressBook::kMaxEntries);
}

INSTANTIATE_TEST_SUITE_P(Files, AddressBookLoad,
    ::testing::Values(LoadCase { "LinesAfterTheCountedPairsIgnored", " 2 \r\na\r\nA\r\nb\r\nB\r\nc\r\nC\r\n",
                          { { u"a"_s, u"A"_s }, { u"b"_s, u"B"_s } } },
        LoadCase { "CountThatIsNoNumber", "abc\r\na\r\nA\r\n", {} },
        LoadCase { "NegativeCount", "-5\r\na\r\nA\r\n", {} },
        LoadCase { "HugeCountReadsThePairsThere", pairs(3, "100000"), numbered(3) },
        LoadCase { "CountAboveTheSlotsStopsAtTheLimit", pairs(200, " 200 "), numbered(127) },
        LoadCase { "CountLeadingDigitsOnly", " 2x9\r\na\r\nA\r\nb\r\nB\r\nc\r\nC\r\n",
            { { u"a"_s, u"A"_s }, { u"b"_s, u"B"_s } } },
        LoadCase {
            "EndsBeforeAnAddress", " 3 \r\na\r\nA\r\nb", { { u"a"_s, u"A"_s }, { u"b"_s, QString() } } },
        LoadCase { "EmptyAddressLineKept", " 1 \r\na\r\n\r\n", { { u"a"_s, QString() } } },
        LoadCase { "LineFeedsOnly", " 2 \na\nA\nb\nB\n", { { u"a"_s, u"A"_s }, { u"b"_s, u"B"_s } } },
        LoadCase { "CarriageReturnsOnly", " 1 \ra\rA", { { u"a"_s, u"A"_s } } },
        LoadCase { "NoLineEndAtAll", " 1 ", {} }, LoadCase { "EmptyFile", "", {} },
        LoadCase { "Windows1252Text", " 1 \r\nCaf\xe9\r\n\x96\r\n", { { u"Caf\u00e9"_s, u"\u2013"_s } } }),
    [](const ::testing::TestParamInfo<LoadCase> &info) { return std::string(info.param.name); });
