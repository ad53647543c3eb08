// What the Redemption panel hands the launcher, and how it reads its stored values.
#pragma once

#include <QString>
#include <optional>

// "+set b_skill", two blanks, the skill.
QString SkillCommandLine(int skill);
// The four lines before the server config's map line, each ended by CR LF;
// numBots is the number box's text.
QString BotServerConfigText(bool autoSkill, const QString &numBots, bool arena);
// "Easy : ", "Medium : " or "Hard : " and the value.
QString SkillTip(int value);
// A stored check-box state: 0 unticked, 1 or 2 ticked, anything else none.
std::optional<bool> StoredCheckState(const QString &stored);
// A stored skill: a number from 0 to 10, rounded; anything else none.
std::optional<int> StoredSkill(const QString &stored);
// The bot file of a mod folder, relative to the game folder.
QString BotNamesPath(const QString &modDir);
// The bot file's path as the panel compares it: absolute.
QString BotFileLocation(const QString &resolvedPath);
// Anything at path, a link that leads nowhere (or in a loop) included.
bool SomethingAt(const QString &path);
// The messages of a panel settings file that cannot be read, or written.
QString PanelSettingsUnreadableText(const QString &file, const QString &reason);
QString PanelSettingsNotSavedText(const QString &file, const QString &reason);
// The bot list is there but larger than any list: not read, and kept.
QString BotListUnreadableText(const QString &file, const QString &reason);
// The panel's settings file had lines that hold no setting: kept in copy.
QString PanelSettingsKeptText(const QString &file, const QString &copy);
