// Turns the desktop's "please quit" signals (SIGTERM, SIGINT, SIGHUP) into a Qt signal.
#pragma once

#include <QObject>
#include <initializer_list>
#include <vector>

class QSocketNotifier;

class UnixSignalWatcher : public QObject {
    Q_OBJECT
public:
    // Only one watcher may exist at a time; it owns the handlers of the given signals.
    explicit UnixSignalWatcher(std::initializer_list<int> signalNumbers, QObject *parent = nullptr);
    ~UnixSignalWatcher() override;

signals:
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier *notifier_ = nullptr;
    std::vector<int> watched_;
};
