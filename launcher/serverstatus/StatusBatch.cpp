// Runs the queries of a batch and hands each result on as it comes.
#include "launcher/serverstatus/StatusBatch.h"

#include "launcher/serverstatus/StatusQuery.h"

#include <QPointer>
#include <QTimer>

StatusBatch::StatusBatch(QObject *parent)
    : QObject(parent)
{
}

StatusBatch::~StatusBatch() = default;

void StatusBatch::start(const QStringList &addresses)
{
    cancel();
    m_addresses = addresses;
    m_next = 0;
    m_done = 0;
    m_running = true;
    const quint64 generation = m_generation;
    if (m_addresses.isEmpty()) {
        QTimer::singleShot(0, this, [this, generation] {
            if (generation != m_generation || !m_running) return;
            m_running = false;
            emit finished();
        });
        return;
    }
    launchMore();
}

void StatusBatch::cancel()
{
    ++m_generation;
    m_running = false;
    for (auto it = m_queries.cbegin(); it != m_queries.cend(); ++it) {
        it.key()->disconnect(this);
        it.key()->deleteLater();
    }
    m_queries.clear();
}

void StatusBatch::launchMore()
{
    const int cap = qMax(1, m_limits.maxInFlight);
    while (m_queries.size() < cap && m_next < m_addresses.size()) {
        const int index = int(m_next++);
        auto *query = new StatusQuery(m_addresses.at(index), m_limits, this);
        m_queries.insert(query, index);
        const quint64 generation = m_generation;
        // Queued, so the query has left its own code before anyone may delete the batch.
        connect(
            query, &StatusQuery::finished, this,
            [this, query, generation] { queryFinished(query, generation); }, Qt::QueuedConnection);
        query->start();
    }
}

void StatusBatch::queryFinished(StatusQuery *query, quint64 generation)
{
    if (generation != m_generation) return;
    const auto it = m_queries.constFind(query);
    if (it == m_queries.cend()) return;
    const int index = it.value();
    m_queries.erase(it);
    // Copies: a receiver that restarts the batch replaces the list.
    const ServerStatus status = query->status();
    const QString address = m_addresses.at(index);
    query->deleteLater();
    ++m_done;

    QPointer<StatusBatch> self(this);
    emit entryFinished(index, address, status);
    // A receiver may have deleted, restarted or cancelled the batch.
    if (!self || generation != m_generation) return;
    launchMore();
    if (m_done == m_addresses.size()) {
        m_running = false;
        emit finished();
    }
}
