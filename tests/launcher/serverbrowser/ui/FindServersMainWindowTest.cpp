// "Find Servers" from the real main window, with the add-in loaded, as the user
// reaches it: F6, the main menu, the address book's button; joining a server
// found on the local network starts the game connecting to it.
#include "launcher/addressbook/ui/frmAddressBook.h"
#include "launcher/addressbook/ui/frmNew.h"
#include "launcher/serverbrowser/ServerListModel.h"
#include "launcher/serverbrowser/ui/frmFindServers.h"
#include "launcher/shell/ui/frmMain.h"
#include "tests/launcher/addressbook/BookTestSupport.h"
#include "tests/launcher/serverbrowser/BrowserTestSupport.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/TempEnv.h"
#include "tools/SampleInstall.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using browsertest::StatusReplyKind;
using testsupport::onModal;

namespace {

// Uses EXPECT because an ASSERT returns without a value, which a function with a result cannot do.
// A wrong name is thus recorded as a failure and null is handed back.
template <class T> T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    EXPECT_NE(c, nullptr) << qPrintable(name);
    return c;
}

class FindServersMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        QString error;
        ASSERT_TRUE(MakeSampleInstall(game(), &error)) << qPrintable(error);
        // Position 0 answers and position 1 stays silent; the tests look for lan->address(0).
        lan = browsertest::bindLanRange({ StatusReplyKind::Normal, StatusReplyKind::Silent });
        ASSERT_TRUE(lan) << "no free port range";
        // Has to come before the main window, which is built next.
        cd = std::make_unique<testsupport::CurrentDirGuard>(game());
        main = std::make_unique<frmMain>();
        main->options().AutoCreateAutoexec = false;
        main->options().AlwaysSave = 0;
        // The local network is this machine's loopback only, on the test's own ports.
        main->options().LanBroadcast = { browsertest::kLoopbackBroadcast };
        main->options().LanPorts = PortRangeText(lan->range);
        main->show();
        main->activateWindow();
        // Shortcuts such as F6 go to the active window only, so a key sent before this would be
        // lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    QString game() const { return tmp.path() + u"/SiN"_s; }
    // The game runs as a process of its own, so its log is polled, for up to 20 seconds. The file
    // counts as complete once it holds the closing "--" line; until then a half-written log is
    // read again. On timeout the result is empty and the caller's check fails. It sleeps without
    // running the event loop, so the launch must already have been made.
    QByteArray launches() const
    {
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            QFile f(game() + u"/launches.log"_s);
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = f.readAll();
                if (bytes.contains("--\n")) return bytes;
            }
            QThread::msleep(20);
        }
        return {};
    }
    // The found server's row, once the window lists it.
    static int waitForRow(frmFindServers *w, const QString &address)
    {
        QTreeView *view = child<QTreeView>(w, u"lstServers"_s);
        // Stays -1 if the server does not turn up within ten seconds, so the wait's own result can
        // be dropped and callers check the row instead.
        int row = -1;
        (void)QTest::qWaitFor(
            [&] {
                // Goes through the view's own model, so the row is the one on screen. Later
                // answers can move it, so callers use it at once.
                for (int r = 0; r < view->model()->rowCount(); ++r) {
                    if (view->model()->index(r, ServerListModel::kAddress).data().toString() == address)
                        row = r;
                }
                return row >= 0;
            },
            10000);
        return row;
    }

    testsupport::TempEnv env;
    QTemporaryDir tmp;
    std::optional<browsertest::LanRange> lan;
    // Members are destroyed from the last to the first: the window goes before this guard, and the
    // guard before the temporary folder is deleted.
    std::unique_ptr<testsupport::CurrentDirGuard> cd;
    std::unique_ptr<frmMain> main;
    testsupport::FakeDialogs dialogs;
};

TEST_F(FindServersMainWindow, F6FindsTheServerOnTheLocalNetworkAndEnterJoinsIt)
{
    QString caption;
    // Set up before the key is sent, because the window is modal: the handler has to drive and
    // close it before the code after the key can go on. An ASSERT in here leaves the handler only,
    // not the test.
    onModal<frmFindServers>([&](frmFindServers *w) {
        caption = w->windowTitle();
        const int row = waitForRow(w, lan->address(0));
        ASSERT_GE(row, 0);
        QTreeView *view = child<QTreeView>(w, u"lstServers"_s);
        view->setFocus();
        // The keyboard's way: down to the server, then Enter.
        QTest::keyClick(view, Qt::Key_Home);
        // Home has put the current row at 0, so a server in row 2 takes two presses.
        for (int i = 0; i < row; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
    });
    QTest::keyClick(main.get(), Qt::Key_F6);
    EXPECT_EQ(caption, u"Find Servers"_s);
    const QByteArray log = launches();
    // The log has one argument per line. The closing line break matters: without it an address
    // ending in port 2245 would also match 22450.
    EXPECT_TRUE(log.contains(QByteArray("+connect\n" + lan->address(0).toUtf8() + "\n"))) << log.constData();
    EXPECT_TRUE(main->Ended()) << "Close On Run";
}

TEST_F(FindServersMainWindow, TheMainMenuHasItAfterTheAddressBookWithItsKey)
{
    auto *menu = child<QMenu>(main.get(), u"mnuRMB"_s);
    QStringList entries;
    // The shortcut is joined on after a tab, so text and key are compared together; an entry
    // without a key stays bare.
    for (QAction *a : menu->actions())
        entries << a->text() + (a->shortcut().isEmpty() ? QString() : u'\t' + a->shortcut().toString());
    const qsizetype book = entries.indexOf(u"&Address Book..."_s);
    ASSERT_GE(book, 0) << qPrintable(entries.join(u", "_s));
    // value() gives an empty string past the end, so a missing entry fails the comparison and does
    // not read outside the list.
    EXPECT_EQ(entries.value(book + 1), u"&Find Servers...\tF6"_s);

    // Shift+F10 opens the menu at the focused control; F is the entry's key.
    child<QComboBox>(main.get(), u"cboMapName"_s)->setFocus();
    bool opened = false;
    // Escape closes the window again, and the flag is what shows that it was opened.
    onModal<frmFindServers>([&](frmFindServers *w) {
        opened = true;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::keyClick(main.get(), Qt::Key_F10, Qt::ShiftModifier);
    // A popup menu does not block like a modal window, so the test waits for it to show before
    // sending the entry's key.
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 3000));
    QTest::keyClick(menu, Qt::Key_F);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }, 5000));
    EXPECT_FALSE(main->Ended());
}

TEST_F(FindServersMainWindow, TheAddressBooksButtonOpensItAndAServerAddedThereIsInTheBook)
{
    QStringList bookAfter;
    // Three modal windows lie inside each other here: the book, the search and the new entry. Each
    // handler is set up just before the click that opens its window, within the handler of the
    // window below.
    onModal<frmAddressBook>([&](frmAddressBook *book) {
        onModal<frmFindServers>([&](frmFindServers *w) {
            const int row = waitForRow(w, lan->address(0));
            ASSERT_GE(row, 0);
            QTreeView *view = child<QTreeView>(w, u"lstServers"_s);
            // An item view takes its mouse events on the viewport, and visualRect() is in the
            // viewport's coordinates. The click selects the server that the add button will take.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                view->visualRect(view->model()->index(row, 0)).center());
            onModal<frmNew>([](frmNew *d) {
                QTest::keyClicks(child<QLineEdit>(d, u"txtNewName"_s), u"Downstairs"_s);
                child<QPushButton>(d, u"cmdOK"_s)->click();
            });
            child<QPushButton>(w, u"cmdAddToBook"_s)->click();
            child<QPushButton>(w, u"cmdClose"_s)->click();
        });
        auto *button = child<QPushButton>(book, u"cmdFindServers"_s);
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->text(), u"Find &Servers..."_s);
        button->click();
        // Read only after the search window has closed, when the book has had its chance to show
        // the addition.
        auto *list = child<QListWidget>(book, u"lstName"_s);
        for (int i = 0; i < list->count(); ++i)
            bookAfter << list->item(i)->text();
        child<QPushButton>(book, u"cmdClose"_s)->click();
    });
    child<QPushButton>(main.get(), u"cmdAddressBook"_s)->click();
    // The comparison is with the whole list, so it also shows that the sample install starts with
    // an empty book and that just one entry was added.
    EXPECT_EQ(bookAfter, QStringList { u"Downstairs"_s }) << "the book's list shows the new entry";
    auto *host = child<QComboBox>(main.get(), u"cboHostName"_s);
    EXPECT_GE(host->findText(u"Downstairs"_s), 0) << "the host box lists the new alias";
    EXPECT_FALSE(main->Ended());
}

} // namespace
