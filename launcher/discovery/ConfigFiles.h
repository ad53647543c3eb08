// Opening and creating config files, and giving a mod the "autoexec.cfg" of
// "base" before a launch.
#pragma once

#include <QString>

class DebugLog;
struct MainState;
struct Options;

// The name NewConfig offers: "autoexec.cfg" when inDir has none; else the
// selected mod's name + ".cfg" when creating elsewhere than in that mod and no
// such file exists; else empty.
QString SuggestedConfigName(const QString &inDir, const QString &gameDir);
// The bytes of a new config: "//created on " + date, and for "autoexec.cfg"
// the alwaysInclude line when it is not empty; CR LF after each line.
QString NewConfigText(const QString &name, const QString &date, const QString &alwaysInclude);
// What is appended to "autoexec.cfg" so that it runs the new config.
QString ExecLineText(const QString &name);
// Today in the system's short date form, as the first line of a new config shows it.
QString ConfigDateText();

// Opens dir2Use + "\" + confName (empty dir2Use: "base") with the shell;
// "You Need Notepad" when the shell refuses.
void EditConfig(const QString &confName, const QString &dir2Use);
// Asks for a name, creates the config in inDir, opens it, and may add an exec
// line to inDir's "autoexec.cfg".
void NewConfig(
    const QString &inDir, const QString &gameDir, const QString &alwaysInclude, const DebugLog &log);
// Before a launch: copies "base\autoexec.cfg" into the selected mod when the
// option is on and the mod has none. False only when that copy failed; the
// caller reports it and does not start the game.
bool CopyAutoexecFromBase(const MainState &state, const Options &options, const DebugLog &log);
