// The list of a game directory's documents ("Select File To View"), offered
// when there is more than one; each "Display" opens one.
#include "launcher/commands/ui/frmSelectTextFile.h"

#include "launcher/commands/DocFiles.h"
#include "shared/DebugLog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Shows a game directory's documents in a modal list and opens the chosen one, as often as wanted,
// until the window is closed. A row's text is both what the user reads and the path that
// ShowTextFile passes to OpenDocFile with gameDir_, so the rows must keep the entries unchanged.
// refreshDisplay enables "Display" while a row is selected and runs again when the selection or
// the list's focus changes. Closing goes through cmdClose_Click, which logs it and then rejects.
frmSelectTextFile::frmSelectTextFile(
    const QString &gameDir, const QStringList &entries, DebugLog log, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint)
    , gameDir_(gameDir)
    , log_(log)
{
    setObjectName(u"frmSelectTextFile"_s);
    setWindowTitle(u"Select File To View"_s);
    setModal(true);
    log_.write(u"Showing list of doc files..."_s);

    lstTextFiles_ = new QListWidget(this);
    lstTextFiles_->setObjectName(u"lstTextFiles"_s);
    lstTextFiles_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstTextFiles_->addItems(entries);
    lstTextFiles_->installEventFilter(this);
    int widest = 0;
    for (const QString &entry : entries)
        widest = qMax(widest, lstTextFiles_->fontMetrics().horizontalAdvance(entry));
    // The longest entry plus 40 pixels, kept between 240 and 560: a widest text of 300 gives 340,
    // one of 100 gives 240 and one of 700 gives 560. An empty list also gets 240.
    lstTextFiles_->setMinimumSize(qBound(240, widest + 40, 560), 180);

    cmdDisplay_ = new QPushButton(u"&Display"_s, this);
    cmdDisplay_->setObjectName(u"cmdDisplay"_s);
    cmdDisplay_->setDefault(true);
    cmdClose_ = new QPushButton(u"&Close"_s, this);
    cmdClose_->setObjectName(u"cmdClose"_s);
    // Push buttons in a dialog are auto-default, so without this "Close" would take over Enter
    // from "Display" whenever it has the focus.
    cmdClose_->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdDisplay_);
    buttons->addWidget(cmdClose_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstTextFiles_, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdDisplay_, &QPushButton::clicked, this, &frmSelectTextFile::ShowTextFile);
    connect(cmdClose_, &QPushButton::clicked, this, &frmSelectTextFile::cmdClose_Click);
    connect(lstTextFiles_, &QListWidget::itemDoubleClicked, this, &frmSelectTextFile::ShowTextFile);
    // Keys move the selection as well as clicks do.
    connect(lstTextFiles_, &QListWidget::itemSelectionChanged, this, &frmSelectTextFile::refreshDisplay);
    refreshDisplay();
}

QStringList frmSelectTextFile::entries() const
{
    QStringList list;
    for (int i = 0; i < lstTextFiles_->count(); ++i)
        list.append(lstTextFiles_->item(i)->text());
    return list;
}

bool frmSelectTextFile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstTextFiles_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        refreshDisplay();
    return QDialog::eventFilter(watched, event);
}

void frmSelectTextFile::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    lstTextFiles_->setFocus();
    // Centred on the first show only, so a window the user has moved stays put if it is hidden and
    // shown again.
    if (centred_) return;
    centred_ = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The frame's rectangle is used because move() places the frame's corner, not that of the
        // area inside it.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void frmSelectTextFile::refreshDisplay()
{
    cmdDisplay_->setEnabled(!lstTextFiles_->selectedItems().isEmpty());
}

void frmSelectTextFile::ShowTextFile()
{
    const QList<QListWidgetItem *> selected = lstTextFiles_->selectedItems();
    // A double click comes here without passing the "Display" button, so the button's disabled
    // state does not cover this case.
    if (selected.isEmpty()) return;
    const QString entry = selected.first()->text();
    OpenDocFile(gameDir_, entry);
    log_.write(u"\tdisplaying "_s + entry);
}

void frmSelectTextFile::cmdClose_Click()
{
    log_.write(u"..closing doc file list"_s);
    // Names the base class because reject() here leads back to this method and would recurse
    // without end.
    QDialog::reject();
}

void frmSelectTextFile::reject()
{
    cmdClose_Click();
}
