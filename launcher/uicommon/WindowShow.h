// Showing a window of fixed size once, at the size it keeps, centred and painted once.
#pragma once

class QWidget;

// The window takes the size its layout asks for and goes to the middle of the screen.
void CentreOnScreen(QWidget *window);
// Before the first show: every control tells the layouts round it its size now,
// and the boxes measure the lists they hold, as their first show would.
void SettleSizes(QWidget *window);
// Right after the show: the layout requests it set off are answered now, so they
// fall into the first paint instead of painting the window a second time.
void AnswerLayoutRequests();
