// Opens the Run menu when the right mouse button goes down on the Run button.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class RunButtonFilter : public QObject {
    Q_OBJECT
public:
    RunButtonFilter(std::function<void(const QPoint &globalPos)> showMenu, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(const QPoint &)> m_showMenu;
};
