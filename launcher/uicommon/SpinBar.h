// A vertical scroll bar beside a number box, used as a spin control.
#pragma once

class QScrollBar;

// The bar (inverted: its largest value at the top) counts up with its upper
// arrow. Qt turns only the thumb round, so the arrows, track clicks and keys
// are turned here.
void CountUpwards(QScrollBar *bar);
