// Map scripts (".scr" beside the maps): opening one in the configured editor and
// creating a new one.
#pragma once

#include <QString>
#include <QStringList>

struct Options;

struct EditorCommand {
    QString program;
    QStringList arguments;
    friend bool operator==(const EditorCommand &, const EditorCommand &) = default;
};

// The editor setting as the program (blanks and all: it is never split) and the
// script as its one argument. On Linux "notepad.exe" stands for the desktop's opener.
EditorCommand MapScriptEditorCommand(const QString &editorSetting, const QString &scriptPath);
// Starts the editor on MapScriptFile (relative to the game folder) without waiting;
// false when it could not be started.
bool EditMapScript(const Options &options, const QString &MapScriptFile);
// EditMapScript, telling the user when the editor does not start.
void OpenMapScript(const Options &options, const QString &MapScriptFile);
// Asks for a name, creates the empty script in MapScriptDir and opens it.
void NewMapScript(const Options &options, const QString &MapScriptDir, const QString &mapBoxText);
