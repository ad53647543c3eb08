// The map note manager: every map with a note, the selected note read-only,
// new, edit, delete and the HTML export.
#pragma once

#include <QDialog>

class MapNoteFields;
class QListWidget;
class QPushButton;

class frmMapNoteMgr : public QDialog {
    Q_OBJECT
public:
    explicit frmMapNoteMgr(QWidget *parent = nullptr);

    int exec() override;

    // The list rebuilt from the notes folder; nothing selected, the view empty.
    void ListMapNotes();
    void ClearMapInfo();
    // The view shows name's note; a note that vanished gets a message and the view stays.
    void LoadMapInfo(const QString &name);

    void lstNotes_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdExport_Click();
    void cmdClose_Click();

    // The names listed, in list order.
    QStringList noteNames() const;

private:
    QString selectedName() const;
    void enableNoteButtons();

    QListWidget *lstNotes_ = nullptr;
    MapNoteFields *view_ = nullptr;
    QPushButton *cmdNew_ = nullptr;
    QPushButton *cmdEdit_ = nullptr;
    QPushButton *cmdDelete_ = nullptr;
    QPushButton *cmdExport_ = nullptr;
    QPushButton *cmdClose_ = nullptr;
};
