// Filling a combo box's list in one step, sorted ignoring case.
#pragma once

#include "launcher/discovery/MapNames.h"

#include <QStringList>

class QComboBox;

// Replaces the box's list with items (sorted here) in one step; then the text.
void FillCombo(QComboBox *box, const QStringList &items, const QString &text);
// The same with items already in that order (the map list read away from the window).
void FillSortedCombo(QComboBox *box, const QStringList &sorted, const QString &text);
// The map box's list, already sorted, taken over by the box's MapListModel (a
// box without one gets the names as strings).
void FillMapBox(QComboBox *box, MapNames sorted, const QString &text);
// Adds items to the box's sorted list, keeping its text.
void MergeIntoCombo(QComboBox *box, const QStringList &items);
// The box's list as it stands.
QStringList ComboItems(const QComboBox *box);
