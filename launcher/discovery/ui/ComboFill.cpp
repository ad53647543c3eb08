// Filling a combo box's list in one step, sorted ignoring case.
#include "launcher/discovery/ui/ComboFill.h"

#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/MapListModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringListModel>

namespace {

// Replaces the box's list with fill(), then puts text back; someone typing in
// the box keeps the cursor and selection where they were.
template <typename Fill> void refill(QComboBox *box, const QString &text, Fill fill)
{
    // All of this is read before the fill, which may change the text and with it the cursor and
    // selection. A box that is not editable has no line edit, and then nothing is restored.
    QLineEdit *edit = box->lineEdit();
    // Cursor and selection are positions in the old text, so they are put back only when the final
    // text is the same.
    const bool sameText = edit && edit->text() == text;
    const int cursor = edit ? edit->cursorPosition() : 0;
    const int selectionStart = edit ? edit->selectionStart() : -1;
    const int selectionLength = edit ? int(edit->selectedText().size()) : 0;
    {
        // The list changes in one step; listeners hear only the final text.
        const QSignalBlocker blocker(box);
        fill();
        box->setCurrentIndex(-1);
    }
    box->setEditText(text);
    if (sameText) {
        if (selectionStart >= 0 && selectionLength > 0) {
            // Selected towards the cursor, as the user dragged or shifted.
            const bool cursorAtStart = cursor == selectionStart;
            // A negative length leaves the cursor at the selection's start. With characters 2 to 5
            // selected and the cursor at 2, this is setSelection(5, -3); with the cursor at 5 it
            // is setSelection(2, 3).
            edit->setSelection(cursorAtStart ? selectionStart + selectionLength : selectionStart,
                cursorAtStart ? -selectionLength : selectionLength);
        } else {
            edit->setCursorPosition(cursor);
        }
    }
}

} // namespace

void FillCombo(QComboBox *box, const QStringList &items, const QString &text)
{
    if (!box) return;
    // The box's model decides the path: a map list takes its names as MapNames, other models take
    // strings.
    if (qobject_cast<MapListModel *>(box->model())) {
        MapNames names = MapNames::fromStringList(items);
        names.sortIgnoringCase();
        FillMapBox(box, std::move(names), text);
        return;
    }
    QStringList sorted = items;
    SortIgnoringCase(sorted);
    FillSortedCombo(box, sorted, text);
}

// The items are shown in the order given; the caller has sorted them.
void FillSortedCombo(QComboBox *box, const QStringList &sorted, const QString &text)
{
    if (!box) return;
    if (qobject_cast<MapListModel *>(box->model())) {
        FillMapBox(box, MapNames::fromStringList(sorted), text);
        return;
    }
    refill(box, text, [box, &sorted] {
        if (auto *model = qobject_cast<QStringListModel *>(box->model())) {
            model->setStringList(sorted);
        } else {
            box->clear();
            box->addItems(sorted);
        }
    });
}

void FillMapBox(QComboBox *box, MapNames sorted, const QString &text)
{
    if (!box) return;
    auto *model = qobject_cast<MapListModel *>(box->model());
    // FillSortedCombo comes back here only for a box with a map list model, so the two cannot call
    // each other endlessly.
    if (!model) {
        FillSortedCombo(box, sorted.toStringList(), text);
        return;
    }
    // Moving out of sorted is fine because refill calls the fill just once.
    refill(box, text, [model, &sorted] { model->setNames(std::move(sorted)); });
}

void MergeIntoCombo(QComboBox *box, const QStringList &items)
{
    if (!box) return;
    if (auto *model = qobject_cast<MapListModel *>(box->model())) {
        // Works on a copy, so the model keeps its list until the sorted whole replaces it.
        // Duplicates are not removed.
        MapNames all = model->names();
        all.append(MapNames::fromStringList(items));
        all.sortIgnoringCase();
        FillMapBox(box, std::move(all), box->currentText());
        return;
    }
    QStringList all = ComboItems(box);
    all.append(items);
    // The current text is passed back in, so what the user typed survives the refill.
    FillCombo(box, all, box->currentText());
}

QStringList ComboItems(const QComboBox *box)
{
    QStringList out;
    if (!box) return out;
    if (const auto *model = qobject_cast<const MapListModel *>(box->model()))
        return model->names().toStringList();
    out.reserve(box->count());
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}
