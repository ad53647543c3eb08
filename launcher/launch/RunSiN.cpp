// Starting the game: the Run command, RunSiN, the Run button's menu and its wiring.
#include "launcher/launch/RunSiN.h"

#include "launcher/launch/BusyCursor.h"
#include "launcher/launch/ComString.h"
#include "launcher/launch/LaunchSnapshot.h"
#include "launcher/launch/ModLink.h"
#include "launcher/launch/PreLaunchChecks.h"
#include "launcher/launch/RunButtonFilter.h"
#include "launcher/launch/ServerConfig.h"
#include "launcher/launch/ShellLink.h"
#include "launcher/launch/frmComLine.h"
#include "launcher/settings/OptionSettings.h"
#include "platform/Dialogs.h"
#include "platform/Process.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"
#include "shared/TextFunctions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "launcher/discovery/ConfigFiles.h"

using namespace Qt::StringLiterals;

namespace {

QString currentGameDir(QWidget *main)
{
    const auto *box = main ? main->findChild<QComboBox *>(u"cboMODName"_s) : nullptr;
    const QString text = box ? box->currentText() : QString();
    return text.isEmpty() ? u"base"_s : text;
}

void setEnabled(QWidget *main, bool on)
{
    if (main) main->setEnabled(on);
}

// Copies "autoexec.cfg" into the mod when the option asks for it; false when
// that copy failed and the game must not start.
bool copyAutoexec(QWidget *main)
{
    return CopyAutoexecFromBase(main);
}

// The program is always the game in the game folder; the line's first word
// names it and is left out of the arguments when it does.
QString argumentsOf(const QString &line)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
        ++i;
    qsizetype end = i;
    if (end < line.size() && line[end] == QLatin1Char('"')) {
        end = line.indexOf(QLatin1Char('"'), end + 1);
        end = end < 0 ? line.size() : end + 1;
    } else {
        while (end < line.size() && line[end] != QLatin1Char(' ') && line[end] != QLatin1Char('\t'))
            ++end;
    }
    QString first = line.mid(i, end - i);
    first.remove(QLatin1Char('"'));
    first.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (FileNamePart(first).compare(u"SiN.exe"_s, Qt::CaseInsensitive) == 0) return line.mid(end);
    return line;
}

void unknownError(QWidget *main)
{
    platform::dialogs().message(u"An Unknown Error Ocoured!\r\n"_s,
        u"An Unknown Error Ocoured Running SiN!"_s, platform::Icon::Error);
    WriteLog(u"#Unknown error running SiN"_s);
    setEnabled(main, true);
}

bool goNow()
{
    return Like(LauncherCommandLine().toLower(), u"*/go:now*"_s);
}

} // namespace

QString ComString(QWidget *main)
{
    WriteLog(u"Setting SiN command line before launch..."_s);
    const LaunchSnapshot s = SnapshotFromWindow(main, SnapshotParts::ForCommandLine);
    if (!s.join) MakeServerConfig(ServerConfigPath(s.title), s);
    return ComString(s);
}

void MODStartGame(QWidget *main)
{
    ModStartGame(currentGameDir(main));
}

void RunSiN(QWidget *main, const QString &commandLine)
{
    QPointer<QWidget> guard(main);
    const QString line = commandLine.isEmpty() ? ComString(main) : commandLine;

    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    setEnabled(guard, false);
    BusyCursor busy;

    if (!copyAutoexec(guard.data())) {
        unknownError(guard);
        return;
    }
    if (!CommandLineHas(u"/nosin"_s)) {
        MODStartGame(guard);
        if (!platform::startProgram(u"SiN.exe"_s, argumentsOf(line), QDir::currentPath(), app::kTitle)) {
            unknownError(guard);
            return;
        }
    }
    WriteLog(u"...SiN launched"_s);

    const auto *closeOnRun = guard ? guard->findChild<QAbstractButton *>(u"chkCloseOnRun"_s) : nullptr;
    if (closeOnRun && closeOnRun->isChecked()) {
        EndTheProgram(guard);
        return;
    }
    const QString own = LauncherCommandLine().toLower();
    if (Like(own, u"*/go:*now*"_s) && Like(own, u"*/end*"_s)) {
        EndTheProgram(guard);
        return;
    }
    setEnabled(guard, true);
}

void RunCommand(QWidget *main)
{
    QPointer<QWidget> guard(main);
    ContinueLaunch = true;
    if (!CheckOKRun(main) || !ContinueLaunch) {
        if (InterfaceIsHidden()) EndTheProgram(guard);
        return;
    }

    setEnabled(guard, false);
    {
        BusyCursor busy;
        const QString line = ComString(guard);
        if (DebugMode && !CommandLineHas(u"/forcerun"_s)) {
            WriteLog(u"Displaying command line ("_s + line + u")"_s);
            const platform::Answer a
                = platform::dialogs().message(line + u"\r\n\r\nCopy Command Line To Clipboard?"_s,
                    u"SiN Command line"_s, platform::Icon::Information, platform::Buttons::YesNo);
            if (a == platform::Answer::Yes) QApplication::clipboard()->setText(line);
        } else {
            WriteLog(u"Launching SiN with command line : "_s + line);
            RunSiN(guard, line);
            if (ProgramEnded(guard)) return;
        }
    }
    if (goNow()) {
        EndTheProgram(guard);
        return;
    }
    setEnabled(guard, true);
}

QMenu *CreateRunMenu(QWidget *main, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(u"mnuRunSiN"_s);
    const auto *run = main ? main->findChild<QAbstractButton *>(u"cmdRun"_s) : nullptr;
    QAction *launch = menu->addAction(run ? run->text() : u"Run &SiN"_s);
    launch->setObjectName(u"mnuRunSiNRun"_s);
    QAction *view = menu->addAction(u"View Command Line..."_s);
    view->setObjectName(u"mnuRunSiNViewCommandLine"_s);
    QObject::connect(launch, &QAction::triggered, menu, [main] { RunSiN(main, QString()); });
    QObject::connect(view, &QAction::triggered, menu, [main] {
        frmComLine viewer(main);
        viewer.exec();
    });
    return menu;
}

void ShowRunMenu(QWidget *main, const QPoint &globalPos)
{
    QMenu *menu = CreateRunMenu(main, main);
    QPointer<QMenu> keep(menu);
    menu->exec(globalPos);
    delete keep.data();
}

void WireLaunch(QWidget *main)
{
    auto *run = main ? main->findChild<QAbstractButton *>(u"cmdRun"_s) : nullptr;
    if (!run) return;
    QObject::connect(run, &QAbstractButton::clicked, main, [main] { RunCommand(main); });
    run->installEventFilter(new RunButtonFilter(main, run));
}
