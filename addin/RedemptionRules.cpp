// What the Redemption panel hands the launcher, and how it reads its stored values.
#include "addin/RedemptionRules.h"

#include "shared/NumberText.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Turns panel values into command-line and server config text, reads stored values back strictly,
// and builds the bot file's path and the panel's messages. StoredCheckState and StoredSkill both
// go through this parser, which refuses text that is not wholly a finite number, so their callers
// can keep the present value. The functions hold no state.
std::optional<double> StoredNumber(const QString &stored)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(stored.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}
} // namespace

QString SkillCommandLine(int skill)
{
    // The literal already ends in a blank and a second one is added, so skill 6 gives "+set
    // b_skill  6".
    return u"+set b_skill "_s + QLatin1Char(' ') + QString::number(skill);
}

QString BotServerConfigText(bool autoSkill, const QString &numBots, bool arena)
{
    const QString crlf = u"\r\n"_s;
    // The first line has two blanks before its value and the others one. The last CR LF makes the
    // empty fourth line.
    return u"set b_autoskill "_s + QLatin1Char(' ') + (autoSkill ? u"1"_s : u"0"_s) + crlf
        + u"set b_number "_s + NormalisedNumberText(numBots) + crlf + u"set b_arena "_s
        + (arena ? u"1"_s : u"0"_s) + crlf + crlf;
}

QString SkillTip(int value)
{
    const QString word = value <= 2 ? u"Easy : "_s : value <= 7 ? u"Medium : "_s : u"Hard : "_s;
    return word + QString::number(value);
}

std::optional<bool> StoredCheckState(const QString &stored)
{
    const std::optional<double> value = StoredNumber(stored);
    if (!value) return std::nullopt;
    if (*value == 0.0) return false;
    // Exact matches only: 0.5, -1 and 3 all fall through to none.
    if (*value == 1.0 || *value == 2.0) return true;
    return std::nullopt;
}

std::optional<int> StoredSkill(const QString &stored)
{
    const std::optional<double> value = StoredNumber(stored);
    // The range is tested before rounding, so "10.4" is refused, not rounded to 10. Within it
    // halves go to the even neighbour: "2.5" gives 2 and "3.5" gives 4.
    if (!value || *value < 0.0 || *value > 10.0) return std::nullopt;
    return static_cast<int>(RoundHalfEven(*value));
}

QString BotNamesPath(const QString &modDir)
{
    // Does not check the name; the panel calls IsPlainFolderName before it uses the path.
    return modDir + u"\\botnames.cfg"_s;
}

QString BotFileLocation(const QString &resolvedPath)
{
    // Makes the path absolute without following links, so it also works for a file that does not
    // exist yet.
    return QFileInfo(resolvedPath).absoluteFilePath();
}

bool SomethingAt(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows a link and is false when its target is missing. Without the second test
    // writeBotList would take such a link for a free path.
    return info.exists() || info.isSymLink();
}

// The promise not to save over the file is kept by storeUnreadable_, which makes SaveData skip the
// settings.
QString PanelSettingsUnreadableText(const QString &file, const QString &reason)
{
    const QString crlf = u"\r\n"_s;
    return u"The Redemption panel's settings could not be read from:"_s + crlf + file + crlf + crlf
        + u"Reason: "_s + reason + crlf + crlf
        + u"The panel keeps its own defaults and will not save over this file, so nothing in it is lost. "
          u"Make the file readable again, or move it away to start afresh."_s;
}

// Holds true only as long as the settings are stored in one write, whole or not at all.
QString PanelSettingsNotSavedText(const QString &file, const QString &reason)
{
    const QString crlf = u"\r\n"_s;
    return u"The Redemption panel's settings could not be saved to:"_s + crlf + file + crlf + crlf
        + u"Reason: "_s + reason + crlf + crlf
        + u"The file still holds the settings saved before. Make sure you may write to the file and its "
          u"folder and that the disk has room."_s;
}

QString PanelSettingsKeptText(const QString &file, const QString &copy)
{
    const QString crlf = u"\r\n"_s;
    return u"Some lines of the Redemption panel's settings file hold no setting, and would be lost when it "
           u"is saved:"_s
        + crlf + file + crlf + crlf + u"The file as it was is kept in:"_s + crlf + copy + crlf + crlf
        + u"Every setting the file holds is read, and saved as usual."_s;
}

QString BotListUnreadableText(const QString &file, const QString &reason)
{
    const QString crlf = u"\r\n"_s;
    return u"The Redemption panel's bot list could not be read from:"_s + crlf + file + crlf + crlf
        + u"Reason: "_s + reason + crlf + crlf
        + u"The panel will not save over this file, so no bot in it is lost. Move it away to start a new "
          u"list."_s;
}
