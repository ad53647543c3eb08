// Finding the game folder at start-up: "/path:", the start folder, the stored folder, the browser.
#include "launcher/shell/ui/frmMain.h"
#include "platform/SettingsStore.h"
#include "tests/launcher/shell/ShellFixture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Runs CheckForSiN on its own, without Load. A test first sets the current folder, the stored
// folder and the scripted dialog answers, since the search depends on all three, then checks which
// dialogs came, where the process ended up, what was stored and what was logged.
class StartupSearchTest : public ShellFixture {
protected:
    static QString storedDir()
    {
        return platform::SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"SiN Dir"_s);
    }
    // Writes the same setting that storedDir reads and the search falls back on, so it must be
    // called before CheckForSiN to have an effect.
    static void storeDir(const QString &dir)
    {
        platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"SiN Dir"_s, dir);
    }
    // Canonical paths make two spellings of one folder equal, for instance when the temporary
    // folder is reached through a symbolic link. A folder that does not exist gives an empty
    // string, so compare existing folders only.
    static QString current() { return QFileInfo(QDir::currentPath()).canonicalFilePath(); }
    static QString canonical(const QString &dir) { return QFileInfo(dir).canonicalFilePath(); }
};

TEST_F(StartupSearchTest, StartedInsideTheGameFolderAsksNothingAndStoresIt)
{
    const QString game = makeGame(u"SiN"_s);
    QDir::setCurrent(game);
    frmMain main(debugging());
    main.CheckForSiN();

    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_FALSE(main.Ended());
    EXPECT_EQ(current(), canonical(game));
    EXPECT_EQ(canonical(storedDir()), canonical(game));
    // The exact log shows that the search stopped at the start folder: there is no "/path:" line
    // and none about reading the stored folder.
    EXPECT_EQ(
        logLines(), (QStringList { u"finding SiN..."_s, u"SiN found (base) in "_s + QDir::currentPath() }));
}

TEST_F(StartupSearchTest, PathSwitchWithAndWithoutTrailingBackslash)
{
    const QString game = makeGame(u"Game Dir"_s);
    for (const QString &suffix : { QString(), u"\\"_s }) {
        // The previous round left the process inside the game folder and its lines in the log.
        // Moving out and deleting the log lets the second round prove the switch by itself and
        // compare the log exactly.
        QDir::setCurrent(games.path());
        QFile::remove(DebugLogPath());
        // The folder name holds a space, hence the quotes. In the second round the backslash
        // stands right before the closing quote and must count as the end of the path, not as an
        // escape for the quote.
        frmMain main(debugging(u"/debug /path:\""_s + game + suffix + u"\""_s));
        main.CheckForSiN();

        EXPECT_TRUE(dialogs.calls().isEmpty()) << suffix.toStdString();
        EXPECT_EQ(current(), canonical(game)) << suffix.toStdString();
        EXPECT_EQ(logLines(),
            (QStringList { u"finding SiN..."_s, u"\t/path: used"_s, u"\t/path: dir is valid"_s,
                u"SiN found (base) in "_s + QDir::currentPath() }));
    }
}

TEST_F(StartupSearchTest, PathWithoutBaseWarnsOnceThenUsesTheStoredFolder)
{
    const QString stored = makeGame(u"Stored"_s);
    const QString noBase = makeFolder(u"Empty"_s);
    storeDir(stored);
    // The start folder has no "base" either, so the stored folder is the one place left that can
    // satisfy the search.
    QDir::setCurrent(makeFolder(u"Elsewhere"_s));
    dialogs.answer(Answer::OK);

    frmMain main(debugging(u"/path:"_s + noBase));
    main.CheckForSiN();

    ASSERT_EQ(dialogs.calls().size(), 1);
    const auto &call = dialogs.calls().first();
    // The message repeats the folder as it was given in the switch, whereas the log line checked
    // below has the canonical path.
    EXPECT_EQ(call.text,
        u"SiN was not found in the directory specified in the command line.\r\n"
        u"The directory specified is:\r\n"_s
            + noBase);
    EXPECT_EQ(call.title, u"SiN Not In Specifided Directory"_s);
    EXPECT_EQ(call.icon, Icon::Error);
    EXPECT_EQ(call.buttons, Buttons::OKCancel);
    EXPECT_EQ(current(), canonical(stored));
    EXPECT_EQ(logLines(),
        (QStringList { u"finding SiN..."_s, u"\t/path: used"_s, u"\t/path: dir is valid"_s,
            u"#SiN not found (base) in "_s + canonical(noBase),
            u"Reading SiN dir from registery, default location C:\\SiN"_s }));
}

TEST_F(StartupSearchTest, PathWithoutBaseWarnsOncePerPass)
{
    // Nothing stored holds "base": the browser is offered, and its folder takes
    // effect on the next pass, which warns about "/path:" again.
    const QString picked = makeGame(u"Picked"_s);
    const QString noBase = makeFolder(u"Empty"_s);
    QDir::setCurrent(makeFolder(u"Elsewhere"_s));
    // The answers are used up in order across two passes: OK to the warning, a folder for the
    // browser, then OK to the warning of the second pass, which finds the picked folder in the
    // settings and needs no second browser.
    dialogs.answer(Answer::OK).folder(picked).answer(Answer::OK);

    frmMain main(debugging(u"/path:"_s + noBase));
    main.CheckForSiN();

    ASSERT_EQ(dialogs.calls().size(), 3);
    EXPECT_EQ(dialogs.calls().at(0).title, u"SiN Not In Specifided Directory"_s);
    EXPECT_EQ(dialogs.calls().at(1).kind, testsupport::FakeDialogs::Kind::PickFolder);
    EXPECT_EQ(dialogs.calls().at(1).text, u"Select SiN Directory"_s);
    EXPECT_EQ(dialogs.calls().at(2).title, u"SiN Not In Specifided Directory"_s);
    EXPECT_EQ(current(), canonical(picked));
    EXPECT_EQ(storedDir(), picked);
    EXPECT_TRUE(logLines().contains(u"#SiN not in specifide folder..."_s));
}

TEST_F(StartupSearchTest, MissingPathFolderWarnsAndFallsBackToTheStartFolder)
{
    const QString game = makeGame(u"Start"_s);
    QDir::setCurrent(game);
    // This folder is never created, which is what separates this case from a "/path:" folder that
    // exists but lacks "base".
    const QString missing = games.path() + u"/nowhere"_s;
    dialogs.answer(Answer::OK);

    frmMain main(debugging(u"/path:"_s + missing));
    main.CheckForSiN();

    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls().first().text,
        u"The SiN directory specified in the command line\r\n"
        u"does not exist. The directory specified is:\r\n"_s
            + missing);
    EXPECT_EQ(dialogs.calls().first().title, u"SiN Directory Does Not Exist"_s);
    EXPECT_EQ(dialogs.calls().first().icon, Icon::Error);
    EXPECT_EQ(dialogs.calls().first().buttons, Buttons::OKCancel);
    EXPECT_FALSE(main.Ended());
    EXPECT_EQ(current(), canonical(game));
    // As the switch led nowhere, the search goes on in the start folder, which holds "base". Just
    // the first four lines are compared.
    EXPECT_EQ(logLines().mid(0, 4),
        (QStringList { u"finding SiN..."_s, u"\t/path: used"_s, u"\t/path: dir not valid..."_s,
            u"SiN found (base) in "_s + QDir::currentPath() }));
}

TEST_F(StartupSearchTest, CancelInAPathMessageEndsTheProgram)
{
    // The start folder is a proper game folder, so answering OK here would let the search succeed
    // as in the test above. The missing "found" line therefore shows that Cancel stopped it.
    QDir::setCurrent(makeGame(u"Start"_s));
    dialogs.answer(Answer::Cancel);
    frmMain main(debugging(u"/path:"_s + games.path() + u"/nowhere"_s));
    main.CheckForSiN();

    EXPECT_TRUE(main.Ended());
    EXPECT_EQ(dialogs.calls().size(), 1);
    EXPECT_FALSE(logLines().contains(u"SiN found (base) in "_s + QDir::currentPath()));
    // The rule of equals signs is the last line of a logged shutdown, so Cancel ends by that
    // route.
    EXPECT_TRUE(logLines().last().startsWith(u"="_s));
}

TEST_F(StartupSearchTest, StoredFolderGoneOffersTheBrowser)
{
    storeDir(games.path() + u"/gone"_s);
    const QString picked = makeGame(u"Picked"_s);
    QDir::setCurrent(makeFolder(u"Elsewhere"_s));
    dialogs.folder(picked);

    frmMain main(debugging());
    main.CheckForSiN();

    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls().first().kind, testsupport::FakeDialogs::Kind::PickFolder);
    EXPECT_EQ(dialogs.calls().first().text, u"Select SiN Directory"_s);
    EXPECT_EQ(current(), canonical(picked));
    EXPECT_EQ(storedDir(), picked);
    // The stored folder is read twice: first the one that is gone, then, on the pass after the
    // browser, the one just picked and stored.
    EXPECT_EQ(logLines(),
        (QStringList { u"finding SiN..."_s, u"Reading SiN dir from registery, default location C:\\SiN"_s,
            u"#using browse for folder window to locate SiN"_s, u"#SiN not in specifide folder..."_s,
            u"Reading SiN dir from registery, default location C:\\SiN"_s }));
}

TEST_F(StartupSearchTest, CancelledBrowserEndsTheProgram)
{
    QDir::setCurrent(makeFolder(u"Elsewhere"_s));
    // An empty folder name plays the part of a cancelled browser.
    dialogs.folder(QString());
    frmMain main(debugging());
    main.CheckForSiN();

    EXPECT_TRUE(main.Ended());
    EXPECT_EQ(dialogs.calls().size(), 1);
    EXPECT_TRUE(storedDir().isEmpty());
}

// A first start (no saving shutdown yet) says what the browser asks for; a folder
// without "base" is refused with the reason, and the browser comes again.
class FirstStartSearch : public StartupSearchTest {
protected:
    // Runs after the base fixture is constructed and before the test body builds frmMain, so the
    // first-run mark is already set when the search looks for it. The start folder lacks "base",
    // which forces the search on to the browser.
    FirstStartSearch()
    {
        platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"FirstRun"_s, u"1"_s);
        QDir::setCurrent(makeFolder(u"Elsewhere"_s));
    }
    static QString noBaseText(const QString &folder)
    {
        // Adjacent literals are joined before the plus is applied, and the one suffix covers the
        // joined text, so the sentence about choosing again belongs to the same string.
        return u"The folder\r\n"_s + folder
            + u"\r\nholds no folder \"base\", so SiN is not installed there.\r\n\r\n"
              u"Choose the folder that holds \"base\":\r\nthrough Wine usually under ~/.wine/drive_c."_s;
    }
};

const QString kWhatIsAsked
    = u"Tarvex needs to know where SiN is installed.\r\n\r\n"
      u"In the next window, choose the SiN folder:\r\nthe one that holds the folder \"base\".\r\n"
      u"Installed through Wine, it is usually under ~/.wine/drive_c,\r\n"
      u"for example ~/.wine/drive_c/SiN."_s;

TEST_F(FirstStartSearch, SaysWhatIsAskedThenRefusesAFolderWithoutBase)
{
    const QString wrong = makeFolder(u"Downloads"_s);
    const QString game = makeGame(u"SiN"_s);
    // Four answers for four dialogs: OK to the explanation, the wrong folder, OK to the refusal,
    // then the right folder.
    dialogs.answer(Answer::OK).folder(wrong).answer(Answer::OK).folder(game);

    frmMain main(debugging());
    main.CheckForSiN();

    ASSERT_EQ(dialogs.calls().size(), 4);
    EXPECT_EQ(dialogs.calls().at(0).text, kWhatIsAsked);
    EXPECT_EQ(dialogs.calls().at(0).title, u"Where Is SiN?"_s);
    EXPECT_EQ(dialogs.calls().at(0).icon, Icon::Information);
    EXPECT_EQ(dialogs.calls().at(0).buttons, Buttons::OK);
    EXPECT_EQ(dialogs.calls().at(1).kind, testsupport::FakeDialogs::Kind::PickFolder);
    EXPECT_EQ(dialogs.calls().at(1).text, u"Select SiN Directory"_s);
    EXPECT_EQ(dialogs.calls().at(2).text, noBaseText(wrong));
    EXPECT_EQ(dialogs.calls().at(2).title, u"Not The SiN Folder"_s);
    EXPECT_EQ(dialogs.calls().at(2).icon, Icon::Exclamation);
    EXPECT_EQ(dialogs.calls().at(3).kind, testsupport::FakeDialogs::Kind::PickFolder);
    EXPECT_EQ(dialogs.calls().at(3).text, u"Select SiN Directory"_s);
    EXPECT_FALSE(main.Ended());
    EXPECT_EQ(current(), canonical(game));
    EXPECT_EQ(storedDir(), game) << "the folder without base is never stored";
    // The browser line appears once although the browser opened twice: a refused folder leads
    // straight back to the browser within the same pass. A new pass, with its second reading of
    // the setting, begins after a folder with "base" is picked.
    EXPECT_EQ(logLines(),
        (QStringList { u"finding SiN..."_s, u"Reading SiN dir from registery, default location C:\\SiN"_s,
            u"#using browse for folder window to locate SiN"_s, u"#no base in "_s + wrong,
            u"#SiN not in specifide folder..."_s,
            u"Reading SiN dir from registery, default location C:\\SiN"_s }));
}

TEST_F(FirstStartSearch, CancelAfterTheWordEndsTheProgram)
{
    // The explanation offers OK alone, so the browser that follows is the first place where the
    // user can cancel.
    dialogs.answer(Answer::OK).folder(QString());
    frmMain main(debugging());
    main.CheckForSiN();
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls().at(0).title, u"Where Is SiN?"_s);
    EXPECT_EQ(dialogs.calls().at(1).kind, testsupport::FakeDialogs::Kind::PickFolder);
    EXPECT_TRUE(main.Ended());
    EXPECT_TRUE(storedDir().isEmpty());
}

TEST_F(StartupSearchTest, LaterStartsRefuseAFolderWithoutBaseWithoutTheWord)
{
    // No first-run mark is set here, so the browser comes without the explanation, but a folder
    // without "base" is still refused with a reason.
    QDir::setCurrent(makeFolder(u"Elsewhere"_s));
    const QString wrong = makeFolder(u"Empty"_s);
    dialogs.folder(wrong).answer(Answer::OK).folder(QString());
    frmMain main(debugging());
    main.CheckForSiN();
    ASSERT_EQ(dialogs.calls().size(), 3);
    EXPECT_EQ(dialogs.calls().at(0).kind, testsupport::FakeDialogs::Kind::PickFolder);
    EXPECT_EQ(dialogs.calls().at(1).title, u"Not The SiN Folder"_s);
    EXPECT_EQ(dialogs.calls().at(2).kind, testsupport::FakeDialogs::Kind::PickFolder);
    // After a refusal the browser can still be cancelled, so the user is not held in a loop until
    // a valid folder is chosen.
    EXPECT_TRUE(main.Ended()) << "Cancel ends as before";
}

} // namespace
