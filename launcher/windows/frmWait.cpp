// The wait window: counts down a delayed launch, then presses Run.
#include "launcher/windows/frmWait.h"

#include "shared/AppInfo.h"
#include "shared/DebugLog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// LaunchDelay is a reference, so the ticks change the caller's variable, which must outlive the
// dialog. The timer starts here and not at the show. With a delay of 3 the title goes to 2, 1 and
// 0, and Run is pressed on the third tick; a delay of 0 still waits for one tick.
frmWait::frmWait(int &launchDelay, RunContext run, std::function<void()> pressRun,
    std::function<void()> endProgram, std::function<bool()> programEnded, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , LaunchDelay(launchDelay)
    , run_(std::move(run))
    , pressRun_(std::move(pressRun))
    , endProgram_(std::move(endProgram))
    , programEnded_(std::move(programEnded))
{
    setObjectName(u"frmWait"_s);
    setModal(true);

    lblInfo_ = new QLabel(this);
    lblInfo_->setObjectName(u"lblInfo"_s);
    lblInfo_->setAlignment(Qt::AlignCenter);
    cmdCancel_ = new QPushButton(u"&Cancel"_s, this);
    cmdCancel_->setObjectName(u"cmdCancel"_s);
    // Enter presses it as well as Escape.
    cmdCancel_->setDefault(true);
    cmdCancel_->setAutoDefault(true);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmWait::cmdCancel_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo_);
    layout->addWidget(cmdCancel_, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(u"Timer1"_s);
    Timer1_->setInterval(1000);
    connect(Timer1_, &QTimer::timeout, this, &frmWait::Timer1_Timer);

    run_.log().write(u"waiting to launch "_s + app::kGame + u"..."_s);
    setWindowTitle(u"Launch "_s + app::kGame + u"  : "_s + QString::number(LaunchDelay));
    lblInfo_->setText(u"Press 'Cancel' to cancel launching "_s + app::kGame);
    Timer1_->start();
}

void frmWait::Timer1_Timer()
{
    // After a cancel or a finished count, a further call must neither count nor launch again.
    if (done_) return;
    LaunchDelay = LaunchDelay - 1;
    setWindowTitle(u"Launch "_s + app::kGame + u" : "_s + QString::number(LaunchDelay));
    if (LaunchDelay > 0) return;
    // Set before pressRun_, so that a tick arriving while the Run command is still working cannot
    // press it twice.
    done_ = true;
    Timer1_->stop();
    if (pressRun_) pressRun_();
    // Asked only after Run, which may itself have ended the program; endProgram_ is then not
    // called again.
    const bool alreadyEnded = programEnded_ && programEnded_();
    if (!alreadyEnded && run_.has(u"/end"_s) && endProgram_) endProgram_();
    accept();
}

void frmWait::cmdCancel_Click()
{
    done_ = true;
    Timer1_->stop();
    // The base version is named because the overridden reject() calls this method, and a plain
    // call would recurse without end.
    QDialog::reject();
}

// QDialog also comes here when a visible dialog is closed, so that stops the count-down too.
void frmWait::reject()
{
    cmdCancel_Click();
}

void frmWait::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
