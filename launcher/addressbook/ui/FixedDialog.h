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
