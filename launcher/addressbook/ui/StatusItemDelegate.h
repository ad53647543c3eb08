// Draws an address book entry on two lines: the alias, and under it the
// server's status, dimmed while the server is offline or not yet answered.
#pragma once

#include <QStyledItemDelegate>

// The second line's text and whether the server answered, kept on each list item.
inline constexpr int kStatusLineRole = Qt::UserRole + 1;
inline constexpr int kStatusOnlineRole = Qt::UserRole + 2;

class StatusItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(
        QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
