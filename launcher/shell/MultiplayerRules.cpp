// The decisions behind the multiplayer boxes, apart from the window.
#include "launcher/shell/MultiplayerRules.h"

#include "shared/AppInfo.h"
#include "shared/TextFunctions.h"

#include <QLocale>
#include <cmath>

using namespace Qt::StringLiterals;

namespace mprules {

// Judges what was typed into the multiplayer boxes and returns the outcome as plain data: the
// corrected text, a bar position and any message to show. The number checks go through ReadNumber
// first and then clamp to their range, so callers never have to parse the text themselves. Nothing
// here touches a window, and the captions depend only on the flags passed in.
bool ReadNumber(const QString &text, double *value)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    // Infinity and NaN are refused along with unreadable text, and *value stays untouched in each
    // case.
    if (!ok || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

namespace {

// Whole-number position of a bar; halves go to the even neighbour as the
// classic integer conversion does.
int barPosition(double v, int low, int high)
{
    // Rounding comes before clamping, and the cast comes last, when the value is sure to fit an
    // int. In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(v);
    if (r < low) return low;
    if (r > high) return high;
    return static_cast<int>(r);
}

// Unreadable text becomes "0" without a message, and a negative number becomes "0" with one. Above
// 32767 the value is cut silently. An accepted text is kept as typed, so "10.5" stays in the box
// while the bar goes to 10.
NumberCheck limitCheck(const QString &text, const QString &negativeMessage, const QString &negativeTitle)
{
    NumberCheck c;
    double v = 0;
    if (!ReadNumber(text, &v)) {
        c.text = u"0"_s;
        return c;
    }
    if (v < 0) {
        c.text = u"0"_s;
        c.message = negativeMessage;
        c.title = negativeTitle;
        return c;
    }
    if (v > 32767) {
        c.text = u"32767"_s;
        c.barValue = 32767;
        return c;
    }
    c.text = text;
    c.barValue = barPosition(v, 0, 32767);
    return c;
}

} // namespace

NumberCheck CheckMaxClients(const QString &text)
{
    NumberCheck c;
    double v = 0;
    if (!ReadNumber(text, &v)) {
        // Text that is no number falls back to 8 players without a message.
        c.text = u"8"_s;
        c.barValue = 8;
        return c;
    }
    if (v > 256) {
        c.text = u"256"_s;
        c.barValue = 256;
        c.message = u"Sorry, you can't have more that 256 players on "_s + app::kGame;
        c.title = u"Max Players is 256"_s;
    } else if (v == 1) {
        c.text = u"2"_s;
        c.barValue = 2;
        c.message = u"Don't be a fool, you can't have a multiplayer game of \r\n"_s + app::kGame
            + u" by yourself"_s;
        c.title = u"Multiplayer With One Person?"_s;
        // The two "Don't be a fool" boxes show no icon; the other notices do.
        c.icon = platform::Icon::None;
    } else if (v < 2) {
        c.text = u"2"_s;
        c.barValue = 2;
        c.message = u"Don't be a fool, you can't have a multiplayer game of \r\n"_s + app::kGame
            + u" without any players"_s;
        c.title = u"Multiplayer With No Players?"_s;
        c.icon = platform::Icon::None;
    } else {
        c.text = text;
        c.barValue = barPosition(v, 2, 256);
    }
    return c;
}

NumberCheck CheckFragLimit(const QString &text)
{
    return limitCheck(text,
        u"With a negative fraglimit, the first player\r\n on a level will atomaticly win \r\nand you don't want that"_s,
        u"Fraglimint must be positive"_s);
}

NumberCheck CheckTimeLimit(const QString &text)
{
    return limitCheck(text,
        u"If the time limit is negative then \r\nthe levels will just cycle with no time for a\r\ngame in between"_s,
        u"Only use positive time limits"_s);
}

PasswordCheck CheckPassword(const QString &text)
{
    PasswordCheck c;
    // Only blanks are cut, as the box's own trimming does; tabs stay and are judged.
    c.text = TrimSpaces(text);
    // An empty password is passed to ValidMapName like any other, after trimming.
    if (c.text.contains(QLatin1Char(' ')) || !ValidMapName(c.text)) {
        c.valid = false;
        // One asterisk per character keeps the typed password off the screen: "ab cd" is reported
        // as "*****".
        c.message = QString(c.text.size(), QLatin1Char('*')) + u" is not a valid password!"_s;
        c.title = u"Not A Valid Password!"_s;
    }
    return c;
}

QString RunCaption(bool multiplayer, bool host)
{
    // Without multiplayer the host flag has no effect on the caption.
    if (!multiplayer) return u"Run &"_s + app::kGame;
    return host ? u"Host &Game"_s : u"Join &Game"_s;
}

QString HostMessage(bool host)
{
    return host ? u"Host A Game As"_s : u"Join A Game At"_s;
}

} // namespace mprules
