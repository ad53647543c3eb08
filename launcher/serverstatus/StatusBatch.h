// The status of a list of addresses, a bounded number of queries at a time;
// what the address book window runs when it opens and on "Refresh".
#pragma once

#include "launcher/serverstatus/ServerStatus.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class StatusQuery;

class StatusBatch : public QObject {
    Q_OBJECT
public:
    explicit StatusBatch(QObject *parent = nullptr);
    ~StatusBatch() override;

    void setLimits(const StatusLimits &limits) { m_limits = limits; }
    const StatusLimits &limits() const { return m_limits; }

    // Queries every address; a batch still running is cancelled first. Every
    // entry reports once, never before control is back in the event loop.
    void start(const QStringList &addresses);
    // No more reports from the running batch.
    void cancel();
    bool isRunning() const { return m_running; }
    int inFlight() const { return int(m_queries.size()); }

signals:
    // index is the address's place in the list given to start().
    void entryFinished(int index, const QString &address, const ServerStatus &status);
    // After the last entry (also for an empty list).
    void finished();

private:
    void launchMore();
    void queryFinished(StatusQuery *query, quint64 generation);

    StatusLimits m_limits;
    QStringList m_addresses;
    QHash<StatusQuery *, int> m_queries;
    qsizetype m_next = 0;
    qsizetype m_done = 0;
    quint64 m_generation = 0;
    bool m_running = false;
};
