// The launcher's own switches: "/clean" before loading, the others after it,
// and the usual "--help" and "--version" before any window is built.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// What a switch does to the program as a whole. The defaults run the main
// window's Run command and end the program through frmMain; tests replace them.
struct SwitchActions {
    std::function<void(QWidget *main)> runCommand;
    std::function<void()> endProgram;
    std::function<bool()> programEnded;
};
SwitchActions &CommandLineActions();
void ResetCommandLineActions();

// Start-up step 3: "/clean" removes every stored setting and ends the program.
void PreLoadCommandLine();
// Start-up step 13: every other switch, in order; it may launch and may end.
void ProcessCommandLine(QWidget *main);

// For main() before the window exists: "--help" prints the switches, "--version"
// the title and version; both answer true with *exitCode 0. args may hold the
// program as its first entry.
bool HandleConventionalSwitches(const QStringList &args, int *exitCode);
QString UsageText();
