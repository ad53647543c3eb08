// The map note editor.
#include "launcher/notes/ui/frmMapNote.h"

#include "launcher/notes/MapNote.h"
#include "launcher/notes/ui/MapNoteFields.h"
#include "launcher/windows/FixedDialog.h"
#include "platform/Dialogs.h"
#include "shared/AppInfo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Builds the window and fills it at once; exec() then shows it, and cmdOK_Click or cmdCancel_Click
// ends it with the result EditMapNote looks at.
frmMapNote::frmMapNote(const QString &mapName, QWidget *parent)
    : QDialog(parent, kFixedDialogFlags)
    , mapName_(mapName)
{
    setObjectName(u"frmMapNote"_s);
    setWindowTitle(u"Edit Map Note For '"_s + mapName_ + u"'"_s);
    setModal(true);
    TakeOwnerIcon(this, parent);

    auto *fraNote = new QGroupBox(u"Note"_s, this);
    fraNote->setObjectName(u"fraNote"_s);
    fields_ = new MapNoteFields(false, fraNote);
    auto *noteLayout = new QVBoxLayout(fraNote);
    noteLayout->addWidget(fields_);

    cmdOK_ = new QPushButton(u"OK"_s, this);
    cmdOK_->setObjectName(u"cmdOK"_s);
    cmdCancel_ = new QPushButton(u"Cancel"_s, this);
    cmdCancel_->setObjectName(u"cmdCancel"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraNote, 1);
    layout->addLayout(buttons);
    // Only the step from the last field to the buttons is set here; the order among the fields is
    // left to MapNoteFields.
    setTabOrder(fields_->txtRating(), cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);

    // The description box is left out on purpose: Enter must keep making a line break there.
    for (QLineEdit *b : { fields_->txtMapName(), fields_->txtMapURL(), fields_->txtMapSize(),
             fields_->txtAuthName(), fields_->txtAuthContact(), fields_->txtRating() })
        b->installEventFilter(this);

    connect(cmdOK_, &QPushButton::clicked, this, &frmMapNote::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmMapNote::cmdCancel_Click);

    // Comes last because it writes into fields_, which must exist by then.
    LoadMapInfo();
}

// The focus is set before QDialog::exec shows the window, so typing starts in the map name box.
int frmMapNote::exec()
{
    FixAndCentre(this);
    fields_->txtMapName()->setFocus();
    return QDialog::exec();
}

// Enter walks down the boxes to the description; in the rating box it does nothing.
bool frmMapNote::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // Key_Return is the main key and Key_Enter the one on the number pad; both must behave
        // alike.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Stays null for the rating box, which has no box to go on to.
            QWidget *next = nullptr;
            if (watched == fields_->txtMapName())
                next = fields_->txtMapURL();
            else if (watched == fields_->txtMapURL())
                next = fields_->txtMapSize();
            else if (watched == fields_->txtMapSize())
                next = fields_->txtAuthName();
            else if (watched == fields_->txtAuthName())
                next = fields_->txtAuthContact();
            else if (watched == fields_->txtAuthContact())
                next = fields_->txtDesc();
            if (next) next->setFocus();
            // The key is swallowed even when there is no next box. Passed on, it would reach the
            // dialog, where Qt presses the default button, and the window could close in the
            // middle of typing.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Creates no file for a map without a note; that happens only when cmdOK_Click saves. EditMapNote
// has already turned away a note that is there but cannot be read, so the plain read is enough
// here.
void frmMapNote::LoadMapInfo()
{
    if (!MapNoteExists(mapName_)) {
        MapNote blank;
        blank.MapName = mapName_;
        fields_->setNote(blank);
        return;
    }
    fields_->setNote(ReadMapNote(mapName_));
}

namespace {

// Each character with its code, so that one that shows as nothing (a zero-width
// blank) or looks like another is still told apart.
QString listed(const QStringList &characters)
{
    // Keeps the message box small when a text in a foreign script is pasted: of 15 characters, 12
    // are listed, followed by " and 3 more".
    constexpr qsizetype kShown = 12;
    QStringList shown;
    for (qsizetype i = 0; i < characters.size() && i < kShown; ++i) {
        const QString &c = characters.at(i);
        // An entry is one character, held in one UTF-16 unit or, above U+FFFF, in a surrogate
        // pair: D83D DE00 becomes 1F600. An empty entry is not allowed, as c.at(0) is read without
        // a test.
        const char32_t code = c.size() == 2 ? QChar::surrogateToUcs4(c.at(0), c.at(1)) : c.at(0).unicode();
        // The code is padded to at least four digits, the usual way of writing it: 0x416 gives
        // "U+0416", while 1F600 keeps its five.
        shown << c + u" (U+"_s + QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0'))
                + u")"_s;
    }
    QString text = shown.join(u", "_s);
    if (characters.size() > kShown)
        text += u" and "_s + QString::number(characters.size() - kShown) + u" more"_s;
    return text;
}

} // namespace

// The note file is Windows-1252: what it cannot hold is said before it is lost.
bool frmMapNote::AgreeToLoseCharacters(const MapNote &note)
{
    // An empty list means the note can be stored whole, so the user is not asked at all.
    const QStringList lacking = CharactersNotStored(note);
    if (lacking.isEmpty()) return true;
    const QString these = lacking.size() == 1 ? u"this character"_s : u"these characters"_s;
    const platform::Answer a = platform::dialogs().message(u"The note for '"_s + mapName_ + u"' holds "_s
            + these + u", which a map note file cannot store:\r\n\r\n"_s + listed(lacking)
            + u"\r\n\r\nIf you save the note, each of them becomes a question mark (?). Save it anyway?"_s
            + u"\r\n\r\nChoose No to go back to the note and change them."_s,
        u"Characters Will Be Lost"_s, platform::Icon::Question, platform::Buttons::YesNo, 1);
    // Any answer but Yes counts as a refusal and keeps the editor open.
    return a == platform::Answer::Yes;
}

// Each early return leaves the window open with its text; only a note that was really saved closes
// it.
void frmMapNote::cmdOK_Click()
{
    // Read once, so that the note checked for lost characters is the very one that is saved.
    const MapNote note = fields_->note();
    if (!AgreeToLoseCharacters(note)) return;
    if (!SaveMapNote(mapName_, note)) {
        // The typing stays in the window, so it can be saved once the folder is writable.
        platform::dialogs().message(
            u"Unable to save the map note for '"_s + mapName_ + u"'"_s, app::kTitle, platform::Icon::Error);
        return;
    }
    // EditMapNote reports the note as saved on Accepted alone, so this must stay behind the
    // successful SaveMapNote.
    done(QDialog::Accepted);
}

// Writes nothing: the note file stays as it was, and the typing is dropped without a question.
void frmMapNote::cmdCancel_Click()
{
    done(QDialog::Rejected);
}
