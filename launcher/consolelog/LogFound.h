// What the console-log window says and does for a leftover "qconsole.log": its
// caption and question, what its boxes propose, and for each button the message
// it gives, what happens to the log and the launch, and what the window does next.
#pragma once

#include <QString>
#include <functional>

struct LaunchRun;

// What the window's two boxes hold.
struct LogFoundBoxes {
    QString folder; // txtDest
    QString fileName; // txtFileName
};

// What the window does after a button: stays open, closes, or stays with the
// focus in the box a message asked to fill.
enum class LogFoundNext { Stay, Close, FolderBox, NameBox };

// The game folder a pre-launch check names: "base", or the log file in it.
QString ConsoleLogDirOf(const QString &logPath);

// The log in launch.ConsoleLogDir, and the launch it may stop through ContinueLaunch.
class LogFound {
public:
    explicit LogFound(LaunchRun &launch);

    // False when there is no log to ask about.
    bool Prepare();
    QString caption() const;
    QString info() const;
    // The stored folder and a name made from the log's date.
    const LogFoundBoxes &proposed() const { return proposed_; }

    // Every answer that closes the window has kept boxes.folder for next time.
    LogFoundNext Ignore(const LogFoundBoxes &boxes);
    LogFoundNext Cancel(const LogFoundBoxes &boxes);
    LogFoundNext Delete(const LogFoundBoxes &boxes);
    LogFoundNext Rename(const LogFoundBoxes &boxes);
    // boxes.fileName gains ".log" once it is found a plain name; nameCompleted then
    // runs, before anything is asked.
    LogFoundNext MoveTo(LogFoundBoxes &boxes, const std::function<void()> &nameCompleted = {});

private:
    static LogFoundNext close(const LogFoundBoxes &boxes);

    LaunchRun &launch_;
    QString logPath_;
    LogFoundBoxes proposed_;
};
