// A refillable run of menu items named name(0), name(1), ...: item 0 always
// exists, items 1 and up are made when the menu is refilled and destroyed before
// the next refill.
#include "launcher/discovery/ui/MenuItemArray.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

// The menu itself is the only store: item finds an action by the object name that itemName builds,
// and nothing is cached. The constructor adds item 0 unless the menu already holds it, and create
// places each further item behind its predecessor. A refill calls destroyFrom(1), then create(1),
// create(2) and so on without gaps, because count and destroyFrom both stop at the first missing
// index.
MenuItemArray::MenuItemArray(QMenu *menu, const QString &name, const QString &beforeName)
    : menu_(menu)
    , name_(name)
    , beforeName_(beforeName)
{
    if (menu_ && !item(0)) {
        auto *zero = new QAction(menu_);
        zero->setObjectName(itemName(0));
        QAction *before = nullptr;
        for (QAction *a : menu_->actions()) {
            if (!beforeName_.isEmpty() && a->objectName() == beforeName_) before = a;
        }
        menu_->insertAction(before, zero);
    }
}

QString MenuItemArray::itemName(int index) const
{
    return name_ + u'(' + QString::number(index) + u')';
}

QAction *MenuItemArray::item(int index) const
{
    if (!menu_) return nullptr;
    const QString wanted = itemName(index);
    for (QAction *a : menu_->actions()) {
        if (a->objectName() == wanted) return a;
    }
    return nullptr;
}

QAction *MenuItemArray::create(int index)
{
    if (QAction *existing = item(index)) return existing;
    QAction *previous = item(index - 1);
    if (!previous) return nullptr;
    auto *created = new QAction(menu_);
    created->setObjectName(itemName(index));
    const QList<QAction *> actions = menu_->actions();
    const qsizetype at = actions.indexOf(previous);
    // A null position makes insertAction append, which covers a predecessor that is last in the
    // menu. With actions name(0) and a separator, create(1) lands at position 1, before the
    // separator.
    menu_->insertAction(at + 1 < actions.size() ? actions[at + 1] : nullptr, created);
    return created;
}

void MenuItemArray::destroyFrom(int first)
{
    // Starting at 1 or more keeps item 0, the anchor create(1) needs.
    for (int i = qMax(first, 1);; ++i) {
        QAction *a = item(i);
        if (!a) break;
        menu_->removeAction(a);
        delete a;
    }
}

int MenuItemArray::count() const
{
    int n = 0;
    while (item(n))
        ++n;
    return n;
}

QString MenuItemEntry(const QAction *item)
{
    return item ? item->data().toString() : QString();
}
