// The note editor, the note manager and the export window, built for real and
// driven as a user would.
#include "launcher/notes/MapNote.h"
#include "launcher/notes/ui/MapNoteWindows.h"
#include "launcher/notes/ui/frmExport.h"
#include "launcher/notes/ui/frmMapNote.h"
#include "launcher/notes/ui/frmMapNoteMgr.h"
#include "platform/SettingsStore.h"
#include "tests/launcher/notes/NoteTestSupport.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/Wait.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using notetest::readBytes;
using notetest::writeBytes;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testsupport::onModal;

namespace {

// Works the note editor, the manager and the export window through child widgets looked up by
// object name, then compares the files on disk, the recorded message boxes and the visible state.
// A modal window is handled by a callback registered before the call that opens it, since that
// call returns only once the window is closed. Replies to message boxes are likewise queued before
// the step that asks for them. One fixture adds a manager over a few saved notes, another adds two
// notes and the path of the page to export.
template <class T> T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    // A failed EXPECT does not stop the test: the null pointer is still returned, so a caller that
    // dereferences it crashes just after the missing name is reported.
    EXPECT_NE(c, nullptr) << qPrintable(name);
    return c;
}

// The single-line boxes only. The description is a QPlainTextEdit, so whoever loops over this list
// has to check it separately.
const QStringList kBoxes = { u"txtMapName"_s, u"txtMapURL"_s, u"txtMapSize"_s, u"txtAuthName"_s,
    u"txtAuthContact"_s, u"txtRating"_s };

// Every box of a note view or editor, the description as it reads in the file.
MapNote shown(QWidget *w)
{
    MapNote n;
    n.MapName = child<QLineEdit>(w, u"txtMapName"_s)->text();
    n.URL = child<QLineEdit>(w, u"txtMapURL"_s)->text();
    n.Size = child<QLineEdit>(w, u"txtMapSize"_s)->text();
    n.AuthName = child<QLineEdit>(w, u"txtAuthName"_s)->text();
    n.AuthContact = child<QLineEdit>(w, u"txtAuthContact"_s)->text();
    // The widget separates lines with \n but a note holds \r\n, so damNote()'s "First
    // line\r\nSecond line" would not compare equal without this step.
    n.Desc = child<QPlainTextEdit>(w, u"txtDesc"_s)->toPlainText().replace(u"\n"_s, u"\r\n"_s);
    n.Rating = child<QLineEdit>(w, u"txtRating"_s)->text();
    return n;
}

// Leaves URL, Size and Rating empty, so showing it after damNote() also proves that the boxes of
// the earlier note are cleared.
MapNote castleNote()
{
    MapNote n;
    n.MapName = u"Castle"_s;
    n.AuthName = u"Sam"_s;
    n.AuthContact = u"http://sam.example.org/~sam@home"_s;
    n.Desc = u"Castle ctf"_s;
    return n;
}

// Fills every field that shown() reads, with a description of two lines, so a field lost on the
// way to the file or back makes the comparison fail.
MapNote damNote()
{
    MapNote n;
    n.MapName = u"The Dam"_s;
    n.URL = u"www.example.org/dm1.zip"_s;
    n.Size = u"1.2 MB"_s;
    n.AuthName = u"Jane Doe"_s;
    n.AuthContact = u"jane@example.org"_s;
    n.Desc = u"First line\r\nSecond line"_s;
    n.Rating = u"8/10"_s;
    return n;
}

class NoteWindows : public notetest::GameFolderTest {
protected:
    // Replies are used up in the order they were queued, and the messages are kept for the whole
    // test, so later counts include earlier messages.
    testsupport::FakeDialogs dialogs;
};

} // namespace

// Escape has to return false and leave not even the maps folder behind; OK has to return true and
// write the note, although no folder for it existed.
TEST_F(NoteWindows, EditingANewNoteCancelledWritesNothingAndOkCreatesTheFolders)
{
    onModal<frmMapNote>([&](frmMapNote *d) {
        EXPECT_EQ(d->windowTitle(), u"Edit Map Note For 'dm1'"_s);
        // A map without a note file opens with its file name as the map name and the other boxes
        // empty.
        MapNote expected;
        expected.MapName = u"dm1"_s;
        EXPECT_EQ(shown(d), expected);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(EditMapNote(u"dm1"_s, nullptr));
    EXPECT_FALSE(QFileInfo::exists(gamePath(u"base/maps"_s)));

    onModal<frmMapNote>([&](frmMapNote *d) {
        // The blanks at both ends are part of the check: the expected bytes hold them untrimmed,
        // as they do the one after the 9 in the rating.
        child<QLineEdit>(d, u"txtMapName"_s)->setText(u"  The Dam  "_s);
        auto *desc = child<QPlainTextEdit>(d, u"txtDesc"_s);
        desc->setFocus();
        QTest::keyClicks(desc, u"one"_s);
        QTest::keyClick(desc, Qt::Key_Return);
        // QPlainTextEdit::toPlainText() turns a no-break space into a plain one, so the \xa0
        // expected in the file shows that saving keeps the character as typed.
        QTest::keyClicks(desc, u"two\u00a0three"_s);
        EXPECT_TRUE(d->isVisible()) << "Enter in the description is a new line";
        child<QLineEdit>(d, u"txtRating"_s)->setText(u"9 "_s);
        child<QPushButton>(d, u"cmdOK"_s)->click();
    });
    EXPECT_TRUE(EditMapNote(u"dm1"_s, nullptr));
    // Each field is its label, byte 0x96, the value, 0x96 again and \r\n. The literal is broken
    // before "9 " because a hex escape takes every hex digit that follows: "\x969" would be read
    // as one escape.
    EXPECT_EQ(readBytes(notePath(u"dm1"_s)),
        "MapName:\x96  The Dam  "
        "\x96\r\nURL:\x96\x96\r\nSize:\x96\x96\r\nAuthName:\x96\x96\r\nAuthContact:\x96\x96\r\n"
        "Desc:\x96one\r\ntwo\xa0three\x96\r\nRating:\x96"
        "9 \x96\r\n");
}

TEST_F(NoteWindows, EnterWalksTheBoxesDownToTheDescription)
{
    ASSERT_TRUE(SaveMapNote(u"dm1"_s, damNote()));
    frmMapNote editor(u"dm1"_s);
    editor.show();
    EXPECT_EQ(shown(&editor), damNote());
    EXPECT_EQ(child<QLineEdit>(&editor, u"txtAuthContact"_s)->toolTip(),
        u"Enter the email address or website of the author"_s);
    const QStringList order = { u"txtMapName"_s, u"txtMapURL"_s, u"txtMapSize"_s, u"txtAuthName"_s,
        u"txtAuthContact"_s, u"txtDesc"_s };
    child<QLineEdit>(&editor, order.first())->setFocus();
    // The key goes to whichever box has the focus, not to a named one, so each press starts where
    // the last one landed: five presses lead from txtMapName to txtDesc.
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(editor.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(editor.focusWidget()->objectName(), order.at(i));
    }
    // The walk cannot reach this box, as Enter in the description starts a new line there, so the
    // focus is set directly.
    auto *rating = child<QLineEdit>(&editor, u"txtRating"_s);
    rating->setFocus();
    QTest::keyClick(rating, Qt::Key_Return);
    EXPECT_EQ(editor.focusWidget(), rating);
    EXPECT_TRUE(editor.isVisible()) << "Enter in the rating does nothing";
    testsupport::saveShot(&editor, u"frmMapNote"_s);
}

TEST_F(NoteWindows, EditWithNoMapWarnsAndOpensNothing)
{
    // One reply for each of the two refused calls below.
    dialogs.answer(Answer::OK).answer(Answer::OK);
    EXPECT_FALSE(EditMapNote(QString(), nullptr));
    // A name that climbs out of the notes folder is refused with a message too, and no editor
    // opens.
    EXPECT_FALSE(EditMapNote(u"../../outside"_s, nullptr));
    ASSERT_EQ(dialogs.messages().size(), 2);
    const auto m = dialogs.messages().first();
    EXPECT_EQ(m.text, u"You need to selected a map before you can edit its note file"_s);
    EXPECT_EQ(m.title, u"No Map Selected"_s);
    EXPECT_EQ(m.icon, Icon::Exclamation);
}

TEST_F(NoteWindows, SavingIntoAFolderThatCannotBeMadeIsReportedAndTheTypingStays)
{
    // A file where the notes folder belongs.
    writeBytes(gamePath(u"base/maps/notes"_s), "");
    dialogs.answer(Answer::OK);
    frmMapNote editor(u"dm1"_s);
    editor.show();
    child<QLineEdit>(&editor, u"txtRating"_s)->setText(u"7"_s);
    // click() runs the whole save before it returns, so the message can be checked on the next
    // line without waiting.
    child<QPushButton>(&editor, u"cmdOK"_s)->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().text, u"Unable to save the map note for 'dm1'"_s);
    EXPECT_EQ(dialogs.messages().first().icon, Icon::Error);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(child<QLineEdit>(&editor, u"txtRating"_s)->text(), u"7"_s);
}

namespace {

// Typed key by key, as a keyboard layout or a compose key gives them (keyClicks
// knows only the keys of ASCII).
void typeAnyText(QWidget *w, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one(text.at(i));
        // A character above U+FFFF is two QChars, so U+1F600 is sent as one key event holding both
        // halves. The bound check lets a high surrogate at the very end go out alone instead of
        // reading past the text.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) one += text.at(++i);
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, one, Qt::NoModifier);
    }
}

} // namespace

// The note file is Windows-1252: what it cannot hold is named before it is lost,
// and saved only when the user agrees.
TEST_F(NoteWindows, CharactersTheNoteFileCannotHoldAreAskedAbout)
{
    // Each character is named once, in the order first met: two from the map name, then the one
    // that is new in the description, whose U+263A is not repeated. The é is absent because
    // Windows-1252 has it.
    const QString question
        = u"The note for 'dm1' holds these characters, which a map note file cannot "
          u"store:\r\n\r\n\u263a (U+263A), \u2713 (U+2713), \U0001F600 (U+1F600)\r\n\r\n"
          u"If you save the note, each of them becomes a question mark (?). Save it anyway?"
          u"\r\n\r\nChoose No to go back to the note and change them."_s;
    // No answers the first press of OK and Yes the second.
    dialogs.answer(Answer::No).answer(Answer::Yes);
    frmMapNote editor(u"dm1"_s);
    editor.show();
    auto *name = child<QLineEdit>(&editor, u"txtMapName"_s);
    name->setFocus();
    // The box already holds "dm1" and the typing is added after it, which is why the text checked
    // later starts with that name.
    typeAnyText(name, u" \u263a caf\u00e9 \u2713"_s);
    auto *desc = child<QPlainTextEdit>(&editor, u"txtDesc"_s);
    desc->setFocus();
    typeAnyText(desc, u"\U0001F600 \u263a"_s);
    auto *ok = child<QPushButton>(&editor, u"cmdOK"_s);
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, question);
    EXPECT_EQ(dialogs.messages()[0].title, u"Characters Will Be Lost"_s);
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Question);
    EXPECT_EQ(dialogs.messages()[0].buttons, Buttons::YesNo);
    // Buttons count from 0, so with Yes and No the 1 is No.
    EXPECT_EQ(dialogs.messages()[0].defaultButton, 1) << "No is the default";
    // No: back to the note as typed, nothing written.
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(QFileInfo::exists(notePath(u"dm1"_s)));
    EXPECT_EQ(name->text(), u"dm1 \u263a caf\u00e9 \u2713"_s);

    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].text, question);
    EXPECT_FALSE(editor.isVisible());
    // One question mark stands for each lost character, not for each UTF-16 unit: the description
    // becomes "? ?" although U+1F600 takes two units. The literal is broken before "dm1" since d
    // is a hex digit and would join the escape.
    EXPECT_EQ(readBytes(notePath(u"dm1"_s)),
        "MapName:\x96"
        "dm1 ? caf\xe9 "
        "?\x96\r\nURL:\x96\x96\r\nSize:\x96\x96\r\nAuthName:\x96\x96\r\nAuthContact:\x96\x96\r\n"
        "Desc:\x96? ?\x96\r\nRating:\x96\x96\r\n");

    // What the code page holds (the delimiter's dash too) is saved without a word.
    frmMapNote again(u"dm1"_s);
    again.show();
    child<QLineEdit>(&again, u"txtRating"_s)->setText(u"\u20ac 5 \u2013 \u00bd"_s);
    QTest::mouseClick(child<QPushButton>(&again, u"cmdOK"_s), Qt::LeftButton);
    // Still the two messages from before, so this save asked nothing.
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_FALSE(again.isVisible());
}

namespace {

class NoteManager : public NoteWindows {
protected:
    // The notes are written before the window is built, so its first listing already has them. The
    // checks are EXPECT because a gtest ASSERT returns from the function, which does not compile
    // in a constructor.
    NoteManager()
    {
        EXPECT_TRUE(SaveMapNote(u"dm1"_s, damNote()));
        EXPECT_TRUE(SaveMapNote(u"ctf/castle"_s, castleNote()));
        // A note with a single field still has to be listed.
        writeBytes(notePath(u"Arena"_s), "Rating:\x96ok\x96\r\n");
        // A stray file in the notes folder, which must add no row: the list is expected to hold
        // dm1 once.
        writeBytes(gamePath(u"base/maps/notes/dm1.txt"_s), "");
        manager = std::make_unique<frmMapNoteMgr>();
        manager->show();
    }

    QStringList listed() const { return manager->noteNames(); }
    QListWidget *list() const { return child<QListWidget>(manager.get(), u"lstNotes"_s); }
    void clickRow(int row)
    {
        // visualItemRect() gives viewport coordinates, so the click is sent to the viewport and
        // not to the list widget around it.
        const QRect r = list()->visualItemRect(list()->item(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, r.center());
    }
    // True when either button is enabled, so a false result means that both are off.
    bool editable() const
    {
        return child<QPushButton>(manager.get(), u"cmdEdit"_s)->isEnabled()
            || child<QPushButton>(manager.get(), u"cmdDelete"_s)->isEnabled();
    }

    // As a member of the derived fixture it is destroyed before the dialogs and the game folder
    // that the base classes hold.
    std::unique_ptr<frmMapNoteMgr> manager;
};

} // namespace

TEST_F(NoteManager, ListsTheNotesAndShowsTheOneClicked)
{
    EXPECT_EQ(manager->windowTitle(), u"Map Note Manager"_s);
    // This order fixes the rows that the tests click: 0 is Arena, 1 is ctf/castle, 2 is dm1. A
    // note in a subfolder is listed with its path.
    EXPECT_EQ(listed(), (QStringList { u"Arena"_s, u"ctf/castle"_s, u"dm1"_s }));
    EXPECT_FALSE(editable());
    for (const QString &box : kBoxes)
        EXPECT_TRUE(child<QLineEdit>(manager.get(), box)->isReadOnly()) << qPrintable(box);
    EXPECT_TRUE(child<QPlainTextEdit>(manager.get(), u"txtDesc"_s)->isReadOnly());

    clickRow(2);
    EXPECT_EQ(shown(manager.get()), damNote());
    EXPECT_TRUE(editable());
    clickRow(1);
    EXPECT_EQ(shown(manager.get()), castleNote());
    testsupport::saveShot(manager.get(), u"frmMapNoteMgr"_s);

    // A note deleted behind the manager's back: the message, and the view stays.
    ASSERT_TRUE(DeleteMapNote(u"Arena"_s));
    dialogs.answer(Answer::OK);
    // The row is still there because nothing has refreshed the list since the file was removed, so
    // the click tries to load a note that is gone.
    clickRow(0);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().text, u"Error loading map note for 'Arena'"_s);
    EXPECT_EQ(dialogs.messages().first().title, u"Tarvex"_s);
    EXPECT_EQ(dialogs.messages().first().icon, Icon::Error);
    EXPECT_EQ(shown(manager.get()), castleNote());
}

TEST_F(NoteManager, AfterAnEditTheListIsFreshAndTheViewEmpty)
{
    clickRow(2);
    onModal<frmMapNote>([&](frmMapNote *d) {
        EXPECT_EQ(d->windowTitle(), u"Edit Map Note For 'dm1'"_s);
        child<QLineEdit>(d, u"txtRating"_s)->setText(u"10/10"_s);
        child<QPushButton>(d, u"cmdOK"_s)->click();
    });
    // The double click opens the editor and returns only after the callback above has pressed OK,
    // so the checks below see the saved note.
    QTest::mouseDClick(
        list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(2)).center());
    EXPECT_EQ(ReadNoteField(u"dm1"_s, u"Rating:"_s), u"10/10"_s);
    // The refresh drops the selection, and with it go the buttons and the shown text; a default
    // MapNote has every field empty.
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_FALSE(editable());
    EXPECT_EQ(shown(manager.get()), MapNote());
}

TEST_F(NoteManager, NewOpensTheNamedNoteAndAlwaysRefreshes)
{
    // Three presses of New use these in turn: a name, a cancelled prompt and an empty text. Only
    // the first leads to an editor.
    dialogs.inputText(u"ctf/castle"_s).inputCancel().inputText(QString());
    onModal<frmMapNote>([&](frmMapNote *d) {
        EXPECT_EQ(shown(d), castleNote()) << "an existing note opens as it is";
        d->reject();
    });
    child<QPushButton>(manager.get(), u"cmdNew"_s)->click();
    const auto prompt = dialogs.calls().first();
    EXPECT_EQ(prompt.text, u"Enter the file name of the map (without .bsp)"_s);
    EXPECT_EQ(prompt.title, u"Enter Map File Name"_s);

    // Written while the manager is open, so it can appear in the list only through a refresh. It
    // sorts last, and "Zz" below sorts after it.
    writeBytes(notePath(u"Zed"_s), "");
    child<QPushButton>(manager.get(), u"cmdNew"_s)->click();
    EXPECT_EQ(listed().last(), u"Zed"_s) << "cancelled, and still refreshed";
    writeBytes(notePath(u"Zz"_s), "");
    child<QPushButton>(manager.get(), u"cmdNew"_s)->click();
    EXPECT_EQ(listed().last(), u"Zz"_s) << "answered empty, and still refreshed";
}

TEST_F(NoteManager, DeleteAsksThenRemovesTheNote)
{
    clickRow(0);
    dialogs.answer(Answer::No).answer(Answer::Yes);
    child<QPushButton>(manager.get(), u"cmdDelete"_s)->click();
    EXPECT_TRUE(MapNoteExists(u"Arena"_s));
    EXPECT_EQ(
        dialogs.messages().first().text, u"Are you sure you want to delete the map note for 'Arena'?"_s);
    EXPECT_EQ(dialogs.messages().first().title, u"Delete Arena Note?"_s);
    // Selects the row again, so the second press does not depend on what the refused deletion did
    // to the selection.
    clickRow(0);
    child<QPushButton>(manager.get(), u"cmdDelete"_s)->click();
    EXPECT_FALSE(MapNoteExists(u"Arena"_s));
    EXPECT_EQ(listed(), (QStringList { u"ctf/castle"_s, u"dm1"_s }));
    EXPECT_FALSE(editable());
}

TEST_F(NoteWindows, ExportWithNoNotesIsRefused)
{
    frmMapNoteMgr manager;
    manager.show();
    dialogs.answer(Answer::OK);
    // This callback is expected not to run. It is there so that an export window opened by mistake
    // is reported and closed instead of blocking the test.
    QPointer<QTimer> watch = onModal<frmExport>([](frmExport *d) {
        ADD_FAILURE() << "the export window opened";
        d->reject();
    });
    child<QPushButton>(&manager, u"cmdExport"_s)->click();
    // Lets the pending watcher have its turn before the test concludes that no window came up.
    ASSERT_TRUE(testsupport::runPendingEvents());
    // Stops the watcher from firing during a later test. If the timer is already gone the QPointer
    // is null, and deleting null does nothing.
    delete watch.data();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().text, u"No map infomation to export!"_s);
    EXPECT_EQ(dialogs.messages().first().title, u"Tarvex"_s);
    EXPECT_EQ(dialogs.messages().first().icon, Icon::Information);
}

namespace {

class ExportWindow : public NoteWindows {
protected:
    ExportWindow()
    {
        EXPECT_TRUE(SaveMapNote(u"dm1"_s, damNote()));
        EXPECT_TRUE(SaveMapNote(u"ctf/castle"_s, castleNote()));
        // The path the export window proposes by itself; the default layout test reads it from the
        // box without having set it.
        output = env.home() + u"/Maps.html"_s;
    }
    // Start pressed in the export window the manager opens, then the window closed.
    void exportFromTheManager(const std::function<void(frmExport *)> &setUp)
    {
        frmMapNoteMgr manager;
        manager.show();
        // The callback runs inside the click on cmdExport below, so the references it captures are
        // still alive. setUp comes before Start because the export uses what the boxes hold at
        // that moment.
        onModal<frmExport>([&](frmExport *d) {
            setUp(d);
            child<QPushButton>(d, u"cmdStart"_s)->click();
            // The export is over when click() returns, and the window has to take input again.
            EXPECT_TRUE(d->isEnabled());
            child<QPushButton>(d, u"cmdClose"_s)->click();
        });
        child<QPushButton>(&manager, u"cmdExport"_s)->click();
    }
    QString stored(const QString &key) const
    {
        // The fallback text tells a key that was never stored from one stored as empty.
        return platform::SettingsStore::get(u"Tarvex"_s, u"Export\\HTML"_s, key, u"<none>"_s);
    }

    QString output;
};

} // namespace

TEST_F(ExportWindow, DefaultLayoutWithAndWithoutScreenShotCells)
{
    // No leads to the page without screen shot cells; the second export answers Yes and replaces
    // the same file with the page that has them.
    dialogs.answer(Answer::No);
    exportFromTheManager([&](frmExport *d) {
        EXPECT_EQ(d->windowTitle(), u"HTML Export"_s);
        EXPECT_TRUE(child<QRadioButton>(d, u"optLayout0"_s)->isChecked());
        EXPECT_FALSE(child<QLineEdit>(d, u"txtLayoutTemplate"_s)->isEnabled());
        EXPECT_EQ(child<QLineEdit>(d, u"txtLayoutTemplate"_s)->text(), u"[None Set]"_s);
        EXPECT_EQ(child<QLineEdit>(d, u"txtOutput"_s)->text(), output);
        testsupport::saveShot(d, u"frmExport"_s);
    });
    EXPECT_EQ(readBytes(output), notetest::goldenBytes(u"default.html"_s));
    const auto ask = dialogs.messages().first();
    EXPECT_EQ(ask.text, u"Include cells for screen shots?"_s);
    EXPECT_EQ(ask.title, u"Tarvex"_s);
    EXPECT_EQ(ask.icon, Icon::Question);
    EXPECT_EQ(ask.buttons, Buttons::YesNo);
    EXPECT_EQ(stored(u"Layout"_s), u"0"_s);
    EXPECT_EQ(stored(u"Output"_s), output);
    // The placeholder shown in the box is stored as it stands, not as an empty value.
    EXPECT_EQ(stored(u"Template"_s), u"[None Set]"_s);

    dialogs.answer(Answer::Yes);
    exportFromTheManager([](frmExport *) {});
    EXPECT_EQ(readBytes(output), notetest::goldenBytes(u"default-shots.html"_s));
}

TEST_F(ExportWindow, TemplateLayoutAndItsRememberedSettings)
{
    const QString relativeOut = u"exported.html"_s;
    exportFromTheManager([&](frmExport *d) {
        // Choosing the option comes first because it is what enables the template box.
        child<QRadioButton>(d, u"optLayout1"_s)->click();
        EXPECT_TRUE(child<QLineEdit>(d, u"txtLayoutTemplate"_s)->isEnabled());
        child<QLineEdit>(d, u"txtLayoutTemplate"_s)->setText(notetest::goldenPath(u"template.txt"_s));
        child<QLineEdit>(d, u"txtOutput"_s)->setText(relativeOut);
    });
    EXPECT_EQ(readBytes(gamePath(relativeOut)), notetest::goldenBytes(u"template.html"_s))
        << "a relative output lies in the game folder";

    // The earlier windows are destroyed by now, so what this one shows can come only from the
    // stored settings. The output is remembered as typed, not as the full path it resolved to.
    frmExport again({});
    EXPECT_TRUE(child<QRadioButton>(&again, u"optLayout1"_s)->isChecked());
    EXPECT_TRUE(child<QLineEdit>(&again, u"txtLayoutTemplate"_s)->isEnabled());
    EXPECT_EQ(
        child<QLineEdit>(&again, u"txtLayoutTemplate"_s)->text(), notetest::goldenPath(u"template.txt"_s));
    EXPECT_EQ(child<QLineEdit>(&again, u"txtOutput"_s)->text(), relativeOut);
}

TEST_F(ExportWindow, AMissingTemplateLeavesThePreviousPage)
{
    writeBytes(output, "previous page");
    const QString missing = game.path() + u"/no such template.txt"_s;
    // A single reply is enough: with the template layout the missing file is the only message, and
    // nothing is asked about screen shots.
    dialogs.answer(Answer::OK);
    exportFromTheManager([&](frmExport *d) {
        child<QRadioButton>(d, u"optLayout1"_s)->click();
        child<QLineEdit>(d, u"txtLayoutTemplate"_s)->setText(missing);
    });
    // The template has to be found before the output is opened for writing, or the old page would
    // be lost to a failed export.
    EXPECT_EQ(readBytes(output), "previous page");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().text, missing + u" does not exist"_s);
    EXPECT_EQ(dialogs.messages().first().title, u"Template File Doesn't Exist"_s);
    EXPECT_EQ(dialogs.messages().first().icon, Icon::Exclamation);
    EXPECT_EQ(stored(u"Template"_s), missing) << "stored also after a failed export";
}

TEST_F(ExportWindow, AnOutputThatCannotBeWrittenIsReported)
{
    // A folder standing at the output path makes opening it as a file fail.
    QDir().mkpath(output);
    // No goes to the screen shot question and OK to the error, which is therefore the second
    // message.
    dialogs.answer(Answer::No).answer(Answer::OK);
    exportFromTheManager([](frmExport *) {});
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().at(1).text, u"Unable to write the HTML page to '"_s + output + u"'"_s);
    EXPECT_EQ(dialogs.messages().at(1).icon, Icon::Error);
}

TEST_F(ExportWindow, TheTemplateBoxFollowsItsOptionHoweverItIsChosen)
{
    frmExport d({});
    d.show();
    // Focus and arrow keys behave as they do for a user only in an active window, so the test
    // waits for that before sending any.
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto *byDefault = child<QRadioButton>(&d, u"optLayout0"_s);
    auto *byTemplate = child<QRadioButton>(&d, u"optLayout1"_s);
    auto *box = child<QLineEdit>(&d, u"txtLayoutTemplate"_s);
    ASSERT_FALSE(box->isEnabled());
    // The arrow keys move between the options, choosing as they go.
    byDefault->setFocus();
    QTest::keyClick(byDefault, Qt::Key_Down);
    ASSERT_TRUE(byTemplate->isChecked());
    EXPECT_TRUE(box->isEnabled());
    // Sent to the other button, since the focus moved along with the choice.
    QTest::keyClick(byTemplate, Qt::Key_Up);
    ASSERT_TRUE(byDefault->isChecked());
    EXPECT_FALSE(box->isEnabled());
    // An assistive tool sets the state itself, without a click.
    byTemplate->setChecked(true);
    // setChecked() emits toggled() but not clicked(), so the box has to follow the state of the
    // option and not the click.
    EXPECT_TRUE(box->isEnabled());
    byDefault->setChecked(true);
    EXPECT_FALSE(box->isEnabled());
}
