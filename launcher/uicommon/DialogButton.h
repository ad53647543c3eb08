// The push button every dialog of the launcher is built with.
#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A button with its control name; Enter in the dialog's boxes presses only the
// button made the default, never the one that happens to have the focus.
QPushButton *button(
    const QString &name, const QString &caption, QWidget *parent, const QString &tip = QString());
