// Calls back on one kind of event of a watched control (leaving the mod box,
// releasing the right button over "Edit Config") without subclassing it.
#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

class DiscoveryEventFilter : public QObject {
    Q_OBJECT
public:
    // handler answers true to consume the event.
    DiscoveryEventFilter(QObject *watched, std::function<bool(QEvent *)> handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool(QEvent *)> handler_;
    bool busy_ = false;
};
