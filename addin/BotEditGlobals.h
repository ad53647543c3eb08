// The bot line the panel hands to the bot editor and gets back from it.
#pragma once

#include <QString>

// The line given to the editor and, after a successful "&OK", the edited line.
inline QString CurrentBot;
// True when the editor was left with "&Cancel".
inline bool BotEditCancelled = false;

// Field n of CurrentBot (0 name, 1 model, 2 skin, 3 accuracy).
QString GetBotField(int n);
