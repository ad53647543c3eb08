// The address book window's live status: stand-in servers on 127.0.0.1 answer,
// stay silent or lie, and the window is read as a user would see it.
#include "launcher/addressbook/AddressBook.h"
#include "launcher/addressbook/ui/StatusItemDelegate.h"
#include "launcher/addressbook/ui/frmAddressBook.h"
#include "launcher/addressbook/ui/frmEditAlias.h"
#include "launcher/addressbook/ui/frmNew.h"
#include "launcher/serverstatus/StatusBatch.h"
#include "launcher/uicommon/ElidedLabel.h"
#include "tests/launcher/addressbook/BookTestSupport.h"
#include "tests/launcher/addressbook/ui/BookShell.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/StatusServer.h"

#include <QGroupBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;
using testsupport::onModal;
using testsupport::StatusReplyKind;
using testsupport::StatusServer;

namespace {

const QRegularExpression kNormalLine(u"^Tarvex Test, dm/sintest, 3/16, \\d+ ms$"_s);

template <class T> T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    EXPECT_NE(c, nullptr) << qPrintable(name);
    return c;
}

// A reply of the game's form naming its server, so that every line can be told apart.
QByteArray namedReply(const QByteArray &hostName, int players = 0)
{
    QByteArray bytes
        = "\xff\xff\xff\xffprint\n\\hostname\\" + hostName + "\\mapname\\dm/named\\maxclients\\8\n";
    for (int i = 0; i < players; ++i)
        bytes += QByteArray::number(i) + " 5 \"P" + QByteArray::number(i) + "\"\n";
    return bytes;
}

class AddressBookStatus : public booktest::GameFolderTest {
protected:
    // Short tries, so that a silent server is offline well within a second.
    static StatusLimits quickLimits()
    {
        StatusLimits limits;
        limits.attemptTimeoutMs = 250;
        return limits;
    }

    StatusServer &server(StatusReplyKind kind)
    {
        servers.push_back(std::make_unique<StatusServer>(kind));
        EXPECT_TRUE(servers.back()->listen());
        return *servers.back();
    }

    std::unique_ptr<frmAddressBook> openBook(const StatusLimits &limits = quickLimits())
    {
        shell.book = &book;
        shell.context = run;
        auto w = std::make_unique<frmAddressBook>(book, shell, options);
        w->setStatusLimits(limits);
        w->show();
        return w;
    }

    static bool settle(frmAddressBook *w, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([w] { return !w->queryingStatus(); }, timeoutMs);
    }

    static QString line(QWidget *w, int row)
    {
        return child<QListWidget>(w, u"lstName"_s)->item(row)->data(kStatusLineRole).toString();
    }

    static QString tip(QWidget *w, int row)
    {
        return child<QListWidget>(w, u"lstName"_s)->item(row)->toolTip();
    }

    static void select(QWidget *w, int row)
    {
        auto *lst = child<QListWidget>(w, u"lstName"_s);
        QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, lst->visualItemRect(lst->item(row)).center());
    }

    // Name, score and ping of each row as shown.
    static QStringList players(QWidget *w)
    {
        QStringList out;
        auto *tree = child<QTreeWidget>(w, u"lstPlayers"_s);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = tree->topLevelItem(i);
            out.append(item->text(0) + u'|' + item->text(1) + u'|' + item->text(2));
        }
        return out;
    }

    std::vector<std::unique_ptr<StatusServer>> servers;
    AddressBook book;
    booktest::BookShell shell;
    Options options;
    testsupport::FakeDialogs dialogs;
};

} // namespace

TEST_F(AddressBookStatus, ShowsEachEntrysServerAndTakesRepliesOnlyFromTheServerAsked)
{
    StatusServer &live = server(StatusReplyKind::Normal);
    StatusServer &silent = server(StatusReplyKind::Silent);
    StatusServer &spoofed = server(StatusReplyKind::Normal);
    ASSERT_TRUE(spoofed.spoofFirst(namedReply("Impostor", 9), QHostAddress(QHostAddress::LocalHost), false));
    book.setLoaded({ { u"Live"_s, live.address() }, { u"Down"_s, silent.address() },
        { u"Guarded"_s, spoofed.address() }, { u"Live again"_s, live.address() } });

    auto w = openBook();
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(line(w.get(), row), u"querying..."_s) << row;
    EXPECT_EQ(w->cursor().shape(), Qt::BusyCursor);
    ASSERT_TRUE(settle(w.get()));

    EXPECT_TRUE(kNormalLine.match(line(w.get(), 0)).hasMatch()) << qPrintable(line(w.get(), 0));
    EXPECT_EQ(line(w.get(), 1), u"offline"_s);
    EXPECT_EQ(tip(w.get(), 1), u"<p>offline (no reply)</p>"_s);
    EXPECT_TRUE(kNormalLine.match(line(w.get(), 2)).hasMatch()) << "the impostor's reply is dropped";
    EXPECT_EQ(line(w.get(), 3), line(w.get(), 0));
    EXPECT_EQ(live.requests().size(), 1) << "two aliases of one server share one query";
    EXPECT_EQ(silent.requests().size(), 2) << "the request and one retry";
    EXPECT_NE(w->cursor().shape(), Qt::BusyCursor);
    EXPECT_EQ(child<QListWidget>(w.get(), u"lstName"_s)->item(0)->text(), u"Live"_s)
        << "the item is the alias";
    EXPECT_TRUE(logBytes().contains("Opening address book\r\n\tasking for the status of 3 address(es)\r\n"));

    select(w.get(), 0);
    testsupport::saveShot(w.get(), u"addressbook-status"_s);
}

TEST_F(AddressBookStatus, SelectingAnEntryShowsItsPlayersOnceTheyAreKnown)
{
    StatusServer &live = server(StatusReplyKind::Normal);
    StatusServer &silent = server(StatusReplyKind::Silent);
    book.setLoaded({ { u"Live"_s, live.address() }, { u"Down"_s, silent.address() } });
    auto w = openBook();
    auto *status = child<QLabel>(w.get(), u"lblStatus"_s);
    auto *tree = child<QTreeWidget>(w.get(), u"lstPlayers"_s);
    EXPECT_EQ(tree->headerItem()->text(0), u"Name"_s);
    EXPECT_EQ(tree->headerItem()->text(1), u"Score"_s);
    EXPECT_EQ(tree->headerItem()->text(2), u"Ping (ms)"_s);

    // Selected before the reply: the list fills in when it comes, without another click.
    select(w.get(), 0);
    EXPECT_EQ(status->text(), u"querying..."_s);
    EXPECT_TRUE(players(w.get()).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !players(w.get()).isEmpty(); }, 5000));
    EXPECT_EQ(
        players(w.get()), (QStringList { u"Elexis|12|45"_s, u"J\u00f6rg|3|60"_s, u"Blade Runner|-1|120"_s }))
        << "highest score first";
    EXPECT_TRUE(kNormalLine.match(status->text()).hasMatch()) << qPrintable(status->text());

    ASSERT_TRUE(settle(w.get()));
    select(w.get(), 1);
    EXPECT_TRUE(players(w.get()).isEmpty());
    EXPECT_EQ(status->text(), u"offline (no reply)"_s);

    select(w.get(), 0);
    EXPECT_EQ(players(w.get()).size(), 3);
    child<QPushButton>(w.get(), u"cmdRefresh"_s)->click();
    EXPECT_TRUE(players(w.get()).isEmpty()) << "an old list is not shown as new";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !players(w.get()).isEmpty(); }, 5000));
    // The silent server's end comes later and leaves the list shown as it is.
    tree->topLevelItem(0)->setData(0, Qt::UserRole, u"seen"_s);
    ASSERT_TRUE(settle(w.get()));
    EXPECT_EQ(silent.requests().size(), 4);
    EXPECT_EQ(tree->topLevelItem(0)->data(0, Qt::UserRole), u"seen"_s);
    child<QListWidget>(w.get(), u"lstName"_s)->clearSelection();
    EXPECT_TRUE(players(w.get()).isEmpty());
    EXPECT_TRUE(status->text().isEmpty());
}

TEST_F(AddressBookStatus, ServerTextsShowAsSentWhateverTheyHold)
{
    StatusServer &odd = server(StatusReplyKind::Normal);
    odd.setReply(namedReply("<b>Bold</b> & <img src=x>", 1));
    StatusServer &longName = server(StatusReplyKind::Huge);
    book.setLoaded({ { u"Odd"_s, odd.address() }, { u"Long"_s, longName.address() } });
    auto w = openBook();
    ASSERT_TRUE(settle(w.get()));
    auto *status = child<ElidedLabel>(w.get(), u"lblStatus"_s);
    const QSize smallest = w->minimumSizeHint();

    select(w.get(), 0);
    EXPECT_TRUE(status->fullText().startsWith(u"<b>Bold</b> & <img src=x>, dm/named, 1/8, "_s))
        << qPrintable(status->fullText());
    EXPECT_EQ(status->textFormat(), Qt::PlainText);
    for (const QString &tooltip : { status->toolTip(), tip(w.get(), 0) })
        EXPECT_TRUE(tooltip.startsWith(u"<p>&lt;b&gt;Bold&lt;/b&gt; &amp; &lt;img src=x&gt;, "_s))
            << qPrintable(tooltip);

    // The reader keeps 256 of the host name's 1000 letters; the label shows what fits.
    select(w.get(), 1);
    EXPECT_TRUE(status->fullText().startsWith(QString(256, u'H') + u", dm/huge, 256/512, "_s));
    EXPECT_TRUE(status->text().endsWith(u'\u2026')) << qPrintable(status->text());
    EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->contentsRect().width());
    EXPECT_EQ(w->minimumSizeHint(), smallest) << "a long name never widens the window";
    EXPECT_EQ(players(w.get()).size(), 256);
}

TEST_F(AddressBookStatus, RefreshAsksEveryServerAgainByButtonMnemonicAndKey)
{
    StatusServer &changing = server(StatusReplyKind::Normal);
    StatusServer &waking = server(StatusReplyKind::Silent);
    book.setLoaded({ { u"Changing"_s, changing.address() }, { u"Waking"_s, waking.address() } });
    auto w = openBook();
    auto *refresh = child<QPushButton>(w.get(), u"cmdRefresh"_s);
    EXPECT_EQ(refresh->text(), u"Re&fresh"_s);
    ASSERT_TRUE(settle(w.get()));
    EXPECT_EQ(line(w.get(), 1), u"offline"_s);

    changing.setKind(StatusReplyKind::Empty);
    waking.setKind(StatusReplyKind::Normal);
    refresh->click();
    EXPECT_EQ(line(w.get(), 0), u"querying..."_s) << "an old status is not shown as new";
    EXPECT_EQ(line(w.get(), 1), u"querying..."_s);
    ASSERT_TRUE(settle(w.get()));
    EXPECT_TRUE(line(w.get(), 0).startsWith(u"Empty Arena, dm/empty, 0/8, "_s))
        << qPrintable(line(w.get(), 0));
    EXPECT_TRUE(kNormalLine.match(line(w.get(), 1)).hasMatch()) << qPrintable(line(w.get(), 1));
    EXPECT_EQ(changing.requests().size(), 2);

    QApplication::setActiveWindow(w.get());
    const auto before = changing.requests().size();
    // A mnemonic presses its button a moment later, as a click would look.
    QTest::keyClick(w.get(), Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changing.requests().size() == before + 1; }, 2000)) << "Alt+F";
    ASSERT_TRUE(settle(w.get()));
    QTest::keyClick(w.get(), Qt::Key_F5);
    EXPECT_TRUE(w->queryingStatus()) << "F5";
    ASSERT_TRUE(settle(w.get()));
    EXPECT_EQ(changing.requests().size(), before + 2);
}

TEST_F(AddressBookStatus, NoTwoControlsShareAMnemonic)
{
    book.setLoaded({ { u"Solo"_s, u"127.0.0.1:1"_s } });
    auto w = openBook();
    QStringList captions;
    for (const QPushButton *b : w->findChildren<QPushButton *>())
        captions.append(b->text());
    for (const QGroupBox *g : w->findChildren<QGroupBox *>())
        captions.append(g->title());
    for (const QLabel *l : w->findChildren<QLabel *>()) {
        if (l->buddy()) captions.append(l->text());
    }
    QStringList keys;
    for (const QString &c : captions) {
        const qsizetype amp = c.indexOf(u'&');
        if (amp >= 0 && amp + 1 < c.size()) keys.append(c.at(amp + 1).toLower());
    }
    EXPECT_TRUE(keys.contains(u"f"_s)) << "Refresh has one";
    QStringList unique = keys;
    unique.removeDuplicates();
    EXPECT_EQ(unique.size(), keys.size()) << qPrintable(captions.join(u", "_s));

    QApplication::setActiveWindow(w.get());
    QTest::keyClick(w.get(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), child<QTreeWidget>(w.get(), u"lstPlayers"_s)) << "Alt+P";
}

TEST_F(AddressBookStatus, AnAddedOrEditedEntryIsAskedForAloneAndTheOthersKeepTheirStatus)
{
    StatusServer &first = server(StatusReplyKind::Normal);
    StatusServer &added = server(StatusReplyKind::Empty);
    StatusServer &edited = server(StatusReplyKind::SixtyFour);
    book.setLoaded({ { u"First"_s, first.address() } });
    auto w = openBook();
    ASSERT_TRUE(settle(w.get()));
    const QString firstLine = line(w.get(), 0);

    onModal<frmNew>([&](frmNew *d) {
        QTest::keyClicks(child<QLineEdit>(d, u"txtNewName"_s), u"Added"_s);
        QTest::keyClicks(child<QLineEdit>(d, u"txtNewAddress"_s), added.address());
        child<QPushButton>(d, u"cmdOK"_s)->click();
    });
    child<QPushButton>(w.get(), u"cmdAdd"_s)->click();
    EXPECT_EQ(line(w.get(), 1), u"querying..."_s);
    ASSERT_TRUE(settle(w.get()));
    EXPECT_TRUE(line(w.get(), 1).startsWith(u"Empty Arena, "_s)) << qPrintable(line(w.get(), 1));

    select(w.get(), 1);
    onModal<frmEditAlias>([&](frmEditAlias *d) {
        child<QLineEdit>(d, u"txtNewAddress"_s)->setText(edited.address());
        child<QPushButton>(d, u"cmdOK"_s)->click();
    });
    child<QPushButton>(w.get(), u"cmdEdit"_s)->click();
    ASSERT_TRUE(settle(w.get()));
    EXPECT_TRUE(line(w.get(), 1).startsWith(u"Full House, dm/big, 64/64, "_s))
        << qPrintable(line(w.get(), 1));
    EXPECT_EQ(line(w.get(), 0), firstLine);
    EXPECT_EQ(first.requests().size(), 1) << "a known server is not asked again";
    EXPECT_EQ(added.requests().size(), 1);
    EXPECT_EQ(edited.requests().size(), 1);

    select(w.get(), 1);
    EXPECT_EQ(players(w.get()).size(), 64);
}

TEST_F(AddressBookStatus, RemovingAnEntryWhileItsServerIsAskedKeepsTheRowsInStep)
{
    StatusServer &slow = server(StatusReplyKind::Silent);
    StatusServer &live = server(StatusReplyKind::Empty);
    book.setLoaded({ { u"Slow"_s, slow.address() }, { u"Live"_s, live.address() } });
    auto w = openBook();
    select(w.get(), 0);
    dialogs.answer(platform::Answer::Yes);
    child<QPushButton>(w.get(), u"cmdRemove"_s)->click();
    ASSERT_TRUE(settle(w.get()));
    ASSERT_EQ(child<QListWidget>(w.get(), u"lstName"_s)->count(), 1);
    EXPECT_TRUE(line(w.get(), 0).startsWith(u"Empty Arena, "_s)) << qPrintable(line(w.get(), 0));
}

TEST_F(AddressBookStatus, AClosedBookAsksNoMore)
{
    StatusServer &silent = server(StatusReplyKind::Silent);
    book.setLoaded({ { u"Down"_s, silent.address() } });
    auto w = openBook();
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.requests().size() == 1; }, 2000));
    child<QPushButton>(w.get(), u"cmdClose"_s)->click();
    EXPECT_FALSE(w->queryingStatus());
    // A batch with the same limits, started after the book's first request, has
    // made its retries and given up once the book's retry would have been sent.
    StatusServer &other = server(StatusReplyKind::Silent);
    StatusBatch later;
    later.setLimits(quickLimits());
    bool gaveUp = false;
    QObject::connect(&later, &StatusBatch::finished, &later, [&gaveUp] { gaveUp = true; });
    later.start({ other.address() });
    ASSERT_TRUE(QTest::qWaitFor([&gaveUp] { return gaveUp; }, 10000));
    ASSERT_GE(other.requests().size(), 2) << "the later batch retried";
    EXPECT_EQ(silent.requests().size(), 1) << "no retry after the window closed";
}

namespace {

enum class JoinWhen { Querying, Offline, Online };

void PrintTo(JoinWhen when, std::ostream *os)
{
    *os << (when == JoinWhen::Querying ? "Querying" : when == JoinWhen::Offline ? "Offline" : "Online");
}

class JoinWhateverTheStatus : public AddressBookStatus, public ::testing::WithParamInterface<JoinWhen> { };

} // namespace

TEST_P(JoinWhateverTheStatus, DoubleClickJoinsAsBefore)
{
    StatusServer &srv
        = server(GetParam() == JoinWhen::Online ? StatusReplyKind::Normal : StatusReplyKind::Silent);
    book.setLoaded({ { u"Other"_s, u"127.0.0.1:1"_s }, { u"Target"_s, srv.address() } });
    options.AutoJoin = -1;
    shell.current.multiplayer = true;
    auto w = openBook();
    if (GetParam() != JoinWhen::Querying) {
        ASSERT_TRUE(settle(w.get()));
    }
    ASSERT_EQ(line(w.get(), 1).startsWith(u"querying"_s), GetParam() == JoinWhen::Querying);

    auto *lst = child<QListWidget>(w.get(), u"lstName"_s);
    const QPoint at = lst->visualItemRect(lst->item(1)).center();
    QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(lst->viewport(), Qt::LeftButton, {}, at);

    EXPECT_EQ(shell.events,
        (QStringList { u"applyState"_s, u"hostChanged(join)"_s, u"focus cboHostName"_s, u"runCommand"_s }));
    EXPECT_EQ(shell.current.hostName, u"Target"_s);
    EXPECT_EQ(shell.launched, u" +set deathmatch 1  +connect \""_s + srv.address() + u'"');
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->queryingStatus());
}

INSTANTIATE_TEST_SUITE_P(Status, JoinWhateverTheStatus,
    ::testing::Values(JoinWhen::Querying, JoinWhen::Offline, JoinWhen::Online),
    [](const ::testing::TestParamInfo<JoinWhen> &info) {
        switch (info.param) {
        case JoinWhen::Querying:
            return std::string("Querying");
        case JoinWhen::Offline:
            return std::string("Offline");
        case JoinWhen::Online:
            return std::string("Online");
        }
        return std::string();
    });

TEST_F(AddressBookStatus, AFullBookWithHalfItsServersSilentEndsWithEveryRowItsOwnLine)
{
    for (int i = 0; i < AddressBook::kMaxEntries; ++i) {
        StatusServer &s = server(i % 2 ? StatusReplyKind::Normal : StatusReplyKind::Silent);
        if (i % 2) s.setReply(namedReply("Server " + QByteArray::number(i)));
        ASSERT_TRUE(book.add({ u"Entry "_s + QString::number(i), s.address() }));
    }
    // The real limits: a silent server holds its place for both tries.
    auto w = openBook(StatusLimits {});
    ASSERT_TRUE(settle(w.get(), 20000));
    for (int i = 0; i < AddressBook::kMaxEntries; ++i) {
        const QString shown = line(w.get(), i);
        if (i % 2) {
            EXPECT_TRUE(shown.startsWith(u"Server "_s + QString::number(i) + u", dm/named, 0/8, "_s))
                << i << ' ' << qPrintable(shown);
        } else {
            EXPECT_EQ(shown, u"offline"_s) << i;
        }
    }
}
