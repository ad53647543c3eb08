// Fixed-border dialogs without minimise or maximise boxes, placed at the centre of the screen.
#pragma once

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

inline constexpr Qt::WindowFlags kFixedDialogFlags
    = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The laid-out size becomes the window's only size; then it is centred.
inline void FixAndCentre(QDialog *dialog)
{
    dialog->adjustSize();
    dialog->setFixedSize(dialog->sizeHint().expandedTo(dialog->minimumSizeHint()));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = dialog->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        dialog->move(frame.topLeft());
    }
}

// Centred over the owner's window when there is one, otherwise on the screen.
inline void FixAndCentreOn(QDialog *dialog, QWidget *owner)
{
    FixAndCentre(dialog);
    if (owner && owner->window()->isVisible()) {
        QRect frame = dialog->frameGeometry();
        frame.moveCenter(owner->window()->frameGeometry().center());
        dialog->move(frame.topLeft());
    }
}

// The main window's icon for a window it opens.
inline void TakeOwnerIcon(QDialog *dialog, QWidget *owner)
{
    if (owner) dialog->setWindowIcon(owner->window()->windowIcon());
}
