// Journeys through the real main window with the real add-in on a sample
// installation: what a user does, and what the game was started with and what
// was written in the end.
#include "launcher/addressbook/ui/frmAddressBook.h"
#include "launcher/addressbook/ui/frmNew.h"
#include "launcher/launch/ui/frmComLine.h"
#include "tests/journeys/JourneyWindow.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using journey::JourneyWindow;
using platform::Answer;

namespace {

using J = JourneyWindow;

// The book the join journeys start from: one server under the alias "Cellar".
const QByteArray kCellarBook(" 1 \r\nCellar\r\n127.0.0.1:27910\r\n");

// What the game gets when the Redemption mod (named as given) is hosted with its panel as it starts.
QStringList hostingRedemption(const QString &mod = u"Redemption"_s)
{
    // Map and bot count are missing from this list because they travel in TarvexServer.cfg, which
    // +exec names; journeys that care about them read that file. The order matters, since the
    // lists are compared element by element.
    return { u"+set"_s, u"game"_s, mod, u"+set"_s, u"listen"_s, u"1"_s, u"+set"_s, u"b_skill"_s, u"5"_s,
        u"+exec"_s, u"TarvexServer.cfg"_s };
}

// The one launch a journey expects.
QList<QStringList> once(const QStringList &arguments)
{
    // launches() returns everything recorded so far, so comparing with a one-element list also
    // fails when a second start has been logged by then.
    return { arguments };
}

QStringList joining(const QString &address)
{
    // Holds for a join with no mod chosen. With a mod, "+set game" comes ahead of this and the
    // panel's own settings follow the address, so such a journey spells out its list.
    return { u"+set"_s, u"deathmatch"_s, u"1"_s, u"+connect"_s, address };
}

void chooseMod(J &j, const QString &mod)
{
    J::typeInto(j.control<QComboBox>(u"cboMODName"_s), mod);
}

// The window's Run button, pressed with the mouse.
void run(J &j)
{
    J::click(j.control<QPushButton>(u"cmdRun"_s));
}

// The Redemption panel's bot list: the bot in row, removed after the panel's own question.
void removeBot(J &j, int row)
{
    j.clickTab(u"ReDeMpTiOn"_s);
    auto *bots = j.control<QListWidget>(u"lstBots"_s);
    // A failed ASSERT leaves only this helper, not the journey that called it. It keeps item(row)
    // from being null below; row counts from 0, so row 1 needs at least two bots.
    ASSERT_GT(bots->count(), row);
    // visualItemRect is in viewport coordinates, so the click has to go to the viewport and not to
    // the list widget around it.
    J::clickAt(bots->viewport(), bots->visualItemRect(bots->item(row)).center());
    // The click on the button does not return while the question is up. The timer inside modal
    // finds the box and answers it from within that blocked call.
    J::modal<QMessageBox>([&] { J::click(j.control<QPushButton>(u"cmdRemoveBot"_s)); },
        [](QMessageBox *box) {
            EXPECT_EQ(box->windowTitle(), u"Remove Bot?"_s);
            J::click(box->button(QMessageBox::Yes));
        });
}

// The box offers its entries in a popup now (the text typed stays in the box meanwhile).
bool offersInPopup(const QComboBox *box)
{
    const QCompleter *completer = box->completer();
    // The completion mode is checked as well because an inline completer would write the rest of
    // the entry into the box, changing what the user typed.
    return completer && completer->completionMode() == QCompleter::PopupCompletion && completer->popup()
        && completer->popup()->isVisible();
}

QLineEdit *botNumber(J &j)
{
    // nbBotNum is a composite control; its editable part is the line edit inside it, so that is
    // what gets the typing and is read back.
    return J::child<QLineEdit>(j.control<QWidget>(u"nbBotNum"_s), u"txtText"_s);
}

void keyboardFocusTo(QWidget *target)
{
    // The focus is tested before each Tab, so a target that already has it gets no key. The limit
    // of 40 turns an unreachable target into a failure instead of an endless loop.
    for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i)
        J::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), target)
        << "Tab never reached " << target->objectName().toStdString();
}

// The "Start" verb as the desktop was told it: its command with the profile put in.
QStringList startVerbSwitches(J &j, const QString &profile)
{
    QFile desktop(j.env().dataHome() + u"/applications/tarvex-profile-start.desktop"_s);
    // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void. If
    // the file cannot be opened, the loop finds no Exec line and the empty list is reported too.
    EXPECT_TRUE(desktop.open(QIODevice::ReadOnly)) << desktop.fileName().toStdString();
    QString exec;
    for (const QByteArray &line : desktop.readAll().split('\n')) {
        if (line.startsWith("Exec=")) exec = QString::fromUtf8(line.mid(5));
    }
    // Split first and put the profile in afterwards: a path such as "Cellar night.tvp" holds a
    // blank and would otherwise fall apart into two arguments.
    QStringList args = QProcess::splitCommand(exec);
    EXPECT_FALSE(args.isEmpty()) << "no Exec line";
    // The first word is the program itself, while start() takes only the switches after it.
    // removeFirst must not be called on an empty list.
    if (!args.isEmpty()) args.removeFirst();
    for (QString &arg : args)
        arg.replace(u"%f"_s, profile);
    return args;
}

struct Journey {
    const char *name;
    // Returns void so that a journey can use ASSERT, which then ends that journey at once.
    std::function<void(J &)> play;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Journey;
// without it a failing parameter is printed as raw bytes.
void PrintTo(const Journey &j, std::ostream *os)
{
    *os << j.name;
}

// Each entry runs as a test of its own with a new JourneyWindow, so no entry may rely on files or
// settings left by another.
const Journey kJourneys[] = {
    { "HostRedemptionFromTheWindow",
        [](J &j) {
            j.start();
            chooseMod(j, u"Redemption"_s);
            J::typeInto(j.control<QComboBox>(u"cboMapName"_s), u"dm1"_s);
            // Row 1 is Blade: the untouched list is Elexis, Blade, JC, and botnames.cfg below must
            // hold only the other two, in their old order.
            removeBot(j, 1);
            J::typeInto(botNumber(j), u"6"_s);
            run(j);

            // launches() waits until the game has been started, so it comes before the checks on
            // the files that the run writes.
            EXPECT_EQ(j.launches(), once(hostingRedemption()));
            // The line ends on both sides are part of the match, so that 60 would not pass for 6.
            EXPECT_TRUE(j.fileBytes(u"base/TarvexServer.cfg"_s).contains("\r\nset b_number 6\r\n"))
                << j.fileBytes(u"base/TarvexServer.cfg"_s).toStdString();
            EXPECT_TRUE(j.fileBytes(u"base/TarvexServer.cfg"_s).contains("map \"dm1\""));
            EXPECT_EQ(j.fileBytes(u"Redemption/botnames.cfg"_s),
                QByteArray("Elexis\tpl_elexis.def\telexis_base\t-1\r\nJC\tpl_jc.def\tjc_base2\t-1\r\n"));
            EXPECT_TRUE(j.ended()) << "Close On Run";
        } },
    { "HiddenHostOfTheSameChoicesGivesTheSameLine",
        [](J &j) {
            j.start({ u"/hostgame"_s, u"/mod:Redemption"_s, u"/map:dm1"_s, u"/go:now"_s });
            // The switches' values are read lower-cased.
            EXPECT_EQ(j.launches(), once(hostingRedemption(u"redemption"_s)));
            // No switch gives a bot count, so the panel's own 4 comes out here, against the 6
            // typed in the window journey.
            EXPECT_TRUE(j.fileBytes(u"base/TarvexServer.cfg"_s).contains("\r\nset b_number 4\r\n"));
        } },
    { "JoinByAnAliasTypedInOtherCapitals",
        [](J &j) {
            j.writeFile(u"TarvexAddressBook.lst"_s, kCellarBook);
            j.start();
            J::click(j.control<QRadioButton>(u"optHost(1)"_s));
            J::typeInto(j.control<QComboBox>(u"cboHostName"_s), u"cELLAR"_s);
            run(j);
            EXPECT_EQ(j.launches(), once(joining(u"127.0.0.1:27910"_s)));
            EXPECT_EQ(j.fileBytes(u"TarvexAddressBook.lst"_s), kCellarBook);
        } },
    { "JoinByATypedAddressThatBeginsAHistoryEntry",
        [](J &j) {
            J::setSetting(u"cboHostName"_s, u"Host 0"_s, u"10.0.0.12"_s);
            j.start();
            J::click(j.control<QRadioButton>(u"optHost(1)"_s));
            auto *host = j.control<QComboBox>(u"cboHostName"_s);
            J::typeInto(host, u"10.0.0.1"_s);
            EXPECT_TRUE(offersInPopup(host)) << "the history entry is offered";
            EXPECT_EQ(host->currentText(), u"10.0.0.1"_s);
            // With the popup open, press() sends the Tab to it. Leaving the box this way must not
            // take the offered entry.
            J::press(Qt::Key_Tab);
            EXPECT_EQ(host->currentText(), u"10.0.0.1"_s);
            run(j);
            EXPECT_EQ(j.launches(), once(joining(u"10.0.0.1"_s)));
        } },
    { "ParametersThatBeginAHistoryEntryThenRun",
        [](J &j) {
            J::setSetting(u"AddidComand"_s, u"Com 0"_s, u"+set zz 1"_s);
            j.start();
            chooseMod(j, u"ctf"_s);
            J::typeInto(j.control<QComboBox>(u"cboMapName"_s), u"ctf1"_s);
            auto *params = j.control<QComboBox>(u"cboAddidCommand"_s);
            J::typeInto(params, u"+set z"_s);
            J::press(Qt::Key_Return);
            EXPECT_EQ(params->currentText(), u"+set z"_s);
            run(j);
            // The typed "+set z" reaches the game as two separate arguments, placed after the mod
            // and before the listen setting.
            EXPECT_EQ(j.launches(),
                once({ u"+set"_s, u"game"_s, u"ctf"_s, u"+set"_s, u"z"_s, u"+set"_s, u"listen"_s, u"1"_s,
                    u"+exec"_s, u"TarvexServer.cfg"_s }));
            // The newest line goes to the front: "+set z" becomes Com 0 and the seeded "+set zz 1"
            // moves down to Com 1.
            EXPECT_EQ(J::setting(u"Tarvex"_s, u"AddidComand"_s, u"Com 0"_s), u"+set z"_s);
            EXPECT_EQ(J::setting(u"Tarvex"_s, u"AddidComand"_s, u"Com 1"_s), u"+set zz 1"_s);
        } },
    { "AMapNameTypedThenOneClickOnDelete",
        [](J &j) {
            j.start();
            auto *map = j.control<QComboBox>(u"cboMapName"_s);
            J::typeInto(map, u"dm2"_s);
            EXPECT_TRUE(offersInPopup(map)) << "the map is offered";
            // The answer is queued before the click, since the question is asked and answered
            // while the click is being handled.
            j.dialogs().answer(Answer::No);
            J::click(j.control<QPushButton>(u"cmdDeleteMap"_s));
            // The completion popup is still open when the button is clicked, so this shows that
            // the click is not spent on closing the popup. ASSERT also guards the calls().first()
            // that follows.
            ASSERT_EQ(j.dialogs().calls().size(), 1) << "the first click asks";
            EXPECT_EQ(
                j.dialogs().calls().first().text, u"Are you sure you want to delete the map \r\n'dm2'?"_s);
            EXPECT_EQ(j.dialogs().calls().first().title, u"Confirm Map Deletion"_s);
            EXPECT_TRUE(QFile::exists(j.inGame(u"base/maps/dm2.bsp"_s)));
            EXPECT_FALSE(j.launched());
        } },
    { "AProfileWithAnAliasHostStartedThroughTheStartVerb",
        [](J &j) {
            j.writeFile(u"TarvexAddressBook.lst"_s, kCellarBook);
            const QString profile = j.inGame(u"Cellar night.tvp"_s);
            j.start();
            J::click(j.control<QRadioButton>(u"optHost(1)"_s));
            J::typeInto(j.control<QComboBox>(u"cboHostName"_s), u"Cellar"_s);
            j.dialogs().saveFileName(profile);
            // The main menu from the keyboard, and its "&Save Profile..." by its letter.
            J::popup([] { J::press(Qt::Key_F10, Qt::ShiftModifier); },
                [&](QMenu *menu) {
                    // With the focus in the host box, Shift+F10 brings up the window's main menu;
                    // with the focus on the Run button it is the run menu instead.
                    EXPECT_EQ(menu, j.main().RMBMenu());
                    J::press(Qt::Key_S);
                });
            ASSERT_TRUE(QFile::exists(profile));
            // start() refuses to begin a second run while the first is still going, so the program
            // has to be ended here.
            J::press(Qt::Key_F10);
            ASSERT_TRUE(j.ended());

            j.start(startVerbSwitches(j, profile));
            EXPECT_TRUE(j.main().InterfaceHidden());
            // launches.log is not cleared between two starts of one JourneyWindow. The first run
            // did not press Run, so the one launch belongs to the second.
            EXPECT_EQ(j.launches(), once(joining(u"127.0.0.1:27910"_s)));
            EXPECT_TRUE(j.ended());
            EXPECT_EQ(j.fileBytes(u"TarvexAddressBook.lst"_s), kCellarBook) << "read, never written";
        } },
    { "ShiftF10OnTheRunButtonThenViewCommandLine",
        [](J &j) {
            j.start();
            chooseMod(j, u"Redemption"_s);
            // The focus is moved with Tab because a click on the button would start the game.
            keyboardFocusTo(j.control<QPushButton>(u"cmdRun"_s));
            J::popup([] { J::press(Qt::Key_F10, Qt::ShiftModifier); },
                [](QMenu *menu) {
                    EXPECT_EQ(menu->objectName(), u"mnuRunSiN"_s);
                    // The viewer is opened from inside the menu's own callback, so one wait runs
                    // inside the other, each with its own timer.
                    J::modal<frmComLine>([] { J::press(Qt::Key_V); },
                        [](frmComLine *viewer) {
                            // The viewer shows the mod name in quotes after the program name; the
                            // arguments the game receives, checked below, carry no quotes.
                            EXPECT_EQ(viewer->txtComLine()->toPlainText(),
                                u"SiN.exe +set game \"Redemption\" +set listen 1 +set b_skill 5 +exec TarvexServer.cfg"_s);
                            // Looked up under the viewer because the main window has a button of
                            // the same object name.
                            J::click(J::child<QPushButton>(viewer, u"cmdRun"_s));
                        });
                });
            EXPECT_EQ(j.launches(), once(hostingRedemption()));
            EXPECT_EQ(j.fileBytes(u"Redemption/botnames.cfg"_s),
                QByteArray(
                    "Elexis\tpl_elexis.def\telexis_base\t-1\r\nBlade\tpl_blade.def\tstreet_blade\t7\r\n"
                    "JC\tpl_jc.def\tjc_base2\t-1\r\n"));
        } },
    { "JoinFromTheAddressBookByDoubleClick",
        [](J &j) {
            j.writeFile(u"TarvexAddressBook.lst"_s, kCellarBook);
            j.start();
            chooseMod(j, u"Redemption"_s);
            J::modal<frmAddressBook>([&] { J::click(j.control<QPushButton>(u"cmdAddressBook"_s)); },
                [](frmAddressBook *book) {
                    auto *aliases = J::child<QListWidget>(book, u"lstName"_s);
                    // The double click must also close the book, or the helper reports it as left
                    // open.
                    J::doubleClickAt(aliases->viewport(), aliases->visualItemRect(aliases->item(0)).center());
                });
            // The panel's b_skill comes after the address here, and a join has neither the listen
            // setting nor the +exec of a hosted game.
            EXPECT_EQ(j.launches(),
                once({ u"+set"_s, u"game"_s, u"Redemption"_s, u"+set"_s, u"deathmatch"_s, u"1"_s,
                    u"+connect"_s, u"127.0.0.1:27910"_s, u"+set"_s, u"b_skill"_s, u"5"_s }));
        } },
    { "TheWaitWindowsCountDown",
        [](J &j) {
            // "/go:wait 1" is one switch with a blank inside. launches() polls for up to 15
            // seconds, which leaves room for the countdown.
            j.start({ u"/hostgame"_s, u"/mod:Redemption"_s, u"/map:dm1"_s, u"/go:wait 1"_s });
            EXPECT_EQ(j.launches(), once(hostingRedemption(u"redemption"_s)));
            EXPECT_TRUE(j.ended());
        } },
    { "EnterInAddNewAliasAddsEachServer",
        [](J &j) {
            const QList<std::pair<QString, QString>> servers { { u"One"_s, u"127.0.0.1:27911"_s },
                { u"Two"_s, u"127.0.0.1:27912"_s }, { u"Three"_s, u"127.0.0.1:27913"_s } };
            j.start();
            J::modal<frmAddressBook>([&] { J::click(j.control<QPushButton>(u"cmdAddressBook"_s)); },
                [&](frmAddressBook *book) {
                    for (const auto &server : servers) {
                        const QString &alias = server.first;
                        const QString &address = server.second;
                        J::modal<frmNew>([&] { J::click(J::child<QPushButton>(book, u"cmdAdd"_s)); },
                            [&](frmNew *) {
                                // Nothing is clicked first: the keys rely on the alias box having
                                // the focus when the window opens, on Tab leading to the address,
                                // and on Return closing the window.
                                J::type(alias);
                                J::press(Qt::Key_Tab);
                                J::type(address);
                                J::press(Qt::Key_Return);
                            });
                    }
                    EXPECT_EQ(J::child<QListWidget>(book, u"lstName"_s)->count(), 3);
                    J::click(J::child<QPushButton>(book, u"cmdClose"_s));
                });
            J::press(Qt::Key_F10);
            // The book is a count line with a blank on either side, then alias and address on
            // alternating lines, in the order they were added.
            EXPECT_EQ(j.fileBytes(u"TarvexAddressBook.lst"_s),
                QByteArray(
                    " 3 "
                    "\r\nOne\r\n127.0.0.1:27911\r\nTwo\r\n127.0.0.1:27912\r\nThree\r\n127.0.0.1:27913\r\n"));
        } },
    { "ThreeHundredBotsTypedThenF10",
        [](J &j) {
            j.start();
            j.clickTab(u"ReDeMpTiOn"_s);
            J::typeInto(botNumber(j), u"300"_s);
            // The number box still has the focus when F10 is pressed, so the limit of 255 must be
            // applied without the user leaving the box.
            J::press(Qt::Key_F10);
            ASSERT_TRUE(j.ended());
            EXPECT_EQ(J::setting(u"Tarvex\\Addin\\Redemption"_s, u"Settings"_s, u"NumBots"_s), u"255"_s);

            j.start({ u"/hostgame"_s, u"/mod:Redemption"_s, u"/map:dm1"_s, u"/go:now"_s });
            // Called only for its wait: once the launch is recorded, the configuration can be
            // read.
            j.launches();
            EXPECT_TRUE(j.fileBytes(u"base/TarvexServer.cfg"_s).contains("\r\nset b_number 255\r\n"));
        } },
    { "MaxClientsTypedThenSaveProfileFromTheKeyboard",
        [](J &j) {
            const QString profile = j.inGame(u"big.tvp"_s);
            j.start();
            auto *clients = j.control<QLineEdit>(u"txtMaxPlayers"_s);
            J::typeInto(clients, u"300"_s);
            // Two dialogs are expected in turn, the notice about the limit and then the file name,
            // so both replies are queued now.
            j.dialogs().answer(Answer::OK).saveFileName(profile);
            J::popup([] { J::press(Qt::Key_F10, Qt::ShiftModifier); }, [](QMenu *) { J::press(Qt::Key_S); });
            ASSERT_EQ(j.dialogs().calls().size(), 2);
            EXPECT_EQ(j.dialogs().calls().first().title, u"Max Players is 256"_s) << "the box was left first";
            EXPECT_EQ(clients->text(), u"256"_s);
            const QByteArray saved = j.fileBytes(u"big.tvp"_s);
            // The match includes the separators, so 256 must stand as a whole quoted field in the
            // profile.
            EXPECT_TRUE(saved.contains(",\"256\",")) << saved.toStdString();
            EXPECT_FALSE(saved.contains("\"300\""));
            EXPECT_EQ(j.main().focusWidget(), clients) << "the focus stays where the user was";
        } },
    { "BotsTypedThenTheRunMenuByTheRightButton",
        [](J &j) {
            j.start();
            chooseMod(j, u"Redemption"_s);
            J::typeInto(j.control<QComboBox>(u"cboMapName"_s), u"dm1"_s);
            j.clickTab(u"ReDeMpTiOn"_s);
            J::typeInto(botNumber(j), u"300"_s);
            J::rightButtonMenu(j.control<QPushButton>(u"cmdRun"_s), [](QMenu *menu) {
                EXPECT_EQ(menu->objectName(), u"mnuRunSiN"_s);
                J::modal<frmComLine>([] { J::press(Qt::Key_V); },
                    [](frmComLine *viewer) { J::click(J::child<QPushButton>(viewer, u"cmdClose"_s)); });
            });
            EXPECT_EQ(botNumber(j)->text(), u"255"_s);
            // Viewing the line is enough to write the configuration. There is no launch to wait
            // for, so the file is read directly.
            EXPECT_TRUE(j.fileBytes(u"base/TarvexServer.cfg"_s).contains("\r\nset b_number 255\r\n"))
                << j.fileBytes(u"base/TarvexServer.cfg"_s).toStdString();
            EXPECT_FALSE(j.launched()) << "the viewer only shows the line";
        } },
    { "ARefusedPasswordThenOneClickOnRun",
        [](J &j) {
            j.start();
            J::typeInto(j.control<QComboBox>(u"cboMapName"_s), u"dm1"_s);
            J::click(j.control<QCheckBox>(u"chkPassword"_s));
            auto *password = j.control<QLineEdit>(u"txtPassword"_s);
            J::typeInto(password, u"a b"_s);
            j.dialogs().answer(Answer::OK);
            // The click takes the focus from the password box and presses Run at once. Both could
            // object to the blank in "a b", but only one message may appear.
            J::click(j.control<QPushButton>(u"cmdRun"_s));
            ASSERT_EQ(j.dialogs().calls().size(), 1) << "said once";
            // The message shows stars in place of the password that was typed.
            EXPECT_EQ(j.dialogs().calls().first().text, u"*** is not a valid password!"_s);
            EXPECT_EQ(j.main().focusWidget(), password);
            EXPECT_FALSE(j.launched());
            EXPECT_FALSE(j.ended());
        } },
    { "GameDirWithBlanksTypedThenF10",
        [](J &j) {
            j.start();
            J::typeInto(j.control<QComboBox>(u"cboMODName"_s), u"  ctf  "_s);
            J::press(Qt::Key_F10);
            ASSERT_TRUE(j.ended());
            // The blanks around the name are dropped on saving: "  ctf  " is stored as "ctf".
            EXPECT_EQ(J::setting(u"Tarvex"_s, u"Settings"_s, u"GameDir"_s), u"ctf"_s);

            j.start();
            EXPECT_EQ(j.control<QComboBox>(u"cboMODName"_s)->currentText(), u"ctf"_s)
                << "kept at the next start";
        } },
};

class JourneyTest : public ::testing::TestWithParam<Journey> { };

TEST_P(JourneyTest, Plays)
{
    // Built inside the test body, so each journey gets its own sample installation, and a run
    // still going is ended without saving when it goes out of scope.
    J j;
    GetParam().play(j);
}

// The journey's name becomes the last part of the test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Window, JourneyTest, ::testing::ValuesIn(kJourneys),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
