// A vertical scroll bar beside a number box, used as a spin control.
#include "launcher/uicommon/SpinBar.h"

#include <QScrollBar>

void CountUpwards(QScrollBar *bar)
{
    // Qt emits actionTriggered after setting the new slider position but before value() changes,
    // so the position set here replaces Qt's. At value 5 with step 1, a SliderSingleStepAdd gives
    // 4 instead of 6.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            bar->setSliderPosition(bar->value() - bar->singleStep());
            break;
        case QAbstractSlider::SliderSingleStepSub:
            bar->setSliderPosition(bar->value() + bar->singleStep());
            break;
        case QAbstractSlider::SliderPageStepAdd:
            bar->setSliderPosition(bar->value() - bar->pageStep());
            break;
        case QAbstractSlider::SliderPageStepSub:
            bar->setSliderPosition(bar->value() + bar->pageStep());
            break;
        // Dragging and jumps to either end keep the position Qt chose.
        default:
            break;
        }
    });
}
