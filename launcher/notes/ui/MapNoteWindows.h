// What the main window's map popup calls for notes.
#pragma once

#include <QString>

class QWidget;

// "Edit Map Note": the editor on map modally; with an empty map (or a name
// that would leave the notes folder) a warning instead. True when it was saved.
bool EditMapNote(const QString &map, QWidget *parent);
// "Open Map Note Manager": the manager modally.
void OpenMapNoteManager(QWidget *parent);
