// The address book file: exact bytes, what a damaged file loads as, and when
// the shutdown save writes, deletes or leaves the file.
#include "launcher/addressbook/AddressBookFile.h"

#include "tests/launcher/addressbook/BookTestSupport.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/RunUnprivileged.h"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

using namespace Qt::StringLiterals;
using booktest::readBytes;
using booktest::writeBytes;

namespace {

// Loads and saves the address book through a real file in a temporary game folder, and checks the
// bytes, the messages and the log. The file is a count line followed by two lines for each entry,
// the alias and then the address. What a save does depends on the state of the book: whether it
// was loaded, whether it was changed and whether entries are left, so the tests bring the book
// into that state first. Tables then cover odd contents, unreadable files and failing saves. The
// entries here have accents and outer spaces, which must survive the round trip.
const QList<AddressEntry> kGoldenEntries = {
    { u"Home"_s, u"sin.example.org:22450"_s },
    { u"Caf\u00e9 \u2013 late"_s, u"127.0.0.1:22451"_s },
    { u"  spaced  "_s, u"  127.0.0.2  "_s },
};

// Makes a book that a save will write: setLoaded() marks it as loaded, and the add() calls after
// it mark it as changed. Without the first step the save would leave the file alone, as it does
// for the hidden run below.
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

// The written bytes are compared with a stored file before they are read back, so a writer and a
// reader that share the same mistake still fail.
TEST_F(AddressBookFile, WritesTheGoldenBytesAndReadsThemBack)
{
    EXPECT_EQ(AddressBookFileName(), u"TarvexAddressBook.lst"_s);
    AddressBook book = bookOf(kGoldenEntries);
    ASSERT_TRUE(SaveAddressBook(book, run));
    EXPECT_EQ(readBytes(file()), booktest::goldenBytes(u"TarvexAddressBook.lst"_s));
    EXPECT_TRUE(logBytes().contains("saving address book...\r\n"));
    // A successful save clears the mark, so a further save without a change has nothing to write.
    EXPECT_FALSE(book.modified());

    AddressBook loaded;
    LoadAddressBook(loaded, run.log());
    EXPECT_TRUE(loaded.loaded());
    EXPECT_EQ(loaded.AddressEntries(), kGoldenEntries);
    EXPECT_TRUE(logBytes().contains("loading address book...\r\n"));
}

// The book must be written back to the file it was found in. Writing under the standard capitals
// would leave two books side by side on a file system that tells capitals apart.
TEST_F(AddressBookFile, FoundIgnoringCase)
{
    writeBytes(gamePath(u"tarvexaddressbook.LST"_s), " 1 \r\na\r\nb\r\n");
    AddressBook book;
    LoadAddressBook(book, run.log());
    ASSERT_EQ(book.AddressCount(), 1);
    book.add({ u"c"_s, u"d"_s });
    ASSERT_TRUE(SaveAddressBook(book, run));
    EXPECT_EQ(readBytes(gamePath(u"tarvexaddressbook.LST"_s)), " 2 \r\na\r\nb\r\nc\r\nd\r\n");
    EXPECT_FALSE(QFileInfo::exists(file()));
}

// A missing file still counts as loaded, which is what lets the first entry ever added be saved.
// The log line about loading appears only when there is a file.
TEST_F(AddressBookFile, MissingFileGivesAnEmptyBookThatIsStillSaved)
{
    AddressBook book;
    LoadAddressBook(book, run.log());
    EXPECT_TRUE(book.loaded());
    EXPECT_EQ(book.AddressCount(), 0);
    EXPECT_FALSE(logBytes().contains("loading address book"));
    book.add({ u"x"_s, u"y"_s });
    ASSERT_TRUE(SaveAddressBook(book, run));
    EXPECT_EQ(readBytes(file()), " 1 \r\nx\r\ny\r\n");
}

// A changed book with no entries left removes its file instead of writing a count of zero.
TEST_F(AddressBookFile, RemovingTheLastEntryDeletesTheFile)
{
    writeBytes(file(), " 1 \r\na\r\nb\r\n");
    AddressBook book;
    LoadAddressBook(book, run.log());
    ASSERT_TRUE(book.remove(0));
    ASSERT_TRUE(SaveAddressBook(book, run));
    EXPECT_FALSE(QFileInfo::exists(file()));
}

// Goes through the reasons to leave a file alone, one after the other, on the same damaged file. A
// skipped save returns true, since it is not a failure. The last step saves for real, which shows
// that the earlier ones were held back by their conditions.
TEST_F(AddressBookFile, LeftAloneUnderDontSaveWhenNotLoadedAndWhenUnchanged)
{
    const QByteArray damaged = "abc\r\nkept\r\nkept.example.org\r\n";
    writeBytes(file(), damaged);

    // A hidden run never loads the book.
    AddressBook hidden;
    // The book is changed but was never loaded, so saving it would replace entries that nobody has
    // read.
    hidden.add({ u"new"_s, u"1"_s });
    ASSERT_TRUE(SaveAddressBook(hidden, run));
    EXPECT_EQ(readBytes(file()), damaged);

    // An unreadable count gives an empty book; closing without a change must not
    // delete the entries the file still holds.
    AddressBook book;
    LoadAddressBook(book, run.log());
    EXPECT_EQ(book.AddressCount(), 0);
    ASSERT_TRUE(SaveAddressBook(book, run));
    EXPECT_EQ(readBytes(file()), damaged);

    // The new run carries the switch. The book is now loaded and changed, so only /DontSave can be
    // what stops the save.
    run = RunContext(u"/map:dm1 /DontSave"_s, DebugLog::On());
    book.add({ u"a"_s, u"b"_s });
    ASSERT_TRUE(SaveAddressBook(book, run));
    EXPECT_EQ(readBytes(file()), damaged);
    EXPECT_FALSE(logBytes().contains("saving"));

    // "/noio" stops the settings save only.
    run = RunContext(u"/noio"_s, DebugLog::On());
    // The entry added under /DontSave is still unsaved, so this save writes it and replaces the
    // damaged file with a book of one entry.
    ASSERT_TRUE(SaveAddressBook(book, run));
    EXPECT_EQ(readBytes(file()), " 1 \r\na\r\nb\r\n");
}

// The message has to end with the system's own reason, after the general hint about a full drive,
// whose letter is the first character of the current path.
TEST_F(AddressBookFile, AFileThatCannotBeWrittenIsReported)
{
    // A folder where the file belongs: no save can replace it, even as root.
    QDir().mkpath(file());
    AddressBook book = bookOf({ { u"a"_s, u"b"_s } });
    testsupport::FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    EXPECT_FALSE(SaveAddressBook(book, run));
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

// The format has no quoting, so a line break inside an alias would turn one line into two and make
// every later alias and address trade places. A break is written as one space, and CR LF counts as
// a single break: "two\r\nlines" becomes "two lines".
TEST_F(AddressBookFile, ALineBreakInsideATextCannotShiftThePairs)
{
    AddressBook book = bookOf({ { u"two\r\nlines"_s, u"a\nb"_s }, { u"next"_s, u"addr"_s } });
    ASSERT_TRUE(SaveAddressBook(book, run));
    EXPECT_EQ(readBytes(file()), " 2 \r\ntwo lines\r\na b\r\nnext\r\naddr\r\n");
}

namespace {

struct LoadCase {
    const char *name;
    QByteArray bytes;
    // The entries in file order; empty when the count line yields no usable number.
    QList<AddressEntry> expected;
};

void PrintTo(const LoadCase &c, std::ostream *os)
{
    *os << c.name;
}

// Gives the entries that pairs() writes, from alias0 on, so numbered(k) is what loading the first
// k pairs must yield.
QList<AddressEntry> numbered(int n)
{
    QList<AddressEntry> out;
    for (int i = 0; i < n; ++i)
        out.append({ u"alias"_s + QString::number(i), u"address"_s + QString::number(i) });
    return out;
}

// The count line is passed in apart from n so that the two can disagree: pairs(3, "100000")
// promises far more than the three pairs that follow.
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
    LoadAddressBook(book, run.log());
    EXPECT_EQ(book.AddressEntries(), GetParam().expected);
    // Holds for every row, whatever number the count line claims.
    EXPECT_LE(book.AddressCount(), AddressBook::kMaxEntries);
}

// The count is an upper bound and the lines present decide the rest. " 2x9" reads as 2, so the
// third pair is ignored. A count of 3 with text that ends after "b" gives two entries, the second
// with an empty address. 200 pairs stop at 127, the limit of the book.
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

namespace {

// A good file to start from. Its length later tells whether a row changed the contents or only the
// access to them.
const QByteArray kOneEntry = " 1 \r\nHome\r\n10.0.0.1\r\n";

// A file that is there but cannot be read: said at the start with the file and
// the system's reason, and never saved over, whatever the run adds.
struct UnreadableBook {
    const char *name;
    // Runs after the good file has been written and makes it unreadable in the row's own way.
    std::function<void(const QString &path)> spoil;
    // The exact text expected after "Reason: " in the message, either the system's or the loader's
    // own.
    const char *reason;
    bool needsUnprivileged; // root reads any file
};

void PrintTo(const UnreadableBook &c, std::ostream *os)
{
    *os << c.name;
}

class UnreadableBookTest : public booktest::GameFolderTest,
                           public ::testing::WithParamInterface<UnreadableBook> {
protected:
    QString file() const { return gamePath(u"TarvexAddressBook.lst"_s); }
};

// A failed read must differ from a missing file: the book stays not loaded, and that is what keeps
// the later save from replacing entries the user could not see. The user is told once, at the
// load, and the save stays silent.
TEST_P(UnreadableBookTest, IsToldAtStartAndNeverSavedOver)
{
    if (GetParam().needsUnprivileged) TARVEX_RUN_UNPRIVILEGED();
    writeBytes(file(), kOneEntry);
    GetParam().spoil(file());
    // Taken after the spoiling, so it is the size the file must still have after the save.
    const qint64 size = QFileInfo(file()).size();
    testsupport::FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    AddressBook book;
    LoadAddressBook(book, run.log());
    ASSERT_EQ(dialogs.messages().size(), 1);
    const auto m = dialogs.messages().first();
    EXPECT_EQ(m.title, u"Address Book Not Read"_s);
    EXPECT_EQ(m.icon, platform::Icon::Error);
    EXPECT_EQ(m.text,
        u"The address book could not be read from:\r\n"_s + file() + u"\r\n\r\nReason: "_s
            + QString::fromLatin1(GetParam().reason)
            + u"\r\n\r\nTarvex will not save over this file when it closes, so no entry in it is lost; "
              u"entries added or changed in this run are not kept. Make the file readable again, or move it "
              u"away to start a new book."_s);
    EXPECT_FALSE(book.loaded());
    EXPECT_EQ(book.AddressCount(), 0);
    // The run adds an entry; the shutdown leaves the file as it was.
    ASSERT_TRUE(book.add({ u"New"_s, u"10.0.0.2"_s }));
    // Returns true although the new entry is not kept: leaving the file alone is the intended
    // result here, not an error.
    EXPECT_TRUE(SaveAddressBook(book, run));
    EXPECT_EQ(dialogs.messages().size(), 1) << "nothing more is said at the end";
    // Gives the right to read back, without which the bytes could not be compared below.
    QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QFileInfo(file()).size(), size);
    // True where only the rights were changed. The enlarged file has another length and is judged
    // by its size alone.
    if (size == kOneEntry.size()) {
        EXPECT_EQ(readBytes(file()), kOneEntry);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableBookTest,
    ::testing::Values(
        UnreadableBook { "NoRightToRead", [](const QString &p) { ASSERT_TRUE(QFile::setPermissions(p, {})); },
            "Permission denied", true },
        UnreadableBook { "LargerThanAnyBook",
            [](const QString &p) {
                // 16 << 20 is 16777216 bytes, so the file becomes one byte larger than the limit.
                // truncate() extends it with zero bytes, and no data of that size has to be
                // written.
                ASSERT_EQ(::truncate(QFile::encodeName(p).constData(), (16 << 20) + 1), 0);
            },
            "the file is larger than 16 MiB, far more than it ever holds", false }),
    [](const auto &info) { return std::string(info.param.name); });

// A save that fails says why, after the words of old about a full drive.
// Each gets the game folder and a folder of the test's own outside it.
struct BookSaveFailure {
    const char *name;
    std::function<void(const QString &game, const QString &own)> block; // undone by unblock
    std::function<void(const QString &game, const QString &own)> unblock;
    // A function and not a fixed text, because the message about the link contains a path that is
    // known only when the test runs.
    std::function<QString(const QString &own)> reason;
    bool needsUnprivileged;
};

void PrintTo(const BookSaveFailure &c, std::ostream *os)
{
    *os << c.name;
}

class BookSaveFailureTest : public booktest::GameFolderTest,
                            public ::testing::WithParamInterface<BookSaveFailure> { };

TEST_P(BookSaveFailureTest, NamesTheRealReason)
{
    if (GetParam().needsUnprivileged) TARVEX_RUN_UNPRIVILEGED();
    const QString folder = game.path();
    const QString own = env.root();
    GetParam().block(folder, own);
    AddressBook book = bookOf({ { u"a"_s, u"b"_s } });
    testsupport::FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    // The result is kept and checked after unblock(), so that no failed assertion can leave the
    // test while the folder is still read-only, which would also hinder its removal.
    const bool saved = SaveAddressBook(book, run);
    GetParam().unblock(folder, own);
    EXPECT_FALSE(saved);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().text,
        u"Error saving address book data\r\nPlease check that drive '"_s + QDir::currentPath().left(1)
            + u"' is not full\r\n\r\n"_s + GetParam().reason(own));
    EXPECT_EQ(dialogs.messages().first().title, u"Error Saving Data"_s);
}

INSTANTIATE_TEST_SUITE_P(Causes, BookSaveFailureTest,
    ::testing::Values(BookSaveFailure { "ReadOnlyGameFolder",
                          [](const QString &g, const QString &) {
                              // The folder can still be listed and entered, but no file can be
                              // created or replaced in it. Root is not held back by these rights,
                              // hence the true at the end of the row.
                              ASSERT_TRUE(QFile::setPermissions(g, QFile::ReadOwner | QFile::ExeOwner));
                          },
                          [](const QString &g, const QString &) {
                              QFile::setPermissions(
                                  g, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                          },
                          [](const QString &) { return u"Permission denied"_s; }, true },
        // A link the game folder came with, to a file of the user's elsewhere.
        BookSaveFailure { "LinkOutOfTheGameFolder",
            [](const QString &g, const QString &own) {
                // The link leads from the book's name to a file outside the game folder. A save
                // that followed it would overwrite that file, so this row uses its unblock step to
                // check that the contents are unchanged.
                writeBytes(own + u"/victim"_s, "mine\n");
                ASSERT_TRUE(QFile::link(own + u"/victim"_s, g + u"/TarvexAddressBook.lst"_s));
            },
            [](const QString &, const QString &own) { EXPECT_EQ(readBytes(own + u"/victim"_s), "mine\n"); },
            [](const QString &own) -> QString {
                return u"it is a link to "_s + own + u"/victim, outside the game folder"_s;
            },
            false }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
