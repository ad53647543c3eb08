// A refillable run of menu items named name(0), name(1), ...: item 0 always
// exists, items 1 and up are made when the menu is refilled and destroyed before
// the next refill.
#pragma once

#include <QString>

class QAction;
class QMenu;

class MenuItemArray {
public:
    // The items live in menu, before the action named beforeName when there is one.
    MenuItemArray(QMenu *menu, const QString &name, const QString &beforeName = QString());

    QAction *item(int index) const;
    // Creates item index (1 or more) right after the one before it.
    QAction *create(int index);
    // Destroys items first and up.
    void destroyFrom(int first);
    int count() const;
    QMenu *menu() const { return menu_; }
    QString itemName(int index) const;

private:
    QMenu *menu_;
    QString name_;
    QString beforeName_;
};

// The entry's own text travels in the item's data, so "&" in a file name does
// not change what a click opens.
QString MenuItemEntry(const QAction *item);
