// Draws a bot line's tab-separated fields in fixed columns, so long names do not shift the others.
#pragma once

#include <QStyledItemDelegate>

class BotListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(
        QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // Column widths for name, model, skin and accuracy across a row of the given width.
    static QList<int> columnWidths(const QFontMetrics &metrics, int available);
};
