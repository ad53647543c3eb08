// The console-log window: what to do with a leftover "qconsole.log" before a
// launch. It answers through ContinueLaunch, set false to stop the launch.
#include "launcher/consolelog/ui/frmLogFound.h"

#include "launcher/consolelog/ConsoleLogFile.h"
#include "launcher/core/Options.h"
#include "launcher/uicommon/DialogButton.h"
#include "platform/Dialogs.h"
#include "shared/AppInfo.h"
#include "shared/FileProcs.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {
const QString kCrLf = u"\r\n"_s;
} // namespace

frmLogFound::frmLogFound(LaunchRun &launch, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , options_(launch)
{
    setObjectName(u"frmLogFound"_s);
    setModal(true);

    lblInfo_ = new QLabel(this);
    lblInfo_->setObjectName(u"lblInfo"_s);
    lblInfo_->setWordWrap(true);
    cmdDelete_ = button(u"cmdDelete"_s, u"&Delete"_s, this);
    cmdRename_ = button(u"cmdRename"_s, u"&Rename"_s, this);
    cmdCancel_ = button(u"cmdCancel"_s, u"&Cancel"_s, this);
    cmdIgnore_ = button(u"cmdIgnore"_s, u"&Ignore"_s, this);
    cmdMoveTo_ = button(u"cmdMoveTo"_s, u"&Move To"_s, this);
    txtDest_ = new QLineEdit(this);
    txtDest_->setObjectName(u"txtDest"_s);
    txtFileName_ = new QLineEdit(this);
    txtFileName_->setObjectName(u"txtFileName"_s);

    auto *row = new QHBoxLayout;
    for (QPushButton *b : { cmdDelete_, cmdRename_, cmdCancel_, cmdIgnore_ })
        row->addWidget(b);
    auto *moveRow = new QHBoxLayout;
    moveRow->addWidget(cmdMoveTo_);
    moveRow->addWidget(txtDest_, 3);
    moveRow->addWidget(txtFileName_, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo_);
    layout->addLayout(row);
    layout->addLayout(moveRow);
    setMinimumWidth(480);

    connect(cmdDelete_, &QPushButton::clicked, this, &frmLogFound::cmdDelete_Click);
    connect(cmdRename_, &QPushButton::clicked, this, &frmLogFound::cmdRename_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmLogFound::cmdCancel_Click);
    connect(cmdIgnore_, &QPushButton::clicked, this, &frmLogFound::cmdIgnore_Click);
    connect(cmdMoveTo_, &QPushButton::clicked, this, &frmLogFound::cmdMoveTo_Click);
}

bool frmLogFound::Prepare()
{
    if (options_.ConsoleLogDir.isEmpty()) return false;
    logPath_ = ConsoleLogPath(options_.ConsoleLogDir);
    if (!QFileInfo::exists(logPath_)) return false;
    defaultName_ = DefaultLogName(QFileInfo(logPath_).lastModified());
    txtFileName_->setText(defaultName_);
    txtDest_->setText(LogFolderSetting());
    // Wide enough that the proposed folder and name show whole.
    for (QLineEdit *box : { txtDest_, txtFileName_ })
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(box->text()) + 16);
    setWindowTitle(u"QConsole.log file already in "_s + options_.ConsoleLogDir);
    lblInfo_->setText(u"A '"_s + kConsoleLogName + u"' file already exsist in "_s + options_.ConsoleLogDir
        + u". What do you want to do with this file?"_s);
    return true;
}

int frmLogFound::exec()
{
    if (!Prepare()) return QDialog::Rejected;
    adjustSize();
    setFixedSize(sizeHint());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    return QDialog::exec();
}

// Every button that closes the window keeps the log folder for next time.
void frmLogFound::closeWindow()
{
    SaveLogFolderSetting(txtDest_->text());
    done(QDialog::Accepted);
}

void frmLogFound::cmdIgnore_Click()
{
    closeWindow();
}

void frmLogFound::cmdCancel_Click()
{
    options_.ContinueLaunch = false;
    closeWindow();
}

void frmLogFound::reject()
{
    cmdCancel_Click();
}

void frmLogFound::cmdDelete_Click()
{
    if (!QFileInfo::exists(logPath_)) {
        closeWindow();
        return;
    }
    if (!QFile::remove(logPath_)) {
        platform::dialogs().message(
            u"Unable to delete "_s + kConsoleLogName + u"!"_s, u"Can't Delete Log File"_s, Icon::Error);
        options_.ContinueLaunch = false;
    }
    closeWindow();
}

void frmLogFound::cmdRename_Click()
{
    const std::optional<QString> typed = platform::dialogs().input(
        u"Enter new file name for"_s + kConsoleLogName, u"Enter new file name"_s, defaultName_);
    if (!typed || typed->isEmpty()) return;
    const QString name = WithLogExtension(*typed);
    // A name that would leave the log's folder is no better than the old name.
    if (name == kConsoleLogName || !IsPlainLogName(name)) {
        platform::dialogs().message(u"You need to enter a diffrent name"_s, app::kTitle, Icon::Information);
        return;
    }
    if (!RenameLog(logPath_, name)) {
        platform::dialogs().message(u"Error reanming file"_s, app::kTitle, Icon::Error);
        options_.ContinueLaunch = false;
    }
    closeWindow();
}

void frmLogFound::cmdMoveTo_Click()
{
    if (txtDest_->text().isEmpty()) {
        platform::dialogs().message(
            u"You need to enter a destionation directory"_s, app::kTitle, Icon::Information);
        txtDest_->setFocus();
        return;
    }
    // The name is joined to the folder, so it must be one plain file name.
    if (!IsPlainLogName(txtFileName_->text())) {
        platform::dialogs().message(u"You need to enter a file name"_s, app::kTitle, Icon::Information);
        txtFileName_->setFocus();
        return;
    }
    if (!txtFileName_->text().toLower().endsWith(u".log"_s))
        txtFileName_->setText(txtFileName_->text() + u".log"_s);
    const QString dest = txtDest_->text();
    const QString name = txtFileName_->text();
    if (FileExists(MoveTarget(dest, name))) {
        const Answer a = platform::dialogs().message(
            kConsoleLogName + u" already exists in "_s + dest + kCrLf + u"Do you want to overwrite it?"_s,
            u"Overwrite file?"_s, Icon::Question, Buttons::YesNo);
        if (a != Answer::Yes) return;
    }
    switch (MoveLog(logPath_, dest, name)) {
    case MoveResult::Moved:
        closeWindow();
        return;
    case MoveResult::NoFolder:
        platform::dialogs().message(
            u"Unable to move "_s + kConsoleLogName + kCrLf + u"The destination directory must exist"_s,
            u"Unable to move file"_s, Icon::Error);
        return;
    case MoveResult::CopyFailed:
        platform::dialogs().message(u"Unable to move "_s + kConsoleLogName + kCrLf
                + u"Please make sure that the destion is not full"_s,
            u"Unable to move file"_s, Icon::Error);
        return;
    case MoveResult::DeleteFailed:
        platform::dialogs().message(
            u"Unable to move "_s + kConsoleLogName + kCrLf + u"Please make sure the file is not in use"_s,
            u"Unable to move file"_s, Icon::Error);
        return;
    }
}

bool ShowLogFound(LaunchRun &options, QWidget *parent, const QString &logPath)
{
    QString dir = logPath;
    const qsizetype cut = std::max(dir.lastIndexOf(QLatin1Char('\\')), dir.lastIndexOf(QLatin1Char('/')));
    if (dir.mid(cut + 1).toLower() == kConsoleLogName) dir.truncate(std::max<qsizetype>(cut, 0));
    options.ConsoleLogDir = dir;
    frmLogFound window(options, parent);
    window.exec();
    return options.ContinueLaunch;
}
