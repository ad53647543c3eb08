// The bot line the panel hands to the bot editor and gets back from it.
#include "addin/BotEditGlobals.h"

#include "addin/BotLine.h"

QString GetBotField(int n)
{
    return BotField(CurrentBot, n);
}
