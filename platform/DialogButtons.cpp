// The button sets of the message box.
#include "platform/DialogButtons.h"

namespace platform {

// The list's order is the order of the buttons. A new set needs a case here and in escapeAnswer.
QList<Answer> buttonAnswers(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OK:
        return { Answer::OK };
    case Buttons::OKCancel:
        return { Answer::OK, Answer::Cancel };
    case Buttons::YesNo:
        return { Answer::Yes, Answer::No };
    case Buttons::YesNoCancel:
        return { Answer::Yes, Answer::No, Answer::Cancel };
    case Buttons::RetryCancel:
        return { Answer::Retry, Answer::Cancel };
    case Buttons::AbortRetryIgnore:
        return { Answer::Abort, Answer::Retry, Answer::Ignore };
    }
    // Reached only by a value outside the named sets; the box then still has one button.
    return { Answer::OK };
}

Answer escapeAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OK:
        return Answer::OK;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::AbortRetryIgnore:
        return Answer::Abort;
    // These sets all hold a Cancel button, so they share the return after the switch.
    case Buttons::OKCancel:
    case Buttons::YesNoCancel:
    case Buttons::RetryCancel:
        break;
    }
    return Answer::Cancel;
}

} // namespace platform
