// Drops the mouse press that is being delivered while a check refused to let
// the focus go, so the control clicked is neither pressed nor clicked.
#pragma once

#include <QObject>

class SwallowNextPress : public QObject {
    Q_OBJECT
public:
    // Lives until the events being delivered now have been delivered.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SwallowNextPress();
    bool done_ = false;
};
