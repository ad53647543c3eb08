// The main window lets queued events run at a few fixed points, as its start-up,
// its shutdown and its menu expect.
#pragma once

#include <QCoreApplication>

inline void doEvents(int times = 1)
{
    for (int i = 0; i < times; ++i)
        QCoreApplication::processEvents();
}
