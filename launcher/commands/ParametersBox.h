// The parameters box (cboAddidCommand): inserting commands into its text and
// keeping its short history of earlier entries.
#pragma once

#include "launcher/core/MainState.h"

#include <QString>
#include <QStringList>

class StateAccess;

// The history holds at most this many entries, newest first.
inline constexpr int kCommandHistoryMax = 5;

// mnuRMB_AdidComSub(0) and (1): the commands every user may want.
inline const QStringList kFixedCommands
    = { QStringLiteral("+set logfile 1"), QStringLiteral("+set cheats 1") };

// A fixed or custom command joined to the text with one blank; false (after the
// "Already in command line" message) when the text already holds it, any case.
// The test is on plain text: "[", "?" and "*" in a command stand for themselves.
bool InsertCommand(MainState &state, const QString &command);
// "+exec " + the config's display name, joined the same way; false (after the
// "Already In Command Line" message) when the text already holds it.
bool InsertExecConfig(MainState &state, const QString &displayName);

// Records the text in the history: first, unless it is empty or already listed
// (ignoring case); older entries follow, at most five in all.
void CheckAddCom(MainState &state);
// Leaving the box: blanks off both ends of the text first, then CheckAddCom.
void CheckAddComOnLeave(MainState &state);

// The same on the main window's state, written back only when something changed.
bool InsertCommand(StateAccess &shell, const QString &command);
bool InsertExecConfig(StateAccess &shell, const QString &displayName);
void CheckAddCom(StateAccess &shell);
void CheckAddComOnLeave(StateAccess &shell);
