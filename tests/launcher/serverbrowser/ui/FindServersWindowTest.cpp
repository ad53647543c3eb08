// The "Find Servers" window, built for real against stand-ins on loopback and
// driven as a user would: the live list and its progress, the players, sorting,
// the filter, joining, adding to the address book, refreshing.
#include "launcher/addressbook/AddressBook.h"
#include "launcher/addressbook/ui/frmNew.h"
#include "launcher/core/Options.h"
#include "launcher/serverbrowser/ServerListModel.h"
#include "launcher/serverbrowser/ui/frmFindServers.h"
#include "launcher/uicommon/ElidedLabel.h"
#include "tests/launcher/addressbook/BookTestSupport.h"
#include "tests/launcher/addressbook/ui/BookShell.h"
#include "tests/launcher/serverbrowser/BrowserTestSupport.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/MasterServer.h"
#include "tests/support/ModalWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using browsertest::StatusReplyKind;
using browsertest::StatusServer;
using testsupport::MasterServer;
using testsupport::onModal;

namespace {

// Looks through the whole tree below w, so a control is found inside group boxes and layouts too.
template <class T> T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    EXPECT_NE(c, nullptr) << qPrintable(name);
    return c;
}

// Writes a status reply by hand: four 0xff bytes, "print", a line of backslash-separated keys and
// values, then one line per player with score, ping and quoted name. Player i has score i * 10 and
// ping 20 + i, so player 9 is sent as 90 29 "P9". The lowest score goes out first, which lets a
// test see whether the window sorts.
QByteArray namedReply(const QByteArray &hostName, const QByteArray &map, int players, int max)
{
    QByteArray bytes = "\xff\xff\xff\xffprint\n\\hostname\\" + hostName + "\\mapname\\" + map
        + "\\maxclients\\" + QByteArray::number(max) + "\n";
    for (int i = 0; i < players; ++i)
        bytes += QByteArray::number(i * 10) + " " + QByteArray::number(20 + i) + " \"P"
            + QByteArray::number(i) + "\"\n";
    return bytes;
}

class FindServersWindow : public booktest::GameFolderTest {
protected:
    void SetUp() override
    {
        // Silent on the local network means never found: nothing but an answer to the broadcast
        // would make position 1 known, so it is not part of any count below.
        lan = browsertest::bindLanRange(
            { StatusReplyKind::Normal, StatusReplyKind::Silent, StatusReplyKind::Empty });
        ASSERT_TRUE(lan) << "no free port range";
        for (int i = 0; i < 3; ++i) {
            listed.push_back(std::make_unique<StatusServer>(StatusReplyKind::Normal));
            ASSERT_TRUE(listed.back()->listen());
        }
        // A name that looks like markup shows as sent; players 10 and 9 sort as numbers.
        listed[0]->setReply(namedReply("<b>Bold</b> &amp; co", "dm/castle", 10, 16));
        listed[1]->setReply(namedReply("Nine Lives", "dm/mansion", 9, 12));
        listed[2]->setReply(namedReply("Packed", "ctf/dam", 8, 8));
        // Known through the master's list, so unlike the silent one on the local network it is
        // asked by address and counts as asked.
        silentListed = std::make_unique<StatusServer>(StatusReplyKind::Silent);
        ASSERT_TRUE(silentListed->listen());
        ASSERT_TRUE(master.listen());
        master.addLoopbackServers(
            { listed[0]->port(), listed[1]->port(), listed[2]->port(), silentListed->port() });

        options.LanBroadcast = { browsertest::kLoopbackBroadcast };
        options.LanPorts = PortRangeText(lan->range);
        options.Masters = master.address();
        // "Home" is also found on the local network and must end up as one row with two sources.
        // "Gone" has nobody to answer. The total is then two on the network, four from the master
        // and "Gone": seven asked, five of them answering.
        book.setLoaded({ { u"Home"_s, lan->address(0) }, { u"Gone"_s, u"127.0.0.1:1"_s } });
        shell.book = &book;
        shell.current.multiplayer = true;
        // Starts as hosting, so that a join has something to switch off.
        shell.current.host = true;
    }

    // The limits are set before show(), as the search is already running when this returns. The
    // window works on the fixture's book, shell and options; being a local of the test, it is gone
    // before they are.
    std::unique_ptr<frmFindServers> open()
    {
        auto w = std::make_unique<frmFindServers>(book, shell, options);
        w->setLimits(browsertest::quickLimits());
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    static bool settle(frmFindServers *w)
    {
        // The list takes the last answers at the end of the search.
        return QTest::qWaitFor([w] { return !w->searching(); }, 10000);
    }

    static QTreeView *list(QWidget *w) { return child<QTreeView>(w, u"lstServers"_s); }

    // Takes the rows from the view's model, so filtered rows are missing and the order is the one
    // on screen.
    static QStringList column(QWidget *w, int col)
    {
        QStringList out;
        const QAbstractItemModel *m = list(w)->model();
        for (int row = 0; row < m->rowCount(); ++row)
            out << m->index(row, col).data().toString();
        return out;
    }

    // Gives -1 for an address not listed. QStringList::value() turns that into an empty text, so a
    // comparison fails and nothing is read out of range.
    static int rowOf(QWidget *w, const QString &address)
    {
        return int(column(w, ServerListModel::kAddress).indexOf(address));
    }

    // Clicks the middle of the row's first column. Even for a double click the single click comes
    // first, so the row is selected by then. The row must be a valid one of the current order.
    static void clickRow(QWidget *w, int row, bool twice = false)
    {
        QTreeView *view = list(w);
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        if (twice) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    // One text per player, name and score joined by a bar, in the order shown, such as "P9|90".
    static QStringList players(QWidget *w)
    {
        QStringList out;
        auto *tree = child<QTreeWidget>(w, u"lstPlayers"_s);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            out << tree->topLevelItem(i)->text(0) + u'|' + tree->topLevelItem(i)->text(1);
        return out;
    }

    std::optional<browsertest::LanRange> lan;
    std::vector<std::unique_ptr<StatusServer>> listed;
    std::unique_ptr<StatusServer> silentListed;
    MasterServer master;
    AddressBook book;
    booktest::BookShell shell;
    Options options;
    testsupport::FakeDialogs dialogs;
};

TEST_F(FindServersWindow, ListsWhatTheThreeSourcesFindWithItsProgress)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), u"Find Servers"_s);
    EXPECT_EQ(w->cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(w->searching());
    ASSERT_TRUE(settle(w.get()));
    EXPECT_NE(w->cursor().shape(), Qt::BusyCursor);

    // Seven servers asked, five answered; the silent listed one is left out of the list.
    EXPECT_EQ(child<QLabel>(w.get(), u"lblProgress"_s)->text(), u"5 of 7 answered"_s);
    auto *bar = child<QProgressBar>(w.get(), u"prgSearch"_s);
    // The silent servers count as done once given up, so the bar fills up although only five of
    // seven answered.
    EXPECT_EQ(bar->value(), bar->maximum());
    // The master's four are the three that answer and the silent one: this text tells what was
    // listed, not what replied.
    EXPECT_EQ(child<QLabel>(w.get(), u"lblSources"_s)->text(),
        u"Local network: 127.255.255.255, ports "_s + PortRangeText(lan->range) + u"; master "_s
            + master.address() + u": 4 server(s); address book: 2 entries"_s);

    // Sorted by ping at first: whatever answered comes before the book's offline entry.
    QStringList addresses = column(w.get(), ServerListModel::kAddress);
    // The five that answered and "Gone", which stays because it is in the book. The master's
    // silent server is dropped.
    ASSERT_EQ(addresses.size(), 6);
    EXPECT_EQ(addresses.last(), u"127.0.0.1:1"_s);
    EXPECT_FALSE(addresses.contains(silentListed->address()));
    // One row stands for the server found twice; it shows the name from its reply and not the
    // alias "Home".
    const int home = rowOf(w.get(), lan->address(0));
    EXPECT_EQ(column(w.get(), ServerListModel::kSource).value(home), u"LAN, book"_s);
    EXPECT_EQ(column(w.get(), ServerListModel::kName).value(home), u"Tarvex Test"_s);
    EXPECT_EQ(column(w.get(), ServerListModel::kName).value(rowOf(w.get(), listed[0]->address())),
        u"<b>Bold</b> &amp; co"_s);
    EXPECT_EQ(column(w.get(), ServerListModel::kName).last(), u"Gone"_s);
    EXPECT_EQ(column(w.get(), ServerListModel::kPing).last(), u"offline"_s);

    // The selected server's players, as in the address book.
    auto *status = child<ElidedLabel>(w.get(), u"lblStatus"_s);
    // Nothing is selected when a search ends, so there is no status to show and nothing to join.
    EXPECT_EQ(status->fullText(), QString());
    EXPECT_FALSE(child<QPushButton>(w.get(), u"cmdJoin"_s)->isEnabled());
    clickRow(w.get(), rowOf(w.get(), listed[0]->address()));
    EXPECT_TRUE(child<QPushButton>(w.get(), u"cmdJoin"_s)->isEnabled());
    // Only the start is compared, as the ping that follows differs from run to run.
    EXPECT_TRUE(status->fullText().startsWith(u"<b>Bold</b> &amp; co, dm/castle, 10/16, "_s))
        << qPrintable(status->fullText());
    // Plain text keeps a server's name from being drawn as markup: the tags and "&amp;" show as
    // they were sent.
    EXPECT_EQ(status->textFormat(), Qt::PlainText);
    // The reply lists P0 first, so the highest score on top is the window's own sorting.
    EXPECT_EQ(players(w.get()).mid(0, 3), (QStringList { u"P9|90"_s, u"P8|80"_s, u"P7|70"_s }));
    testsupport::saveShot(w.get(), u"find-servers"_s);
}

TEST_F(FindServersWindow, SortsByAClickOnAColumnAndFiltersAsTheUserTypes)
{
    auto w = open();
    ASSERT_TRUE(settle(w.get()));
    QHeaderView *header = list(w.get())->header();
    // Hits the middle of the section, away from its edges, where a press would resize the column.
    // The position is the viewport's, so it also holds when the header is scrolled.
    const auto clickHeader = [header](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                header->height() / 2));
    };
    clickHeader(ServerListModel::kPlayers);
    // Which way the first click sorts is left open; a second click turns an ascending order round.
    if (header->sortIndicatorOrder() == Qt::AscendingOrder) clickHeader(ServerListModel::kPlayers);
    // As text, "9/12" would stand above "10/16". The blank is "Gone", whose count is unknown.
    EXPECT_EQ(column(w.get(), ServerListModel::kPlayers),
        (QStringList { u"10/16"_s, u"9/12"_s, u"8/8"_s, u"3/16"_s, u"0/8"_s, QString() }))
        << "numbers as numbers, the unanswered last";

    auto *filter = child<QLineEdit>(w.get(), u"txtFilter"_s);
    // Typed in capitals against maps in lower case. "ctf/dam" goes, and so does "Gone", which has
    // no map. The four left keep the order by players.
    QTest::keyClicks(filter, u"DM/"_s);
    EXPECT_EQ(column(w.get(), ServerListModel::kMap),
        (QStringList { u"dm/castle"_s, u"dm/mansion"_s, u"dm/sintest"_s, u"dm/empty"_s }));
    filter->clear();
    // The row shows its host name, yet it is found by the alias the book gives to the same
    // address.
    QTest::keyClicks(filter, u"home"_s);
    EXPECT_EQ(column(w.get(), ServerListModel::kName), QStringList { u"Tarvex Test"_s })
        << "the book's alias";
    filter->clear();

    // Takes out 0/8 and the unanswered "Gone"; the next box then takes out 8/8 as well, since both
    // apply together.
    child<QCheckBox>(w.get(), u"chkHideEmpty"_s)->click();
    EXPECT_EQ(column(w.get(), ServerListModel::kPlayers),
        (QStringList { u"10/16"_s, u"9/12"_s, u"8/8"_s, u"3/16"_s }));
    child<QCheckBox>(w.get(), u"chkHideFull"_s)->click();
    EXPECT_EQ(column(w.get(), ServerListModel::kPlayers), (QStringList { u"10/16"_s, u"9/12"_s, u"3/16"_s }));

    // Enter in the filter box goes on to the list, at its first row.
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_TRUE(list(w.get())->hasFocus());
    // Having a current row at once means that the arrow keys and Enter work without a click.
    EXPECT_EQ(list(w.get())->currentIndex().row(), 0);
}

struct JoinCase {
    const char *name;
    bool enterKey;
    bool autoJoin;
};

void PrintTo(const JoinCase &c, std::ostream *os)
{
    *os << c.name;
}

class FindServersJoin : public FindServersWindow, public ::testing::WithParamInterface<JoinCase> { };

TEST_P(FindServersJoin, JoinsTheServerAsTheAddressBooksDoubleClickDoes)
{
    // The option is a number, with -1 for on and 0 for off.
    options.AutoJoin = GetParam().autoJoin ? -1 : 0;
    auto w = open();
    ASSERT_TRUE(settle(w.get()));
    const int row = rowOf(w.get(), listed[1]->address());
    // Enter acts on the selected row, so that way needs a plain click first; the double click
    // selects and joins in one go.
    if (GetParam().enterKey) {
        clickRow(w.get(), row);
        QTest::keyClick(list(w.get()), Qt::Key_Return);
    } else {
        clickRow(w.get(), row, true);
    }
    // The window has closed but still exists, as the test owns it, so the result can be read
    // afterwards.
    EXPECT_TRUE(w->joined());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(shell.current.hostName, listed[1]->address()) << "the host box takes the address";
    EXPECT_FALSE(shell.current.host) << "Join Game";
    // The order is checked too: the shell's state is applied before the host change is announced,
    // and the last step depends on the option. With auto join the command is run; without it the
    // focus goes to the run button and the start is left to the user.
    QStringList expected { u"applyState"_s, u"hostChanged(join)"_s, u"focus cboHostName"_s };
    expected << (GetParam().autoJoin ? u"runCommand"_s : u"focus cmdRun"_s);
    EXPECT_EQ(shell.events, expected);
    if (GetParam().autoJoin) {
        // Only the end of the command line is compared; the address must be the last argument, in
        // quotes.
        EXPECT_TRUE(shell.launched.endsWith(u" +connect \""_s + listed[1]->address() + u"\""_s))
            << qPrintable(shell.launched);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, FindServersJoin,
    ::testing::Values(JoinCase { "enter_with_auto_join", true, true },
        JoinCase { "double_click_with_auto_join", false, true },
        JoinCase { "enter_without_auto_join", true, false }),
    [](const ::testing::TestParamInfo<JoinCase> &info) { return std::string(info.param.name); });

TEST_F(FindServersWindow, AddToAddressBookAsksForTheAliasThroughTheBooksOwnDialog)
{
    auto w = open();
    ASSERT_TRUE(settle(w.get()));
    clickRow(w.get(), rowOf(w.get(), listed[1]->address()));
    QString offered;
    QString offeredAddress;
    // Set up before the key that opens the dialog. What the dialog offers is copied out before
    // typing replaces it.
    onModal<frmNew>([&](frmNew *d) {
        auto *name = child<QLineEdit>(d, u"txtNewName"_s);
        offered = name->text();
        offeredAddress = child<QLineEdit>(d, u"txtNewAddress"_s)->text();
        // The name is selected: typing replaces it.
        QTest::keyClicks(name, u"Cat house"_s);
        child<QPushButton>(d, u"cmdOK"_s)->click();
    });
    // A mnemonic presses its button a moment later, as a click would look.
    QTest::keyClick(w.get(), Qt::Key_A, Qt::AltModifier);
    // The two entries from SetUp and the new one make three. The wait is needed because the button
    // is not pressed within the key click itself.
    ASSERT_TRUE(QTest::qWaitFor([this] { return book.AddressCount() == 3; }, 3000)) << "Alt+A";
    EXPECT_EQ(offered, u"Nine Lives"_s);
    EXPECT_EQ(offeredAddress, listed[1]->address());
    ASSERT_EQ(book.AddressCount(), 3);
    // New entries go to the end, so the third has index 2.
    EXPECT_EQ(book.entry(2), (AddressEntry { u"Cat house"_s, listed[1]->address() }));
    EXPECT_TRUE(w->bookChanged());
    // The row takes on its new source at once, with no new search in between.
    EXPECT_EQ(column(w.get(), ServerListModel::kSource).value(rowOf(w.get(), listed[1]->address())),
        u"master, book"_s);

    // Cancel adds nothing; a full book says so and opens nothing.
    onModal<frmNew>([](frmNew *d) { child<QPushButton>(d, u"cmdCancel"_s)->click(); });
    child<QPushButton>(w.get(), u"cmdAddToBook"_s)->click();
    EXPECT_EQ(book.AddressCount(), 3);
    // The entries added are all alike, so the loop relies on the book taking equal entries; it
    // ends when the book reports itself full.
    while (!book.isFull())
        book.add({ u"x"_s, u"127.0.0.1:2"_s });
    // The answer is queued before the click, since the message is shown and answered while the
    // click is being handled.
    dialogs.answer(platform::Answer::OK);
    child<QPushButton>(w.get(), u"cmdAddToBook"_s)->click();
    // Stops here if no message came, as the lines below read the first one.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, u"Sorry, maximum number of etries ( 127) reached"_s);
    EXPECT_EQ(dialogs.messages()[0].title, u"Maximum entries reached."_s);
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Information);
}

TEST_F(FindServersWindow, F5AsksEveryServerAgainAndTheMenuKeyOpensTheServersMenu)
{
    auto w = open();
    ASSERT_TRUE(settle(w.get()));
    // Taken after the first search has ended, so the difference is what F5 alone sends.
    const qsizetype before = listed[0]->requests().size();
    QTest::keyClick(w.get(), Qt::Key_F5);
    EXPECT_TRUE(w->searching());
    // Right after the key only the book's two entries are known; the network and the master have
    // yet to add theirs, which brings the total back to seven.
    EXPECT_EQ(child<QLabel>(w.get(), u"lblProgress"_s)->text(), u"0 of 2 answered"_s)
        << "the list starts again from the book";
    ASSERT_TRUE(settle(w.get()));
    // Just one more: this server answers the first request, so no retry is sent.
    EXPECT_EQ(listed[0]->requests().size(), before + 1);
    EXPECT_EQ(child<QLabel>(w.get(), u"lblProgress"_s)->text(), u"5 of 7 answered"_s);

    // Selects a row first, so that the menu opened by the key has a server to act on.
    clickRow(w.get(), 0);
    auto *menu = child<QMenu>(w.get(), u"mnuServer"_s);
    QTest::keyClick(list(w.get()), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
    QStringList captions;
    for (QAction *a : menu->actions())
        captions << a->text();
    // The empty text is the separator between the server's own entries and the refresh.
    EXPECT_EQ(captions,
        (QStringList {
            u"&Join"_s, u"&Add to Address Book..."_s, u"&Copy Address"_s, QString(), u"Re&fresh"_s }));
    // An open popup menu takes the keyboard, so it must be closed before F5 can reach the window.
    menu->close();

    // Closing the window stops the search: nothing is asked after it.
    QTest::keyClick(w.get(), Qt::Key_F5);
    // Closed right after F5, while the search is under way; the test still owns the window and can
    // ask it.
    w->close();
    EXPECT_FALSE(w->searching());
}

TEST_F(FindServersWindow, NoTwoControlsShareAMnemonic)
{
    auto w = open();
    QStringList captions;
    for (const QAbstractButton *b : w->findChildren<QAbstractButton *>())
        captions.append(b->text());
    for (const QGroupBox *g : w->findChildren<QGroupBox *>())
        captions.append(g->title());
    for (const QLabel *l : w->findChildren<QLabel *>()) {
        // A label passes its mnemonic on to its buddy; without one, an ampersand in its text is
        // not a key, and a label showing server text may well contain one.
        if (l->buddy()) captions.append(l->text());
    }
    QStringList keys;
    for (const QString &c : captions) {
        const qsizetype amp = c.indexOf(u'&');
        // Takes the character after the first ampersand, if there is one. Lower case makes "&A"
        // and "&a" the same key, as they are on the keyboard.
        if (amp >= 0 && amp + 1 < c.size()) keys.append(c.at(amp + 1).toLower());
    }
    // The count is fixed as well, since a caption that lost its mnemonic would leave the others
    // unique and go unnoticed.
    EXPECT_EQ(keys.size(), 8) << qPrintable(captions.join(u", "_s));
    QStringList unique = keys;
    unique.removeDuplicates();
    EXPECT_EQ(unique.size(), keys.size()) << qPrintable(captions.join(u", "_s));

    // The filter box and the player list have no caption of their own, so these two keys show that
    // the mnemonic reaches the control it belongs to.
    QTest::keyClick(w.get(), Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(w.get(), u"txtFilter"_s)) << "Alt+L";
    QTest::keyClick(w.get(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), child<QTreeWidget>(w.get(), u"lstPlayers"_s)) << "Alt+P";
    w->close();
}

TEST_F(FindServersWindow, StoredOptionsItCannotReadAreToldAndTheDefaultsUsed)
{
    // Changed before open(), because the search starts with whatever the options hold then.
    options.LanPorts = u"lots"_s;
    // One good master beside a bad one: the bad entry must not keep the good one from being asked,
    // so its four servers are still reported.
    options.Masters = master.address() + u" bad:port"_s;
    auto w = open();
    ASSERT_TRUE(settle(w.get()));
    // The unreadable port text is replaced by the default range and named at the end, after the
    // three sources, together with the bad master. The test's own port range is no longer the one
    // given, so no answers are counted here.
    EXPECT_EQ(child<QLabel>(w.get(), u"lblSources"_s)->text(),
        u"Local network: 127.255.255.255, ports 22450-22459; master "_s + master.address()
            + u": 4 server(s); address book: 2 entries; the local network ports \"lots\" are not understood "
              "(Options); \"bad:port\" is no master server (Options)"_s);
}

} // namespace
