// The bot line of "botnames.cfg": name, model, skin and accuracy between single tabs.
#include "addin/BotLine.h"

#include "shared/NumberText.h"
#include "shared/TextFunctions.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// Takes a tab-separated bot line apart, tidies it and builds it again, and supplies the models,
// skins and accuracy wording that go with it. A line from a file passes through NormalisedBotLine
// first; BotField and AccuracyOfField then read it, and BotLineFromFields writes one back. Nothing
// is remembered between calls.
QString BotField(const QString &line, int n)
{
    const QChar tab = QLatin1Char('\t');
    QString rest = line;
    for (int i = 0; i < n; ++i) {
        const qsizetype at = rest.indexOf(tab);
        // For "Bot0\tpl_blade.def\tstreet_blade" field 3 is "street_blade", which AccuracyOfField
        // turns into none.
        if (at < 0) break;
        rest = rest.mid(at + 1);
    }
    const qsizetype end = rest.indexOf(tab);
    return end < 0 ? rest : rest.left(end);
}

QString NormalisedBotLine(const QString &fileLine)
{
    // Blanks go first, so that a blank beside a tab joins the run shortened next.
    const QString tabbed = ReplaceText(fileLine, u" "_s, u"\t"_s);
    return ReplaceText(tabbed, u"\t\t"_s, u"\t"_s);
}

std::optional<int> AccuracyOfField(const QString &field)
{
    const QString text = field.trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    const double whole = RoundHalfEven(value);
    // Tested after rounding and before the clamp: "-1.2" gives none, but "-3" gives 0 and "12"
    // gives 10. Clamping as a double keeps a huge number within what the cast to int can hold.
    if (whole == -1.0) return std::nullopt;
    return static_cast<int>(std::clamp(whole, 0.0, 10.0));
}

QString BotLineFromFields(
    const QString &name, const QString &model, const QString &skin, std::optional<int> accuracy)
{
    const QChar tab = QLatin1Char('\t');
    return name.trimmed() + tab + model.trimmed() + tab + skin.trimmed() + tab
        + QString::number(accuracy.value_or(-1));
}

QStringList BotModels()
{
    return { u"pl_blade.def"_s, u"pl_jc.def"_s, u"pl_elexis.def"_s };
}

QStringList SkinsForModel(const QString &model)
{
    const QString lower = model.toLower();
    if (lower == u"pl_blade.def"_s)
        return { u"blade_base"_s, u"blade_base2"_s, u"blade_base3"_s, u"blade_base4"_s, u"blade_base5"_s,
            u"blade_base6"_s, u"blade_biker"_s, u"blade_chembase"_s, u"blade_chembase_ico"_s,
            u"blade_chembase2"_s, u"street_blade"_s };
    if (lower == u"pl_jc.def"_s)
        return { u"jc_base"_s, u"jc_base2"_s, u"jc_base3"_s, u"jc_base4"_s, u"jc_base5"_s, u"jc_base6"_s,
            u"jc_base7"_s };
    if (lower == u"pl_elexis.def"_s)
        return { u"elexis_base"_s, u"elexis_base2"_s, u"elexis_base3"_s, u"elexis_base4"_s, u"elexis_base5"_s,
            u"elexis_base6"_s, u"elexis_bikini"_s };
    return {};
}

QString AccuracyTip(int value)
{
    // Both limits are inclusive: 2 is still low, 7 still medium, 8 high.
    const QString word = value <= 2 ? u"Low : "_s : value <= 7 ? u"Medium : "_s : u"High : "_s;
    return word + QString::number(value);
}
