// Finding config files: the one the "Edit Config" button opens, and the lists
// of the other configs of a game folder.
#pragma once

#include <QString>
#include <QStringList>

// The bare name, upper-cased, of the config in "base" that "Edit Config"
// opens; empty when none was found. Decided once per run by FindConf.
inline QString EditConfigName;

// The edit-config target in "base" (upper-cased), or empty.
QString FindConfName();
// The config search in one folder: display names in the order found, every
// file named like editConfigName (ignoring case) left out.
QStringList ConfigSearch(const QString &folder, const QString &editConfigName);

// Sets EditConfigName (and answers it) for the "Edit Config" button.
QString FindConf();
// The button's caption for that name ("&" in a name shown as itself); the
// button is enabled only with a name.
QString EditConfigCaption(const QString &name);
// Empties putWhere, then the config search on inDir.
void FindOtherConfigs(const QString &inDir, QStringList &putWhere);
// Empties list1 and list2, then the config search on path into list2.
void AddConfigsToList(const QString &path, QStringList &list1, QStringList &list2);
