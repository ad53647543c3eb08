// Reading and setting main-window controls by object name, the way a user's
// change would, for the profile reader and the launcher switches.
#pragma once

#include <QString>
#include <QStringView>

class QWidget;

// The text of a line edit or combo box; empty when there is no such control.
QString ControlText(QWidget *main, const QString &name);
// Sets the text so that the control's change handlers run; nothing when missing.
void SetControlText(QWidget *main, const QString &name, const QString &text);
bool ControlChecked(QWidget *main, const QString &name);
// Ticks, unticks or selects a check box or option button. An enabled control is
// clicked, so that click handlers run as for the user; a disabled one (the
// window is disabled while a profile loads) is set, which runs toggle handlers.
void SetControlChecked(QWidget *main, const QString &name, bool checked);

// The leading number of a text as the classic conversion reads it (the
// launch's LeadingNumber); 0 when there is none.
double LeadingNumber(QStringView text);

// A name that is one folder beside "base": not empty, no separators, drive,
// pattern or other character a file name may not hold, not "." or "..".
bool IsOneFolderName(const QString &name);
