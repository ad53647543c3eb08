// The command-line viewer: read, edit and run the SiN command line.
#pragma once

#include "launcher/launch/RunSiN.h"

#include <QDialog>

// Declares the modal dialog that shows the command line, lets the user edit it and starts the game
// with the edited text.
class ModControlHost;
class QPlainTextEdit;
struct Options;
class QPushButton;

class frmComLine : public QDialog {
    Q_OBJECT
public:
    frmComLine(LaunchShell shell, Options &options, ModControlHost *modControl, QWidget *parent);

    QPlainTextEdit *txtComLine() const { return m_text; }
    QPushButton *cmdServerConfig() const { return m_serverConfig; }

private:
    void openServerConfig();
    void runSiN();
    void closeViewer();

    LaunchShell m_shell;
    // Kept by reference: the caller's Options must outlive the dialog.
    Options &m_options;
    // Not owned; the dialog only passes it on.
    ModControlHost *m_modControl;
    QPlainTextEdit *m_text;
    QPushButton *m_serverConfig;
    QPushButton *m_run;
    QPushButton *m_close;
};
