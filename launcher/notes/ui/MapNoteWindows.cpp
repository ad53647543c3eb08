// What the main window's map popup calls for notes.
#include "launcher/notes/ui/MapNoteWindows.h"

#include "launcher/notes/MapNote.h"
#include "launcher/notes/ui/frmMapNote.h"
#include "launcher/notes/ui/frmMapNoteMgr.h"
#include "platform/Dialogs.h"
#include "shared/AppInfo.h"

#include <QPointer>

using namespace Qt::StringLiterals;

bool EditMapNote(const QString &map, QWidget *parent)
{
    if (!IsNoteMapName(map)) {
        platform::dialogs().message(u"You need to selected a map before you can edit its note file"_s,
            u"No Map Selected"_s, platform::Icon::Exclamation);
        return false;
    }
    // A note that is there but cannot be read is told, and not opened: OK would save over it.
    QString why;
    if (MapNoteExists(map) && !ReadMapNoteChecked(map, &why)) {
        platform::dialogs().message(NoteNotReadText(map, why), app::kTitle, platform::Icon::Error);
        return false;
    }
    QPointer<frmMapNote> editor = new frmMapNote(map, parent);
    const bool saved = editor->exec() == QDialog::Accepted;
    delete editor.data();
    return saved;
}

void OpenMapNoteManager(QWidget *parent)
{
    QPointer<frmMapNoteMgr> manager = new frmMapNoteMgr(parent);
    manager->exec();
    delete manager.data();
}
