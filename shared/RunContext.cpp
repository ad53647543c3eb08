// What one run of the launcher is started with.
#include "shared/RunContext.h"

#include "platform/Process.h"
#include "shared/TextFunctions.h"

#include <utility>

using namespace Qt::StringLiterals;

// Joins a start's arguments into one line and answers switch questions by pattern matching on it.
RunContext::RunContext(QString commandLine, DebugLog log)
    : commandLine_(std::move(commandLine))
    , log_(log)
{
}

RunContext RunContext::FromArguments(const QStringList &args)
{
    return FromCommandLine(platform::commandLineText(args));
}

RunContext RunContext::FromCommandLine(const QString &commandLine)
{
    RunContext run(commandLine, DebugLog());
    // has() reads the stored line, so the log can only be chosen after construction.
    if (run.has(u"/debug"_s)) run.log_ = DebugLog::On();
    return run;
}

bool RunContext::has(const QString &switchText) const
{
    // Like is case-sensitive, hence both sides are lowered.
    return Like(commandLine_.toLower(), u"*"_s + switchText.toLower() + u"*"_s);
}
