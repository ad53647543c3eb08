// The seven fields of a map note in their groups "Map", "Author" and
// "Description": editable in the note editor, read-only in the manager.
#pragma once

#include "launcher/notes/MapNote.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

class MapNoteFields : public QWidget {
    Q_OBJECT
public:
    explicit MapNoteFields(bool readOnly, QWidget *parent = nullptr);

    // Line breaks are CR LF in the note and plain line breaks in the box.
    void setNote(const MapNote &note);
    MapNote note() const;
    void clear();

    QLineEdit *txtMapName() const { return txtMapName_; }
    QLineEdit *txtMapURL() const { return txtMapURL_; }
    QLineEdit *txtMapSize() const { return txtMapSize_; }
    QLineEdit *txtAuthName() const { return txtAuthName_; }
    QLineEdit *txtAuthContact() const { return txtAuthContact_; }
    QPlainTextEdit *txtDesc() const { return txtDesc_; }
    QLineEdit *txtRating() const { return txtRating_; }

private:
    QLineEdit *txtMapName_ = nullptr;
    QLineEdit *txtMapURL_ = nullptr;
    QLineEdit *txtMapSize_ = nullptr;
    QLineEdit *txtAuthName_ = nullptr;
    QLineEdit *txtAuthContact_ = nullptr;
    QPlainTextEdit *txtDesc_ = nullptr;
    QLineEdit *txtRating_ = nullptr;
};
