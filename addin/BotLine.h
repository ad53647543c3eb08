// The bot line of "botnames.cfg": name, model, skin and accuracy between single tabs.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Field n (0 name, 1 model, 2 skin, 3 accuracy); a line with fewer fields gives
// its last field for every higher n.
QString BotField(const QString &line, int n);
// A hand-written file line as the list keeps it: blanks become tabs and runs of
// tabs become one.
QString NormalisedBotLine(const QString &fileLine);
// The accuracy the editor shows for a field: none for an empty text, a text that
// is no number, or -1; otherwise rounded and held within 0 to 10.
std::optional<int> AccuracyOfField(const QString &field);
// name, model and skin trimmed, then the accuracy or -1 when none.
QString BotLineFromFields(
    const QString &name, const QString &model, const QString &skin, std::optional<int> accuracy);
// The game's player models, in the order offered.
QStringList BotModels();
// The built-in skins of a model (compared lower-cased); none for another name.
QStringList SkinsForModel(const QString &model);
// "Low : ", "Medium : " or "High : " and the value.
QString AccuracyTip(int value);
