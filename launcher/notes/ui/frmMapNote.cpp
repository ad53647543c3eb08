// The map note editor.
#include "launcher/notes/ui/frmMapNote.h"

#include "launcher/notes/MapNote.h"
#include "launcher/notes/ui/MapNoteFields.h"
#include "launcher/uicommon/FixedDialog.h"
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
    setTabOrder(fields_->txtRating(), cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);

    for (QLineEdit *b : { fields_->txtMapName(), fields_->txtMapURL(), fields_->txtMapSize(),
             fields_->txtAuthName(), fields_->txtAuthContact(), fields_->txtRating() })
        b->installEventFilter(this);

    connect(cmdOK_, &QPushButton::clicked, this, &frmMapNote::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmMapNote::cmdCancel_Click);

    LoadMapInfo();
}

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
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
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
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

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

void frmMapNote::cmdOK_Click()
{
    if (!SaveMapNote(mapName_, fields_->note())) {
        // The typing stays in the window, so it can be saved once the folder is writable.
        platform::dialogs().message(
            u"Unable to save the map note for '"_s + mapName_ + u"'"_s, app::kTitle, platform::Icon::Error);
        return;
    }
    done(QDialog::Accepted);
}

void frmMapNote::cmdCancel_Click()
{
    done(QDialog::Rejected);
}
