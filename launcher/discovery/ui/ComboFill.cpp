// Filling a combo box's list in one step, sorted ignoring case.
#include "launcher/discovery/ui/ComboFill.h"

#include "launcher/discovery/DiscoveryShared.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringListModel>

void FillCombo(QComboBox *box, const QStringList &items, const QString &text)
{
    if (!box) return;
    QStringList sorted = items;
    SortIgnoringCase(sorted);
    {
        // The list changes in one step; listeners hear only the final text.
        const QSignalBlocker blocker(box);
        if (auto *model = qobject_cast<QStringListModel *>(box->model())) {
            model->setStringList(sorted);
        } else {
            box->clear();
            box->addItems(sorted);
        }
        box->setCurrentIndex(-1);
    }
    box->setEditText(text);
}

void MergeIntoCombo(QComboBox *box, const QStringList &items)
{
    if (!box) return;
    QStringList all = ComboItems(box);
    all.append(items);
    FillCombo(box, all, box->currentText());
}

QStringList ComboItems(const QComboBox *box)
{
    QStringList out;
    if (!box) return out;
    out.reserve(box->count());
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}
