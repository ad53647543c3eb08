// The address book windows, built for real and driven as a user would.
#include "launcher/addressbook/AddressBook.h"
#include "launcher/addressbook/HostBox.h"
#include "launcher/addressbook/ui/frmAddressBook.h"
#include "launcher/addressbook/ui/frmEditAlias.h"
#include "launcher/addressbook/ui/frmNew.h"
#include "tests/launcher/addressbook/BookTestSupport.h"
#include "tests/launcher/addressbook/ui/BookShell.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/Wait.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testsupport::onModal;

namespace {

using booktest::BookShell;

// Opens the address book windows and works them by mouse and keyboard, checking the book, the
// widgets, the message boxes and the log. The fixture ties together a book of three entries, a
// shell that records what the windows ask of it, and the options. Tests of the list window show it
// directly, while the join and close tests go through GoAddressBook(). A callback for a modal
// dialog is set up before the click that opens it, since the test goes on only after the dialog
// has closed. This helper finds a widget by type and name and reports a missing one by its name.
template <class T> T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    EXPECT_NE(c, nullptr) << qPrintable(name);
    return c;
}

class AddressBookWindows : public booktest::GameFolderTest {
protected:
    AddressBookWindows()
    {
        // Fills the book as a load would, without a file. The tests rely on this order: Bravo is
        // row 1 and has a port in its address.
        book.setLoaded({ { u"Alpha"_s, u"127.0.0.2"_s }, { u"Bravo"_s, u"127.0.0.1:22451"_s },
            { u"Charlie"_s, u"127.0.0.3"_s } });
        // The shell gets a pointer to the fixture's book, not a copy, so it sees the entries as
        // the windows change them. The book is declared before the shell and so outlives it.
        shell.book = &book;
        shell.context = run;
        shell.current.multiplayer = true;
        // Puts the aliases after the one typed host, which gives the host box four entries to
        // begin with.
        shell.current.hostHistory = UpdateAddressCombo({ u"typed"_s }, book);
    }

    // Uses show() and not exec(), so control comes back at once and the test can send its clicks
    // itself. The window closes for good when the returned pointer goes out of scope.
    std::unique_ptr<frmAddressBook> openBook()
    {
        auto w = std::make_unique<frmAddressBook>(book, shell, options);
        w->show();
        return w;
    }

    QStringList listed(QWidget *w)
    {
        QStringList out;
        auto *lst = child<QListWidget>(w, u"lstName"_s);
        for (int i = 0; i < lst->count(); ++i)
            out.append(lst->item(i)->text());
        return out;
    }

    // Sends a real click, so that the window reacts as it would to a user. visualItemRect() is in
    // viewport coordinates, which is why the click goes to the viewport and not to the list. The
    // row has to exist.
    void select(QWidget *w, int row)
    {
        auto *lst = child<QListWidget>(w, u"lstName"_s);
        const QRect r = lst->visualItemRect(lst->item(row));
        QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, r.center());
    }

    AddressBook book;
    BookShell shell;
    Options options;
    testsupport::FakeDialogs dialogs;
};

} // namespace

// With no row selected there is nothing to remove or edit, so both buttons start disabled. One
// click on a row has to enable them and show that row's address.
TEST_F(AddressBookWindows, OpensWithTheAliasesInBookOrderAndNothingSelected)
{
    auto w = openBook();
    EXPECT_EQ(w->windowTitle(), u"Tarvex Address Book"_s);
    EXPECT_EQ(listed(w.get()), (QStringList { u"Alpha"_s, u"Bravo"_s, u"Charlie"_s }));
    EXPECT_FALSE(child<QPushButton>(w.get(), u"cmdRemove"_s)->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w.get(), u"cmdEdit"_s)->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(w.get(), u"txtAddress"_s)->isReadOnly());
    for (const auto &[name, text] : { std::pair { u"cmdAdd"_s, u"&Add"_s }, { u"cmdRemove"_s, u"&Remove"_s },
             { u"cmdEdit"_s, u"Edit"_s }, { u"cmdClose"_s, u"&Close"_s } })
        EXPECT_EQ(child<QPushButton>(w.get(), name)->text(), text);
    EXPECT_TRUE(logBytes().contains("Opening address book\r\n"));

    select(w.get(), 1);
    EXPECT_EQ(child<QLineEdit>(w.get(), u"txtAddress"_s)->text(), u"127.0.0.1:22451"_s);
    EXPECT_TRUE(child<QPushButton>(w.get(), u"cmdRemove"_s)->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w.get(), u"cmdEdit"_s)->isEnabled());
    testsupport::saveShot(w.get(), u"frmAddressBook"_s);

    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(AddressBookWindows, RemovingTheFirstOfThreeKeepsTheOthersInOrder)
{
    auto w = openBook();
    select(w.get(), 0);
    // The answers are used in the order of the questions: No for the first click, Yes for the
    // second. The second click works only if No has left the selection in place.
    dialogs.answer(Answer::No).answer(Answer::Yes);
    child<QPushButton>(w.get(), u"cmdRemove"_s)->click();
    EXPECT_EQ(book.AddressCount(), 3) << "No keeps the entry";
    child<QPushButton>(w.get(), u"cmdRemove"_s)->click();

    ASSERT_EQ(dialogs.messages().size(), 2);
    const auto ask = dialogs.messages().at(1);
    EXPECT_EQ(ask.text, u"Are you sure you want to remove\r\nAlpha from your address book?"_s);
    EXPECT_EQ(ask.title, u"Remove Alpha?"_s);
    EXPECT_EQ(ask.icon, Icon::Question);
    EXPECT_EQ(ask.buttons, Buttons::YesNo);

    EXPECT_EQ(book.AddressEntries(),
        (QList<AddressEntry> { { u"Bravo"_s, u"127.0.0.1:22451"_s }, { u"Charlie"_s, u"127.0.0.3"_s } }));
    EXPECT_EQ(listed(w.get()), (QStringList { u"Bravo"_s, u"Charlie"_s }));
    // Bravo has moved up into row 0 by now. With the selection, the address and both buttons
    // cleared, another click on Remove cannot hit it by accident.
    EXPECT_TRUE(child<QLineEdit>(w.get(), u"txtAddress"_s)->text().isEmpty());
    EXPECT_FALSE(child<QPushButton>(w.get(), u"cmdRemove"_s)->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w.get(), u"cmdEdit"_s)->isEnabled());
    EXPECT_TRUE(child<QListWidget>(w.get(), u"lstName"_s)->selectedItems().isEmpty());
}

TEST_F(AddressBookWindows, AFullBookShowsTheLimitAndOpensNothing)
{
    // add() returns false once the book is full, which ends the loop: 124 more entries join the
    // three of the fixture, 127 in all.
    while (book.add({ u"more"_s, u"127.0.0.9"_s })) { }
    ASSERT_EQ(book.AddressCount(), 127);
    auto w = openBook();
    dialogs.answer(Answer::OK);
    // Were the add dialog to open, it would be closed and the test fail here.
    bool opened = false;
    // Kept in a QPointer, which turns null if the timer is deleted elsewhere, so the delete at the
    // end of the test works in either case.
    QPointer<QTimer> watch = onModal<frmNew>([&](frmNew *d) {
        opened = true;
        d->reject();
    });
    child<QPushButton>(w.get(), u"cmdAdd"_s)->click();
    // Lets waiting events run before the flag is read, so that a dialog opened late would still be
    // noticed.
    ASSERT_TRUE(testsupport::runPendingEvents());
    EXPECT_FALSE(opened);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().text, u"Sorry, maximum number of etries ( 127) reached"_s);
    EXPECT_EQ(dialogs.messages().first().title, u"Maximum entries reached."_s);
    EXPECT_EQ(dialogs.messages().first().icon, Icon::Information);
    // No dialog came, so the watch may still be waiting; it refers to a local variable of this
    // test and must not outlive it.
    delete watch.data();
}

// Goes through both refusals before the entry is accepted. Each refusal keeps the dialog open and
// puts the focus in the box that has to be filled.
TEST_F(AddressBookWindows, AddingTakesBothTextsAsTypedAndAllowsADuplicateAlias)
{
    auto w = openBook();
    select(w.get(), 2);
    // One answer for each refusal, first the missing alias and then the missing address.
    dialogs.answer(Answer::OK).answer(Answer::OK);
    onModal<frmNew>([&](frmNew *d) {
        EXPECT_EQ(d->windowTitle(), u"Add New Alias"_s);
        auto *name = child<QLineEdit>(d, u"txtNewName"_s);
        auto *address = child<QLineEdit>(d, u"txtNewAddress"_s);
        // Pressed with both boxes empty: the alias is checked first, so its message comes first.
        child<QPushButton>(d, u"cmdOK"_s)->click();
        EXPECT_EQ(d->focusWidget(), name);
        QTest::keyClicks(name, u" alpha "_s);
        // Enter presses "&OK", which asks for the address.
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(d->focusWidget(), address);
        QTest::keyClicks(address, u"127.0.0.4 "_s);
        testsupport::saveShot(d, u"frmNew"_s);
        QTest::keyClick(address, Qt::Key_Return);
        EXPECT_FALSE(d->isVisible()) << "Enter adds the alias";
    });
    child<QPushButton>(w.get(), u"cmdAdd"_s)->click();

    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().at(0).text, u"You must enter an alias for this address!"_s);
    EXPECT_EQ(dialogs.messages().at(0).title, u"No Alias!"_s);
    EXPECT_EQ(dialogs.messages().at(0).icon, Icon::Error);
    EXPECT_EQ(dialogs.messages().at(1).text, u"You must enter an address!"_s);
    EXPECT_EQ(dialogs.messages().at(1).title, u"No Address!"_s);
    EXPECT_EQ(dialogs.messages().at(1).icon, Icon::Error);

    EXPECT_EQ(book.AddressCount(), 4);
    // The outer spaces are kept as typed, and the new entry goes to the end of the book, after the
    // three it started with.
    EXPECT_EQ(book.entry(3), (AddressEntry { u" alpha "_s, u"127.0.0.4 "_s }));
    EXPECT_EQ(listed(w.get()).last(), u" alpha "_s);
    EXPECT_TRUE(child<QPushButton>(w.get(), u"cmdEdit"_s)->isEnabled()) << "the selection stays";
    EXPECT_EQ(AliasAddress(book, u"Alpha"_s), u"127.0.0.2"_s) << "lookups take the first";
    EXPECT_TRUE(logBytes().contains("Adding new alias...\r\n\tnew alias saved\r\n"));
}

// Escape after typing must drop the text: the book and the list both stay at three entries, and
// the log tells of the cancel.
TEST_F(AddressBookWindows, CancellingAnAddChangesNothing)
{
    auto w = openBook();
    onModal<frmNew>([&](frmNew *d) {
        QTest::keyClicks(child<QLineEdit>(d, u"txtNewName"_s), u"gone"_s);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    child<QPushButton>(w.get(), u"cmdAdd"_s)->click();
    EXPECT_EQ(book.AddressCount(), 3);
    EXPECT_EQ(listed(w.get()).size(), 3);
    EXPECT_TRUE(logBytes().contains("\tnew alias canceled\r\n"));
}

// An edit may leave the alias empty, which the add dialog refuses. After the edit the list has no
// selection, although the address box goes on showing the new address.
TEST_F(AddressBookWindows, EditingAcceptsAnEmptyAliasAndLeavesNothingSelected)
{
    auto w = openBook();
    select(w.get(), 1);
    onModal<frmEditAlias>([&](frmEditAlias *d) {
        EXPECT_EQ(d->windowTitle(), u"Edit Alias"_s);
        auto *name = child<QLineEdit>(d, u"txtNewName"_s);
        auto *address = child<QLineEdit>(d, u"txtNewAddress"_s);
        EXPECT_EQ(name->text(), u"Bravo"_s);
        EXPECT_EQ(address->text(), u"127.0.0.1:22451"_s);
        // The edit dialog starts in the address box, not in the alias box above.
        EXPECT_EQ(d->focusWidget(), address);
        testsupport::saveShot(d, u"frmEditAlias"_s);
        name->clear();
        address->setText(u"127.0.0.5:22452"_s);
        child<QPushButton>(d, u"cmdOK"_s)->click();
    });
    child<QPushButton>(w.get(), u"cmdEdit"_s)->click();

    EXPECT_EQ(book.entry(1), (AddressEntry { QString(), u"127.0.0.5:22452"_s }));
    EXPECT_EQ(listed(w.get()), (QStringList { u"Alpha"_s, QString(), u"Charlie"_s }));
    EXPECT_EQ(child<QLineEdit>(w.get(), u"txtAddress"_s)->text(), u"127.0.0.5:22452"_s);
    EXPECT_FALSE(child<QPushButton>(w.get(), u"cmdEdit"_s)->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w.get(), u"cmdRemove"_s)->isEnabled());
    // The entry without an alias stays in the book but is left out of the host box, so three
    // entries give two names.
    EXPECT_EQ(UpdateAddressCombo({}, book), (QStringList { u"Alpha"_s, u"Charlie"_s }));
    EXPECT_TRUE(logBytes().contains("Editing alias...\r\n...Changes accepted\r\n"));

    // The accepted edit has cleared the selection and disabled Edit, so a row has to be selected
    // again before the cancel can be tried.
    select(w.get(), 2);
    onModal<frmEditAlias>([&](frmEditAlias *d) {
        child<QLineEdit>(d, u"txtNewAddress"_s)->setText(u"never"_s);
        child<QPushButton>(d, u"cmdCancel"_s)->click();
    });
    child<QPushButton>(w.get(), u"cmdEdit"_s)->click();
    EXPECT_EQ(book.entry(2).Address, u"127.0.0.3"_s);
    EXPECT_TRUE(logBytes().contains("...Changes canceled\r\n"));
}

// Enter in either box of either dialog presses "&OK", with "&OK"'s checks.
TEST_F(AddressBookWindows, EnterInEitherBoxPressesOK)
{
    auto w = openBook();
    // Only one answer is queued, for the empty alias; everything after it has to go through
    // without a message.
    dialogs.answer(Answer::OK);
    onModal<frmNew>([&](frmNew *d) {
        auto *name = child<QLineEdit>(d, u"txtNewName"_s);
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible()) << "an empty alias is refused";
        EXPECT_EQ(d->focusWidget(), name);
        QTest::keyClicks(name, u"delta"_s);
        QTest::keyClicks(child<QLineEdit>(d, u"txtNewAddress"_s), u"127.0.0.6"_s);
        // The keypad's Enter is a key of its own in Qt, so it is tried apart from Return. It is
        // pressed in the alias box, while the edit dialog below gets Return in the address box.
        QTest::keyClick(name, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_FALSE(d->isVisible());
    });
    child<QPushButton>(w.get(), u"cmdAdd"_s)->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().title, u"No Alias!"_s);
    EXPECT_EQ(book.entry(3), (AddressEntry { u"delta"_s, u"127.0.0.6"_s }));

    select(w.get(), 0);
    onModal<frmEditAlias>([&](frmEditAlias *d) {
        auto *address = child<QLineEdit>(d, u"txtNewAddress"_s);
        // Without this the typed text could be added to the old address instead of replacing it.
        address->selectAll();
        QTest::keyClicks(address, u"127.0.0.7"_s);
        QTest::keyClick(address, Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
    });
    child<QPushButton>(w.get(), u"cmdEdit"_s)->click();
    EXPECT_EQ(book.entry(0), (AddressEntry { u"Alpha"_s, u"127.0.0.7"_s }));
}

namespace {

struct JoinCase {
    const char *name;
    // The rows use -1 for on and 0 for off.
    int16_t autoJoin;
    // The calls the shell must record, in this order.
    QStringList events;
    // The full arguments of the launch, or empty when nothing may be launched.
    QString launched;
};

void PrintTo(const JoinCase &c, std::ostream *os)
{
    *os << c.name;
}

class JoinFromTheBook : public AddressBookWindows, public ::testing::WithParamInterface<JoinCase> { };

} // namespace

// A double click on an entry has to switch the shell from hosting to joining, put the alias in the
// host box and then either launch or stop at the run button, as AutoJoin says.
TEST_P(JoinFromTheBook, DoubleClickSelectsJoinAndFillsTheHostBox)
{
    options.AutoJoin = GetParam().autoJoin;
    // A text already in the host box, which the chosen alias has to replace.
    shell.current.hostName = u"typed"_s;
    onModal<frmAddressBook>([&](frmAddressBook *d) {
        auto *lst = child<QListWidget>(d, u"lstName"_s);
        const QRect r = lst->visualItemRect(lst->item(1));
        // Selects the row first, as the first click of a user's double click does; the double
        // click then acts on the selected entry.
        QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(lst->viewport(), Qt::LeftButton, {}, r.center());
    });
    GoAddressBook(book, shell, options, nullptr);

    EXPECT_EQ(shell.events, GetParam().events);
    EXPECT_FALSE(shell.current.host);
    EXPECT_EQ(shell.current.hostName, u"Bravo"_s) << "the alias, not the address";
    // The host box holds the alias Bravo, yet the launch has to connect to the address stored
    // under it, port included.
    EXPECT_EQ(shell.launched, GetParam().launched);
    EXPECT_EQ(shell.current.hostHistory, (QStringList { u"typed"_s, u"Alpha"_s, u"Bravo"_s, u"Charlie"_s }));
}

// The two lists differ only in the fourth event: with AutoJoin on the command is run, with it off
// the focus moves to the run button and nothing is launched.
INSTANTIATE_TEST_SUITE_P(AutoJoin, JoinFromTheBook,
    ::testing::Values(JoinCase { "On", -1,
                          { u"applyState"_s, u"hostChanged(join)"_s, u"focus cboHostName"_s, u"runCommand"_s,
                              u"applyState"_s },
                          u" +set deathmatch 1  +connect \"127.0.0.1:22451\""_s },
        JoinCase { "Off", 0,
            { u"applyState"_s, u"hostChanged(join)"_s, u"focus cboHostName"_s, u"focus cmdRun"_s,
                u"applyState"_s },
            QString() }),
    [](const ::testing::TestParamInfo<JoinCase> &info) { return std::string(info.param.name); });

// Opening and closing three times would make the aliases pile up if each refresh only appended
// them. The list has to stay at the same four entries, and the text in the host box must not
// change.
TEST_F(AddressBookWindows, ClosingTheBookRefreshesTheHostBoxOnce)
{
    shell.current.hostName = u"kept text"_s;
    for (int i = 0; i < 3; ++i) {
        onModal<frmAddressBook>([&](frmAddressBook *d) { child<QPushButton>(d, u"cmdClose"_s)->click(); });
        GoAddressBook(book, shell, options, nullptr);
    }
    EXPECT_EQ(shell.current.hostHistory, (QStringList { u"typed"_s, u"Alpha"_s, u"Bravo"_s, u"Charlie"_s }));
    EXPECT_EQ(shell.current.hostName, u"kept text"_s);
}

// The handler is called directly on a window with no row selected. It must neither start a join
// nor close the window.
TEST_F(AddressBookWindows, DoubleClickOnNoEntryDoesNothing)
{
    auto w = openBook();
    w->lstName_DblClick();
    EXPECT_TRUE(shell.events.isEmpty());
    EXPECT_TRUE(w->isVisible());
}
