// The pointer over the whole program for the length of one step.
#include "shared/BusyPointer.h"

#include <QCursor>
#include <QGuiApplication>

BusyPointer::BusyPointer(Qt::CursorShape shape)
{
    // The pointer belongs to the windowed application; a tool or a rule test without one has none.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return;
    QGuiApplication::setOverrideCursor(QCursor(shape));
    held_ = true;
}

BusyPointer::~BusyPointer()
{
    release();
}

void BusyPointer::release()
{
    if (!held_) return;
    held_ = false;
    QGuiApplication::restoreOverrideCursor();
}
