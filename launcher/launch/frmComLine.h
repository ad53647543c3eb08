// The command-line viewer: read, edit and run the SiN command line.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class frmComLine : public QDialog {
    Q_OBJECT
public:
    explicit frmComLine(QWidget *main);

    QPlainTextEdit *txtComLine() const { return m_text; }
    QPushButton *cmdServerConfig() const { return m_serverConfig; }

private:
    void openServerConfig();
    void runSiN();
    void closeViewer();

    QWidget *m_main;
    QPlainTextEdit *m_text;
    QPushButton *m_serverConfig;
    QPushButton *m_run;
    QPushButton *m_close;
};
