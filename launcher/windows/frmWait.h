// The wait window: counts down a delayed launch, then presses Run.
#pragma once

#include "shared/RunContext.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

class frmWait : public QDialog {
    Q_OBJECT
public:
    // launchDelay counts down; run: the switches ("/end") and the log; pressRun
    // runs the main window's Run command; endProgram ends the program (for
    // "/end"); programEnded tells whether the program has already ended.
    frmWait(int &launchDelay, RunContext run, std::function<void()> pressRun,
        std::function<void()> endProgram, std::function<bool()> programEnded, QWidget *parent = nullptr);

    // One second of the count-down; the timer calls it.
    void Timer1_Timer();
    void cmdCancel_Click();
    // The Escape key: the same as "&Cancel".
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int &LaunchDelay;
    const RunContext run_;
    std::function<void()> pressRun_;
    std::function<void()> endProgram_;
    std::function<bool()> programEnded_;
    QLabel *lblInfo_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
    QTimer *Timer1_ = nullptr;
    bool done_ = false;
};
