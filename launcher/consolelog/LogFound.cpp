// What the console-log window says and does for a leftover "qconsole.log".
#include "launcher/consolelog/LogFound.h"

#include "launcher/consolelog/ConsoleLogFile.h"
#include "launcher/core/Options.h"
#include "platform/Dialogs.h"
#include "shared/AppInfo.h"
#include "shared/FileProcs.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::dialogs;
using platform::Icon;

namespace {
// Decides what becomes of a leftover game log before a launch, leaving the widgets to the window.
// Prepare must have returned true first, since it sets the path that Delete, Rename and MoveTo
// work on. The button methods take the boxes' contents, show their own messages and return what
// the window should do next. A launch is stopped by clearing ContinueLaunch in the shared
// LaunchRun, and answers that end the window go through close().
const QString kCrLf = u"\r\n"_s;
} // namespace

QString ConsoleLogDirOf(const QString &logPath)
{
    QString dir = logPath;
    // The later of the two separators counts, so mixed paths work. In "base\qconsole.log" the cut
    // is 4 and "base" remains; in plain "base" it is -1, the whole text is compared and nothing is
    // removed.
    const qsizetype cut = std::max(dir.lastIndexOf(QLatin1Char('\\')), dir.lastIndexOf(QLatin1Char('/')));
    // A bare "qconsole.log" has a cut of -1, raised to 0 here, which leaves an empty folder that
    // Prepare answers with false.
    if (dir.mid(cut + 1).toLower() == kConsoleLogName) dir.truncate(std::max<qsizetype>(cut, 0));
    return dir;
}

LogFound::LogFound(LaunchRun &launch)
    : launch_(launch)
{
}

bool LogFound::Prepare()
{
    // Tested first, since an empty folder would be joined into "\qconsole.log", a path in no game
    // folder.
    if (launch_.ConsoleLogDir.isEmpty()) return false;
    logPath_ = ConsoleLogPath(launch_.ConsoleLogDir);
    if (!QFileInfo::exists(logPath_)) return false;
    proposed_.fileName = DefaultLogName(QFileInfo(logPath_).lastModified());
    proposed_.folder = LogFolderSetting();
    return true;
}

QString LogFound::caption() const
{
    return u"QConsole.log file already in "_s + launch_.ConsoleLogDir;
}

QString LogFound::info() const
{
    return u"A '"_s + kConsoleLogName + u"' file already exsist in "_s + launch_.ConsoleLogDir
        + u". What do you want to do with this file?"_s;
}

// Leaves ContinueLaunch alone, so a method that stops the launch sets it before or after on its
// own.
LogFoundNext LogFound::close(const LogFoundBoxes &boxes)
{
    SaveLogFolderSetting(boxes.folder);
    return LogFoundNext::Close;
}

LogFoundNext LogFound::Ignore(const LogFoundBoxes &boxes)
{
    return close(boxes);
}

LogFoundNext LogFound::Cancel(const LogFoundBoxes &boxes)
{
    launch_.ContinueLaunch = false;
    return close(boxes);
}

LogFoundNext LogFound::Delete(const LogFoundBoxes &boxes)
{
    // A log that has gone in the meantime needs no deleting, so the launch goes on.
    if (!QFileInfo::exists(logPath_)) return close(boxes);
    if (!QFile::remove(logPath_)) {
        dialogs().message(
            u"Unable to delete "_s + kConsoleLogName + u"!"_s, u"Can't Delete Log File"_s, Icon::Error);
        // The window still closes after a failed delete; only the launch is stopped.
        launch_.ContinueLaunch = false;
    }
    return close(boxes);
}

LogFoundNext LogFound::Rename(const LogFoundBoxes &boxes)
{
    const std::optional<QString> typed = dialogs().input(
        u"Enter new file name for"_s + kConsoleLogName, u"Enter new file name"_s, proposed_.fileName);
    if (!typed || typed->isEmpty()) return LogFoundNext::Stay;
    // The extension is added before the checks, so typing just "qconsole" is caught as the old
    // name.
    const QString name = WithLogExtension(*typed);
    // A name that would leave the log's folder is no better than the old name.
    if (name == kConsoleLogName || !IsPlainLogName(name)) {
        dialogs().message(u"You need to enter a diffrent name"_s, app::kTitle, Icon::Information);
        return LogFoundNext::Stay;
    }
    // Also false when the new name is taken. Unlike a failed move, this closes the window and
    // stops the launch.
    if (!RenameLog(logPath_, name)) {
        dialogs().message(u"Error reanming file"_s, app::kTitle, Icon::Error);
        launch_.ContinueLaunch = false;
    }
    return close(boxes);
}

// Checks the folder, then the name, then asks about overwriting. Whatever goes wrong, the window
// stays open and ContinueLaunch is untouched, so the user can try again or pick another button.
LogFoundNext LogFound::MoveTo(LogFoundBoxes &boxes, const std::function<void()> &nameCompleted)
{
    if (boxes.folder.isEmpty()) {
        dialogs().message(u"You need to enter a destionation directory"_s, app::kTitle, Icon::Information);
        return LogFoundNext::FolderBox;
    }
    // The name is joined to the folder, so it must be one plain file name.
    if (!IsPlainLogName(boxes.fileName)) {
        dialogs().message(u"You need to enter a file name"_s, app::kTitle, Icon::Information);
        return LogFoundNext::NameBox;
    }
    // Comes after the plain-name check, because an empty name would otherwise turn into ".log" and
    // pass it.
    if (!boxes.fileName.toLower().endsWith(u".log"_s)) {
        boxes.fileName += u".log"_s;
        if (nameCompleted) nameCompleted();
    }
    if (FileExists(MoveTarget(boxes.folder, boxes.fileName))) {
        const Answer a = dialogs().message(kConsoleLogName + u" already exists in "_s + boxes.folder + kCrLf
                + u"Do you want to overwrite it?"_s,
            u"Overwrite file?"_s, Icon::Question, Buttons::YesNo);
        if (a != Answer::Yes) return LogFoundNext::Stay;
    }
    switch (MoveLog(logPath_, boxes.folder, boxes.fileName)) {
    case MoveResult::Moved:
        return close(boxes);
    // MoveLog creates one missing folder level at most, so this also covers a missing parent.
    case MoveResult::NoFolder:
        dialogs().message(
            u"Unable to move "_s + kConsoleLogName + kCrLf + u"The destination directory must exist"_s,
            u"Unable to move file"_s, Icon::Error);
        return LogFoundNext::Stay;
    case MoveResult::CopyFailed:
        dialogs().message(u"Unable to move "_s + kConsoleLogName + kCrLf
                + u"Please make sure that the destion is not full"_s,
            u"Unable to move file"_s, Icon::Error);
        return LogFoundNext::Stay;
    // The copy is already complete at the target by now and the log is still in its place, so a
    // second try meets that copy.
    case MoveResult::DeleteFailed:
        dialogs().message(
            u"Unable to move "_s + kConsoleLogName + kCrLf + u"Please make sure the file is not in use"_s,
            u"Unable to move file"_s, Icon::Error);
        return LogFoundNext::Stay;
    }
    return LogFoundNext::Stay;
}
