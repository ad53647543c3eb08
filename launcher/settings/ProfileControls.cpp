// Reading and setting main-window controls by object name.
#include "launcher/settings/ProfileControls.h"

#include "launcher/launch/LaunchNumbers.h"
#include "shared/TextFunctions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

QString ControlText(QWidget *main, const QString &name)
{
    if (!main) return QString();
    QWidget *w = main->findChild<QWidget *>(name);
    if (auto *edit = qobject_cast<QLineEdit *>(w)) return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(w)) return combo->currentText();
    if (auto *button = qobject_cast<QAbstractButton *>(w)) return button->text();
    return QString();
}

void SetControlText(QWidget *main, const QString &name, const QString &text)
{
    if (!main) return;
    QWidget *w = main->findChild<QWidget *>(name);
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else {
            const int index = combo->findText(text);
            if (index >= 0) combo->setCurrentIndex(index);
        }
    }
}

bool ControlChecked(QWidget *main, const QString &name)
{
    if (!main) return false;
    auto *button = main->findChild<QAbstractButton *>(name);
    return button && button->isChecked();
}

void SetControlChecked(QWidget *main, const QString &name, bool checked)
{
    if (!main) return;
    auto *button = main->findChild<QAbstractButton *>(name);
    if (!button) return;
    const bool isOption = qobject_cast<QRadioButton *>(button) != nullptr;
    // Selecting an option that is already selected runs its handler again, as
    // assigning it does; unselecting an option is done by selecting another.
    if (isOption && !checked) return;
    if (button->isChecked() == checked && !isOption) return;
    if (button->isEnabled())
        button->click();
    else
        button->setChecked(checked);
}

double LeadingNumber(QStringView text)
{
    // One reading for every box, so a value counted in the flags number is the
    // value taken off it again.
    return LeadingNumber(text.toString());
}

bool IsOneFolderName(const QString &name)
{
    return !name.isEmpty() && ValidFileName(name) && name != QStringLiteral(".")
        && name != QStringLiteral("..");
}
