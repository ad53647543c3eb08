// The console-log window: what to do with a leftover "qconsole.log" before a
// launch. It answers through ContinueLaunch, set false to stop the launch.
#pragma once

#include "launcher/consolelog/LogFound.h"

#include <QDialog>

struct LaunchRun;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLogFound : public QDialog {
    Q_OBJECT
public:
    explicit frmLogFound(LaunchRun &launch, QWidget *parent = nullptr);

    // Opens for the log in ConsoleLogDir; when there is none the window closes
    // at once, asking and saving nothing.
    int exec() override;
    // The opening steps; false when the window has nothing to show.
    bool Prepare();

    void cmdDelete_Click();
    void cmdRename_Click();
    void cmdCancel_Click();
    void cmdIgnore_Click();
    void cmdMoveTo_Click();
    // The Escape key: the same as "&Cancel".
    void reject() override;

private:
    LogFoundBoxes boxes() const;
    // Does what the rule answered.
    void follow(LogFoundNext next);

    LogFound rules_;
    QLabel *lblInfo_ = nullptr;
    QPushButton *cmdDelete_ = nullptr;
    QPushButton *cmdRename_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
    QPushButton *cmdIgnore_ = nullptr;
    QPushButton *cmdMoveTo_ = nullptr;
    QLineEdit *txtDest_ = nullptr;
    QLineEdit *txtFileName_ = nullptr;
};

// For the pre-launch checks: sets ConsoleLogDir from logPath (a game folder
// such as "base", or the log file in it), shows the window modally and returns
// ContinueLaunch.
bool ShowLogFound(LaunchRun &launch, QWidget *parent, const QString &logPath);
