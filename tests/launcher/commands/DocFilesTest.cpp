// The document lists: which files count as documents, in which order, and
// what a name leading out of the game folder finds.
#include "launcher/commands/DocFiles.h"

#include "tests/launcher/commands/CommandsTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using commandstest::GameFolder;

namespace {

// Builds small game folders and checks what the document search returns for them. FindDocFiles
// gives the whole list for one folder, with names relative to that folder. ListDocFiles and
// ListDocFilesMatching add to a list the caller owns and return whether they found something.
class DocFiles : public ::testing::Test {
protected:
    GameFolder game;
};

TEST_F(DocFiles, OrderOfTypesThenFolders)
{
    game.file(u"ctf/z.txt"_s);
    game.file(u"ctf/readme.HTML"_s);
    game.file(u"ctf/a.wri"_s);
    game.file(u"ctf/manual.doc"_s);
    game.file(u"ctf/b.TXT"_s);
    game.file(u"ctf/Docs/guide.html"_s);
    game.file(u"ctf/Docs/notes.txt"_s);
    // The files were created in mixed order, so the result shows the sort: txt, html, doc, wri, by
    // name within a type, then the docs folder by type again.
    EXPECT_EQ(FindDocFiles(u"ctf"_s),
        (QStringList { u"b.TXT"_s, u"z.txt"_s, u"readme.HTML"_s, u"manual.doc"_s, u"a.wri"_s,
            u"docs\\notes.txt"_s, u"docs\\guide.html"_s }));
}

TEST_F(DocFiles, OtherFilesAreNeverListed)
{
    for (const QString &name :
        { u"a.docx"_s, u"a.txt.bak"_s, u"a.cfg"_s, u"a.rtf"_s, u"txt"_s, u".hidden.txt"_s })
        game.file(u"base/"_s + name);
    // A folder named like a document does not count, nor does a file one level below docs.
    game.dir(u"base/folder.txt"_s);
    game.file(u"base/docs/sub/deep.txt"_s);
    EXPECT_TRUE(FindDocFiles(u"base"_s).isEmpty());
    QStringList list;
    EXPECT_FALSE(ListDocFiles(u"base"_s, QString(), list));
    EXPECT_FALSE(ListDocFilesMatching(u"base"_s, u"docs\\"_s, u"*.txt"_s, list));
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(DocFiles, ListingAppendsAndReportsWhatItFound)
{
    game.file(u"base/a.htm"_s);
    game.file(u"base/b.html"_s);
    QStringList list { u"kept"_s };
    EXPECT_TRUE(ListDocFilesMatching(u"base"_s, QString(), u"*.htm*"_s, list));
    // False although the list is not empty: the result speaks of this call alone.
    EXPECT_FALSE(ListDocFilesMatching(u"base"_s, QString(), u"*.txt"_s, list));
    EXPECT_EQ(list, (QStringList { u"kept"_s, u"a.htm"_s, u"b.html"_s }));
}

TEST_F(DocFiles, ANameLeavingTheGameFolderFindsNothing)
{
    game.file(u"base/readme.txt"_s);
    // This is what "." or "base/.." would list if such names were followed.
    game.file(u"outside.txt"_s);
    for (const QString &dir : { u"."_s, u".."_s, u"base/.."_s, u"base\\.."_s, u"/tmp"_s, u"*"_s })
        EXPECT_TRUE(FindDocFiles(dir).isEmpty()) << qPrintable(dir);
}

} // namespace
