// What each button set holds, in order, and which answer closing the box gives.
#pragma once

#include "platform/Dialogs.h"

#include <QList>

namespace platform {

QList<Answer> buttonAnswers(Buttons buttons);
// The answer of Esc or the close box: Cancel where there is one, else No (Yes/No),
// Abort (Abort/Retry/Ignore) or OK.
Answer escapeAnswer(Buttons buttons);

} // namespace platform
