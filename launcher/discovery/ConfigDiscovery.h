// Finding config files: the one the "Edit Config" button opens, and the lists
// of the other configs of a game folder.
#pragma once

#include <QString>
#include <QStringList>

// The bare name, upper-cased, of the config in "base" that "Edit Config" opens
// (the edit-config target); empty when none was found. Start-up decides it once
// per run and the window keeps it.
QString FindConfName();
// The config search in one folder: display names in the order found, every
// file named like editConfigName (ignoring case) left out.
QStringList ConfigSearch(const QString &folder, const QString &editConfigName);

// The button's caption for that name ("&" in a name shown as itself); the
// button is enabled only with a name.
QString EditConfigCaption(const QString &name);
// Empties putWhere, then the config search on inDir.
void FindOtherConfigs(const QString &inDir, const QString &editConfigName, QStringList &putWhere);
// Empties list1 and list2, then the config search on path into list2.
void AddConfigsToList(
    const QString &path, const QString &editConfigName, QStringList &list1, QStringList &list2);
