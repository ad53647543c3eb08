// The main menu's "Open 'base' Directory" on a desktop with nothing that shows
// folders: the message says so, a moment after the click, instead of nothing.
#include "launcher/shell/ui/frmMain.h"
#include "tests/launcher/shell/ShellFixture.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Icon;

namespace {

TEST_F(ShellFixture, OpeningAFolderWithNoFileManagerSaysSo)
{
    QDir::setCurrent(makeGame(u"SiN"_s));
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    {
        // xdg-open as it answers where nothing shows folders.
        QFile f(bin.filePath(u"xdg-open"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    env.set("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");
    frmMain main;
    dialogs.answer(Answer::OK);
    main.findChild<QAction *>(u"mnuRMBOpenBaseDir"_s)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.calls().isEmpty(); }, 20000));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"Unables to open the 'base' directory\r\n\r\n"
        u"No program that shows folders (a file manager) is installed. Install one, "
        u"for example on Debian: sudo apt-get install pcmanfm"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Cant Open base Dir!"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Information);
    main.ExitWithoutSaving();
}

} // namespace
