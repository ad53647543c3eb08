// The document viewer on temporary game folders, its window built for real (offscreen).
#include "launcher/commands/ui/DocumentViewer.h"

#include "launcher/commands/DocFiles.h"
#include "launcher/commands/ui/frmSelectTextFile.h"
#include "tests/launcher/commands/CommandsTestSupport.h"
#include "tests/launcher/commands/ui/CommandsWindowSupport.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeShell.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using commandstest::GameFolder;
using commandstest::OpenRecorder;
using testsupport::FakeDialogs;

namespace {

// Runs the document viewer against real folders, with the file opener and the message boxes
// replaced by recorders. ShowTextFile has three outcomes: a message when no document is found,
// opening at once when there is one, and a modal list window when there are several. That window
// blocks the call, so a timer has to be started beforehand to act on it from inside its event
// loop. The later tests build frmSelectTextFile directly, without the modal call.
class DocViewer : public ::testing::Test {
protected:
    // ShowTextFile with what the modal list window (if one opens) does meanwhile.
    bool showWith(const QString &gameDir, const std::function<void(frmSelectTextFile &)> &inWindow)
    {
        bool sawWindow = false;
        // A timer of this call only: when no window opens it must not fire in a later test.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
            // The cast gives null when no modal window is open or when it is of another type;
            // sawWindow then stays false.
            auto *w = qobject_cast<frmSelectTextFile *>(QApplication::activeModalWidget());
            if (!w) return;
            sawWindow = true;
            inWindow(*w);
            // A window the callback left open has to be closed here, or ShowTextFile would not
            // return and the test would hang.
            if (w->isVisible()) w->reject();
        });
        // Must come before ShowTextFile: a timeout of zero fires as soon as the modal window's
        // event loop runs.
        timer.start(0);
        ShowTextFile(gameDir, DebugLog(), nullptr);
        return sawWindow;
    }
    // Links in the path are resolved, as a temporary folder may itself be reached through one and
    // the plain path would then not compare equal.
    QString real(const QString &rel) const { return QDir(game.absolute(rel)).canonicalPath(); }

    GameFolder game;
    OpenRecorder opener;
    FakeDialogs dialogs;
};

TEST_F(DocViewer, OneDocumentOpensAtOnce)
{
    game.file(u"ctf/readme.txt"_s);
    // An empty docs folder adds no entry, so there is still just one document and no window.
    game.dir(u"ctf/docs"_s);
    EXPECT_FALSE(showWith(u"ctf"_s, [](frmSelectTextFile &) {}));
    EXPECT_EQ(opener.opened, QStringList { real(u"ctf/readme.txt"_s) });
    // The quotes keep a name with a blank together as one argument. No such file exists here: the
    // target is built from the two names alone.
    EXPECT_EQ(DocTarget(u"ctf"_s, u"docs\\a b.txt"_s), u"\"ctf\\docs\\a b.txt\""_s);
}

TEST_F(DocViewer, NoDocumentsIsAMessage)
{
    game.file(u"base/autoexec.cfg"_s);
    dialogs.answer(platform::Answer::OK);
    EXPECT_FALSE(showWith(u"base"_s, [](frmSelectTextFile &) {}));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, u"No Document files found"_s);
    EXPECT_EQ(dialogs.messages()[0].title, u"Tarvex"_s);
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Information);
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(DocViewer, SeveralAreOfferedAndEachDisplayOpensOne)
{
    game.file(u"ctf/readme.txt"_s);
    game.file(u"ctf/docs/manual.html"_s);
    QStringList shown;
    const bool sawWindow = showWith(u"ctf"_s, [&](frmSelectTextFile &w) {
        shown = w.entries();
        EXPECT_EQ(w.windowTitle(), u"Select File To View"_s);
        auto *list = w.findChild<QListWidget *>(u"lstTextFiles"_s);
        auto *display = w.findChild<QPushButton *>(u"cmdDisplay"_s);
        EXPECT_FALSE(display->isEnabled()) << "nothing is selected at first";
        // Clicking a disabled button does nothing, so no file may be opened.
        display->click();
        EXPECT_TRUE(opener.opened.isEmpty());
        list->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
        EXPECT_TRUE(display->isEnabled());
        // Return on the window acts like the display button and opens row 1, the manual.
        QTest::keyClick(&w, Qt::Key_Return);
        list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        display->click();
        EXPECT_TRUE(w.isVisible()) << "the window stays for the next one";
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_TRUE(sawWindow);
    EXPECT_EQ(shown, (QStringList { u"readme.txt"_s, u"docs\\manual.html"_s }));
    // In the order of display, not of the list: row 1 was shown first, then row 0.
    EXPECT_EQ(opener.opened, (QStringList { real(u"ctf/docs/manual.html"_s), real(u"ctf/readme.txt"_s) }));
}

TEST_F(DocViewer, WithoutAModBaseAndItsDocsAreListed)
{
    game.file(u"base/sin.txt"_s);
    game.file(u"base/docs/patch.wri"_s);
    // Belongs to a mod that is not chosen, so it must not appear in the list.
    game.file(u"ctf/other.txt"_s);
    testsupport::FakeStateAccess shell;
    QStringList shown;
    // showWith passes a folder name; this test needs the overload that takes the folder from the
    // shell's state, so it sets up its own timer.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        if (auto *w = qobject_cast<frmSelectTextFile *>(QApplication::activeModalWidget())) {
            shown = w->entries();
            w->reject();
        }
    });
    timer.start(0);
    ShowTextFile(shell, DebugLog(), nullptr);
    EXPECT_EQ(shown, (QStringList { u"sin.txt"_s, u"docs\\patch.wri"_s }));
}

TEST_F(DocViewer, LogLinesAndDoubleClick)
{
    commandstest::DebugLogCapture log;
    game.file(u"base/a.txt"_s);
    game.file(u"base/b.txt"_s);
    frmSelectTextFile w(u"base"_s, FindDocFiles(u"base"_s), log.debugLog());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto *list = w.findChild<QListWidget *>(u"lstTextFiles"_s);
    // Item rectangles are in viewport coordinates, which is why the mouse events go to the
    // viewport and not to the list.
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(list->currentRow(), 1);
    w.findChild<QPushButton *>(u"cmdClose"_s)->click();
    // One entry for a click and a double click: the single click only selects.
    EXPECT_EQ(opener.opened, QStringList { real(u"base/b.txt"_s) });
    EXPECT_EQ(log.lines(),
        (QStringList {
            u"Showing list of doc files..."_s, u"\tdisplaying b.txt"_s, u"..closing doc file list"_s }));
}

TEST_F(DocViewer, Screenshot)
{
    // The window shows the names it is given, so the picture needs no files on disk.
    const QStringList entries { u"readme.txt"_s, u"ctf_rules.txt"_s, u"index.html"_s, u"docs\\manual.html"_s,
        u"docs\\changes.wri"_s };
    frmSelectTextFile w(u"ctf"_s, entries, DebugLog());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.findChild<QListWidget *>(u"lstTextFiles"_s)->setCurrentRow(3, QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(commandstest::SaveScreenshot(&w, u"frmSelectTextFile.png"_s));
}

} // namespace
