// The decisions behind the multiplayer boxes, apart from the window.
#pragma once

#include "platform/Dialogs.h"

#include <QString>

namespace mprules {

// What a number box holds after it loses the focus, and what to tell the user.
struct NumberCheck {
    QString text; // the box's text afterwards (unchanged when it was fine)
    int barValue = 0; // where its scroll bar goes
    QString message; // empty: no message
    QString title;
    platform::Icon icon = platform::Icon::Information;
};

NumberCheck CheckMaxClients(const QString &text);
NumberCheck CheckFragLimit(const QString &text);
NumberCheck CheckTimeLimit(const QString &text);

struct PasswordCheck {
    QString text; // trimmed
    bool valid = true;
    QString message;
    QString title;
};
PasswordCheck CheckPassword(const QString &text);

QString RunCaption(bool multiplayer, bool host);
QString HostMessage(bool host);

// The lenient number reading of the boxes: blanks around are allowed, the
// rest must be a number ("7.5", "-3", "1e2"); false for anything else.
bool ReadNumber(const QString &text, double *value);

} // namespace mprules
