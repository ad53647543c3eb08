// The map note editor: the seven fields of one map's note, saved on "OK".
#pragma once

#include <QDialog>

class MapNoteFields;
struct MapNote;
class QPushButton;

class frmMapNote : public QDialog {
    Q_OBJECT
public:
    frmMapNote(const QString &mapName, QWidget *parent = nullptr);

    int exec() override;

    // The boxes from the note file, or the map name alone when there is none.
    void LoadMapInfo();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True when the note loses nothing in its file, or the user agrees to the loss.
    bool AgreeToLoseCharacters(const MapNote &note);

    QString mapName_;
    MapNoteFields *fields_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};
