// Opens the Run menu when the right mouse button goes down on the Run button.
#pragma once

#include <QObject>

class QWidget;

class RunButtonFilter : public QObject {
    Q_OBJECT
public:
    RunButtonFilter(QWidget *main, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_main;
};
