// The options dialog: the option settings that the main window does not show, and
// the clearing of the main window's host-name and command histories.
#pragma once

#include "launcher/core/ShellActions.h"

#include <QDialog>

struct Options;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    // Edits options in place (only "OK" copies into them); the histories are
    // cleared through shell at once. parent is the main window.
    frmOptions(
        Options &options, ShellParts<StateAccess, ProgramLife, HostLists> shell, QWidget *parent = nullptr);

    // Modal, with the normal pointer while it is open.
    int exec() override;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdClearHostHistory_Click();
    void cmdClearComHistory_Click();
    // Escape and the close box: the same as "Cancel".
    void reject() override;

private:
    void fillExecList();
    void showSettings();
    // The finder's two boxes, told and focused when they hold what it cannot read.
    bool findServersBoxesRead();

    Options &options_;
    ShellParts<StateAccess, ProgramLife, HostLists> shell_;

    QCheckBox *chkAutoCreateAutoexec_ = nullptr;
    QComboBox *txtCFGAlwaysInc_ = nullptr;
    QComboBox *cmbCFGAlwaysExec_ = nullptr;
    QCheckBox *chkAllErrors_ = nullptr;
    QCheckBox *chkJoinFromAddress_ = nullptr;
    QCheckBox *chkSaveOnExit_ = nullptr;
    QLineEdit *txtRunner_ = nullptr;
    QLineEdit *txtLanPorts_ = nullptr;
    QLineEdit *txtMasters_ = nullptr;
    QPushButton *cmdClearHostHistory_ = nullptr;
    QPushButton *cmdClearComHistory_ = nullptr;
    QCheckBox *chkDelMapStar_ = nullptr;
    QCheckBox *chkCheckAllMaps_ = nullptr;
    QCheckBox *chkAddIDMaps_ = nullptr;
    QLineEdit *txtMapScript_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};

// Opens the dialog modally on the main window; what the "&Options..." entry calls.
void ShowOptions(
    Options &options, ShellParts<StateAccess, ProgramLife, HostLists> shell, QWidget *mainWindow);
