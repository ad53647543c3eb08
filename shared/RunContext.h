// What one run of the launcher is started with: its own command line and, with
// "/debug", its debug log. main() builds it once and hands it down; nothing keeps
// it process-wide.
#pragma once

#include "shared/DebugLog.h"

#include <QString>
#include <QStringList>

class RunContext {
public:
    // No switches, no log (the add-in's and most tests' run).
    RunContext() = default;
    // These switches with this log.
    RunContext(QString commandLine, DebugLog log);
    // A start's arguments (without the program): the line as platform::commandLineText
    // joins them, the log on when "/debug" is among them.
    static RunContext FromArguments(const QStringList &args);
    // The text alone: the log on when it holds "/debug".
    static RunContext FromCommandLine(const QString &commandLine);

    // The launcher's own command-line text, without the program.
    const QString &commandLine() const { return commandLine_; }
    // True when the lower-cased command line matches "*" + lower-cased switch + "*".
    bool has(const QString &switchText) const;
    const DebugLog &log() const { return log_; }
    bool debugMode() const { return log_.on(); }
    // Another start's switches, applied in this run: its line with this run's log.
    RunContext withCommandLine(const QString &commandLine) const { return RunContext(commandLine, log_); }

private:
    QString commandLine_;
    DebugLog log_;
};
