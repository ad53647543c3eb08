// Note files: exact bytes, how fields read back (also from damaged files),
// names that must stay inside the notes folder, packaged maps' subfolders.
#include "launcher/notes/MapNote.h"

#include "platform/TextCodec.h"
#include "tests/launcher/notes/NoteTestSupport.h"
#include "tests/support/FakeDialogs.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using notetest::readBytes;
using notetest::writeBytes;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// The note behind the golden file dm1_note.txt: a change to a field here needs the same change
// there. Size is left unset so that reading an empty field can be tested.
MapNote damNote()
{
    MapNote n;
    n.MapName = u"  The Dam  "_s;
    n.URL = u"www.example.org/dm1.zip"_s;
    n.AuthName = u"Jane Doe"_s;
    n.AuthContact = u"jane@example.org"_s;
    n.Desc = u"First line\r\nSecond caf\u00e9 line\r\nThird line"_s;
    n.Rating = u"8/10"_s;
    return n;
}

class NoteFiles : public notetest::GameFolderTest { };

} // namespace

TEST_F(NoteFiles, WritesTheGoldenBytesCreatingTheFoldersAndReadsThemBack)
{
    // The fixture creates just "base", so saving has to make the two folders below it.
    ASSERT_FALSE(QFileInfo::exists(gamePath(u"base/maps"_s)));
    ASSERT_TRUE(SaveMapNote(u"dm1"_s, damNote()));
    EXPECT_EQ(readBytes(notePath(u"dm1"_s)), notetest::goldenBytes(u"dm1_note.txt"_s));
    EXPECT_TRUE(MapNoteExists(u"dm1"_s));

    MapNote expected = damNote();
    expected.MapName = u"The Dam"_s; // outer blanks are trimmed on reading
    EXPECT_EQ(ReadMapNote(u"dm1"_s), expected);
    // An empty field is two delimiters in a row and must not run on into the next field. The key
    // is given in lower case on purpose.
    EXPECT_EQ(ReadNoteField(u"dm1"_s, u"size:"_s), QString()) << "an empty field reads empty";
    EXPECT_EQ(ReadNoteField(u"dm1"_s, u"Rating:"_s), u"8/10"_s);
    // A missing file reads like an empty field; MapNoteExists is what tells the two apart.
    EXPECT_EQ(ReadNoteField(u"missing"_s, u"Rating:"_s), QString());
}

TEST_F(NoteFiles, FoundAndReplacedIgnoringCase)
{
    // The fixture's lower-case "base" has to go first. On a file system that respects case it
    // would stand beside "Base", and the lookup would have two folders to choose from.
    ASSERT_TRUE(QDir(gamePath(u"base"_s)).removeRecursively());
    writeBytes(gamePath(u"Base/Maps/Notes/DM2_NOTE.TXT"_s), "Rating:\x96old\x96\r\n");
    EXPECT_TRUE(MapNoteExists(u"dm2"_s));
    EXPECT_EQ(ReadNoteField(u"dm2"_s, u"Rating:"_s), u"old"_s);
    MapNote n;
    n.Rating = u"new"_s;
    ASSERT_TRUE(SaveMapNote(u"dm2"_s, n));
    EXPECT_EQ(ReadNoteField(u"dm2"_s, u"Rating:"_s), u"new"_s);
    // Saving must write into the file found, with its spelling kept. Building the path from the
    // map name alone would leave a second note next to the old one.
    EXPECT_EQ(QDir(gamePath(u"Base/Maps/Notes"_s)).entryList(QDir::Files), QStringList { u"DM2_NOTE.TXT"_s });
    EXPECT_FALSE(QFileInfo::exists(gamePath(u"base/maps"_s)));
}

TEST_F(NoteFiles, APackagedMapKeepsItsSubfolder)
{
    MapNote n;
    n.MapName = u"Castle"_s;
    ASSERT_TRUE(SaveMapNote(u"ctf/castle"_s, n));
    EXPECT_TRUE(QFileInfo(notePath(u"ctf/castle"_s)).isFile());
    EXPECT_TRUE(MapNoteExists(u"ctf\\castle"_s)) << "either separator names it";
    ASSERT_TRUE(SaveMapNote(u"dm1"_s, n));
    // An empty file still counts as a note. The entries after it must not be listed: one lacks the
    // "_note.txt" ending, one has no map name before it, one is hidden and one is a folder. The
    // list comes back sorted, with "/" between subfolder and map.
    writeBytes(notePath(u"Arena"_s), "");
    writeBytes(gamePath(u"base/maps/notes/readme.txt"_s), "");
    writeBytes(gamePath(u"base/maps/notes/_note.txt"_s), "");
    writeBytes(gamePath(u"base/maps/notes/.hidden_note.txt"_s), "");
    QDir().mkpath(gamePath(u"base/maps/notes/folder_note.txt"_s));
    EXPECT_EQ(ListMapNotes(), (QStringList { u"Arena"_s, u"ctf/castle"_s, u"dm1"_s }));

    EXPECT_TRUE(DeleteMapNote(u"ctf/castle"_s));
    EXPECT_FALSE(MapNoteExists(u"ctf/castle"_s));
    EXPECT_FALSE(DeleteMapNote(u"ctf/castle"_s)) << "nothing left to delete";
}

TEST_F(NoteFiles, NoNotesFolderListsNothing)
{
    EXPECT_TRUE(ListMapNotes().isEmpty());
}

namespace {

// The parameter comes in through WithParamInterface because NoteFiles already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class RefusedNames : public NoteFiles, public ::testing::WithParamInterface<const char16_t *> { };

} // namespace

TEST_P(RefusedNames, StayOutOfEveryFolder)
{
    const QString name = QString::fromUtf16(GetParam());
    EXPECT_FALSE(IsNoteMapName(name));
    // An empty path is the sign of a refused name.
    EXPECT_TRUE(MapNotePath(name).isEmpty());
    EXPECT_FALSE(SaveMapNote(name, damNote()));
    EXPECT_FALSE(MapNoteExists(name));
    EXPECT_FALSE(DeleteMapNote(name));
    // A refusal must also leave nothing behind. Creating the folders before checking the name
    // would return false and still fail here.
    EXPECT_FALSE(QFileInfo::exists(gamePath(u"base/maps"_s)));
    EXPECT_EQ(
        QDir(game.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { u"base"_s });
    EXPECT_TRUE(QDir(gamePath(u"base"_s)).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(u"/tmp/abs_note.txt"_s));
}

// Besides the empty name these are climbing, absolute and drive paths. "ctf/../../../escape"
// starts like a proper subfolder but resolves to "base/escape", and the backslash rows show that
// both separators are checked.
INSTANTIATE_TEST_SUITE_P(Names, RefusedNames,
    ::testing::Values(u"", u"..", u"../../escape", u"ctf/../../../escape", u"ctf\\..\\..\\x", u"/tmp/abs",
        u"\\abs", u"c:x", u"C:\\x"));

TEST_F(NoteFiles, AWildcardInTheNameIsNoPattern)
{
    // The saved note gives the patterns something to match: used as a file name filter, both "*"
    // and "dm?" would find dm1_note.txt.
    ASSERT_TRUE(SaveMapNote(u"dm1"_s, damNote()));
    EXPECT_FALSE(MapNoteExists(u"*"_s));
    EXPECT_FALSE(MapNoteExists(u"dm?"_s));
}

namespace {

struct FieldCase {
    const char *name;
    // Raw file bytes, decoded by the test, which turns the delimiter 0x96 into U+2013. A digit
    // directly after it needs a split literal, since "\x969" would be read as one escape.
    QByteArray file;
    const char16_t *key;
    const char16_t *expected;
};

void PrintTo(const FieldCase &c, std::ostream *os)
{
    *os << c.name;
}

class NoteFieldRead : public ::testing::TestWithParam<FieldCase> { };

} // namespace

TEST_P(NoteFieldRead, ReadsAsTheFirstKeyAndItsDelimitersSay)
{
    const QString text = platform::decode1252(GetParam().file);
    EXPECT_EQ(
        NoteFieldFromText(text, QString::fromUtf16(GetParam().key)), QString::fromUtf16(GetParam().expected));
}

// The first occurrence of the key counts, in any case and even inside an earlier value. If a
// delimiter follows it directly and another one closes, the text between them is the value,
// trimmed. Otherwise the value is the next word: "MapName: The Dam" gives "The", and an unclosed
// delimiter stays part of the word.
INSTANTIATE_TEST_SUITE_P(Files, NoteFieldRead,
    ::testing::Values(FieldCase { "MissingKey", "MapName:\x96x\x96\r\n", u"Rating:", u"" },
        FieldCase { "KeyInOtherCase", "rating:\x96 good \x96\r\n", u"Rating:", u"good" },
        FieldCase { "DelimiterInsideAValue", "Desc:\x96one\x96two\x96\r\n", u"Desc:", u"one" },
        FieldCase { "LaterKeyInsideADescription",
            "Desc:\x96See Rating: below for it\x96\r\nRating:\x96"
            "9\x96\r\n",
            u"Rating:", u"below" },
        FieldCase { "NoDelimitersAtAll", "MapName: The Dam\r\nURL: x\r\n", u"MapName:", u"The" },
        FieldCase { "OpeningDelimiterOnly", "Rating:\x96open end", u"Rating:", u"\u2013open" },
        FieldCase { "KeyAtTheVeryEnd", "Rating:", u"Rating:", u"" },
        FieldCase { "MultiLineValue", "Desc:\x96  a\r\nb  \x96\r\n", u"Desc:", u"a\r\nb" }),
    [](const ::testing::TestParamInfo<FieldCase> &info) { return std::string(info.param.name); });

TEST(NoteText, AMegabyteOfTextRoundTrips)
{
    MapNote big;
    big.Desc = QString(1 << 20, QLatin1Char('x'));
    // Read as a bare word, the value would stop at this blank after 1000 characters; between its
    // delimiters it has to come back whole.
    big.Desc[1000] = QLatin1Char(' ');
    big.Rating = u"5"_s;
    const MapNote read = NoteFromText(NoteFileText(big));
    EXPECT_EQ(read.Desc, big.Desc);
    EXPECT_EQ(read.Rating, u"5"_s);
    // One huge line with neither keys' delimiters nor line ends.
    EXPECT_EQ(NoteFromText(u"Desc:"_s + QString(1 << 20, QLatin1Char('y'))).Desc.size(), 1 << 20);
}

TEST(NoteText, TheDelimiterIsByte0x96)
{
    MapNote n;
    n.Rating = u"r"_s;
    const QByteArray bytes = platform::encode1252(NoteFileText(n));
    // Fields without a value are still written, as two delimiters in a row, with MapName first and
    // Rating last.
    EXPECT_TRUE(bytes.startsWith("MapName:\x96\x96\r\nURL:\x96\x96\r\n"));
    EXPECT_TRUE(bytes.endsWith("Rating:\x96r\x96\r\n"));
}

class DeleteFromThePopup : public NoteFiles {
protected:
    testsupport::FakeDialogs dialogs;
};

TEST_F(DeleteFromThePopup, AsksFirstAndWarnsWhenThereIsNoNote)
{
    ASSERT_TRUE(SaveMapNote(u"dm1"_s, damNote()));
    // The answers are used in order: No keeps the note, Yes deletes it, and OK closes the warning
    // of the third call.
    dialogs.answer(Answer::No).answer(Answer::Yes).answer(Answer::OK);
    ConfirmDeleteMapNote(u"dm1"_s);
    EXPECT_TRUE(MapNoteExists(u"dm1"_s));
    ConfirmDeleteMapNote(u"dm1"_s);
    EXPECT_FALSE(MapNoteExists(u"dm1"_s));
    ConfirmDeleteMapNote(u"dm1"_s);

    const auto m = dialogs.messages();
    // Three messages for three calls mean that a successful delete shows no further box and that a
    // missing note is reported without asking first. The assertion stops the test here because
    // at(2) would be out of range on a shorter list.
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m.at(0).text, u"Are you sure you want to delete the map note for 'dm1'?"_s);
    EXPECT_EQ(m.at(0).title, u"Delete dm1 Note?"_s);
    EXPECT_EQ(m.at(0).icon, Icon::Question);
    EXPECT_EQ(m.at(0).buttons, Buttons::YesNo);
    EXPECT_EQ(m.at(2).text, u"No note file found for 'dm1'"_s);
    EXPECT_EQ(m.at(2).title, u"No Note File Found"_s);
    EXPECT_EQ(m.at(2).icon, Icon::Exclamation);
}
