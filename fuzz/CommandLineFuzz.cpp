// libFuzzer target: the Windows command-line splitter. Split a line, join the
// arguments again with the Windows quoting rules, split that: the same list.
#include "FuzzSupport.h"
#include "platform/Process.h"

namespace {

// How a Windows program quotes an argument so that the splitter gives it back:
// quotes around it when it is empty or holds a blank, tab or quote; backslashes
// doubled before a quote and before the closing quote.
QString quotedArgument(const QString &arg)
{
    if (!arg.isEmpty() && !arg.contains(QLatin1Char(' ')) && !arg.contains(QLatin1Char('\t'))
        && !arg.contains(QLatin1Char('"')))
        return arg;
    QString out = QStringLiteral("\"");
    qsizetype backslashes = 0;
    for (const QChar c : arg) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        if (c == QLatin1Char('"')) {
            out += QString(2 * backslashes + 1, QLatin1Char('\\')) + c;
        } else {
            out += QString(backslashes, QLatin1Char('\\')) + c;
        }
        backslashes = 0;
    }
    out += QString(2 * backslashes, QLatin1Char('\\')) + QLatin1Char('"');
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString line = fuzz::textOf(fuzz::bytesOf(data, size));
    const QStringList args = platform::splitWindowsCommandLine(line);
    QStringList quoted;
    for (const QString &a : args)
        quoted << quotedArgument(a);
    const QString joined = quoted.join(QLatin1Char(' '));
    if (platform::splitWindowsCommandLine(joined) != args)
        fuzz::finding("split, joined and split again differs");
    // An argument never holds a separator unless it was quoted: no argument is empty
    // without quotes in the line.
    if (!line.contains(QLatin1Char('"'))) {
        for (const QString &a : args) {
            if (a.isEmpty() || a.contains(QLatin1Char(' ')) || a.contains(QLatin1Char('\t')))
                fuzz::finding("an unquoted argument holds a separator");
        }
    }
    return 0;
}
