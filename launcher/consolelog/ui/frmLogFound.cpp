// The console-log window: what to do with a leftover "qconsole.log" before a
// launch. It answers through ContinueLaunch, set false to stop the launch.
#include "launcher/consolelog/ui/frmLogFound.h"

#include "launcher/core/Options.h"
#include "launcher/uicommon/DialogButton.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Puts the console-log question on screen and leaves the decisions to rules_, which works on the
// caller's LaunchRun. The constructor only builds and connects the widgets; exec() has Prepare
// fill them and opens nothing when there is no log. A click passes the boxes' text to the matching
// method of rules_ and hands the answer to follow(), which closes the window, leaves it open or
// moves the focus. The dialog's result code does not tell the answers apart; ShowLogFound reads
// ContinueLaunch instead.
frmLogFound::frmLogFound(LaunchRun &launch, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , rules_(launch)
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
    // Must come before proposed(), caption() and info() are used, as it finds the log and sets the
    // proposals.
    if (!rules_.Prepare()) return false;
    txtFileName_->setText(rules_.proposed().fileName);
    txtDest_->setText(rules_.proposed().folder);
    // Wide enough that the proposed folder and name show whole.
    for (QLineEdit *box : { txtDest_, txtFileName_ })
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(box->text()) + 16);
    setWindowTitle(rules_.caption());
    lblInfo_->setText(rules_.info());
    return true;
}

int frmLogFound::exec()
{
    // Rejected means here that there was nothing to ask; ContinueLaunch keeps its value and the
    // launch is not stopped.
    if (!Prepare()) return QDialog::Rejected;
    adjustSize();
    // Sized only after Prepare, whose texts and box widths change the size hint, and before the
    // centring below, which needs the final size.
    setFixedSize(sizeHint());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    return QDialog::exec();
}

LogFoundBoxes frmLogFound::boxes() const
{
    // Follows the field order of LogFoundBoxes, folder first. Both are strings, so a swap would
    // compile unnoticed.
    return { txtDest_->text(), txtFileName_->text() };
}

void frmLogFound::follow(LogFoundNext next)
{
    switch (next) {
    case LogFoundNext::Stay:
        return;
    case LogFoundNext::Close:
        // Used for "Cancel" as well. Calling reject() here would run cmdCancel_Click, which comes
        // back to follow() without end.
        done(QDialog::Accepted);
        return;
    case LogFoundNext::FolderBox:
        txtDest_->setFocus();
        return;
    case LogFoundNext::NameBox:
        txtFileName_->setFocus();
        return;
    }
}

void frmLogFound::cmdIgnore_Click()
{
    follow(rules_.Ignore(boxes()));
}

void frmLogFound::cmdCancel_Click()
{
    follow(rules_.Cancel(boxes()));
}

// Esc counts as "Cancel" and so stops the launch, rather than just hiding the window.
void frmLogFound::reject()
{
    cmdCancel_Click();
}

void frmLogFound::cmdDelete_Click()
{
    follow(rules_.Delete(boxes()));
}

void frmLogFound::cmdRename_Click()
{
    follow(rules_.Rename(boxes()));
}

void frmLogFound::cmdMoveTo_Click()
{
    // A named local, because MoveTo completes the name in it and the callback reads that same
    // object during the call: "old" shows as "old.log" in the box before any overwrite question.
    LogFoundBoxes typed = boxes();
    follow(rules_.MoveTo(typed, [&] { txtFileName_->setText(typed.fileName); }));
}

bool ShowLogFound(LaunchRun &options, QWidget *parent, const QString &logPath)
{
    // Set before exec(), whose Prepare looks for the log in this folder.
    options.ConsoleLogDir = ConsoleLogDirOf(logPath);
    frmLogFound window(options, parent);
    window.exec();
    // Not set to true here: without a log, or after "Ignore", the caller gets back the value it
    // came with.
    return options.ContinueLaunch;
}
