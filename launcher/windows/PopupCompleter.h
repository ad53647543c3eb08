// Completion for an editable box that offers its entries in a popup and keeps the typed text.
#pragma once

#include <QCompleter>

class QAbstractItemModel;
class QComboBox;

// Becomes the box's completer: while the user types, the entries holding the text
// (anywhere, ignoring case) are offered in a popup. Enter, Tab and leaving the box
// keep exactly what was typed; only an entry the user picks from the popup (or the
// box's list) takes its place. A click outside the popup closes it and still
// reaches the control it was aimed at.
class PopupCompleter : public QCompleter {
    Q_OBJECT
public:
    // Offers the entries of model, or of the box's own list when model is null.
    explicit PopupCompleter(QComboBox *box, QAbstractItemModel *model = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
