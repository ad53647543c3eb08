// Many status exchanges over one socket.
#include "launcher/serverbrowser/StatusSweep.h"

#include "launcher/serverstatus/DatagramTurn.h"
#include "launcher/serverstatus/StatusReply.h"

#include <QNetworkDatagram>
#include <QPointer>
#include <QUdpSocket>
#include <QVariant>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Qt lets every UDP socket broadcast. This one only ever asks single servers,
// so a master that lists a broadcast address cannot make it ask a whole network.
void forbidBroadcast(QUdpSocket *socket)
{
#ifdef Q_OS_UNIX
    const int off = 0;
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_BROADCAST, &off, sizeof off);
#else
    (void)socket;
#endif
}

} // namespace

StatusSweep::StatusSweep(QObject *parent)
    : QObject(parent)
{
    // Runs for the object's whole life and is not restarted by cancel; the send times and
    // deadlines are milliseconds on this clock.
    m_clock.start();
    m_sendTimer.setInterval(m_limits.tickMs);
    connect(&m_sendTimer, &QTimer::timeout, this, &StatusSweep::sendSome);
    m_expiryTimer.setSingleShot(true);
    // A coarse timer may fire 5 % early; each try gets its whole time.
    m_expiryTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_expiryTimer, &QTimer::timeout, this, &StatusSweep::expire);
}

StatusSweep::~StatusSweep() = default;

// Called at each burst, but binds once. After a failed bind the socket object stays, so later
// calls return false with the same error until cancel clears both.
bool StatusSweep::openSocket()
{
    if (m_socket) return m_socketError.isEmpty();
    m_socket = new QUdpSocket(this);
    if (!m_socket->bind(QHostAddress(QHostAddress::AnyIPv4), 0)) {
        m_socketError = m_socket->errorString();
        return false;
    }
    forbidBroadcast(m_socket);
    // A burst's replies arrive together; the default buffer holds only about 200.
    m_socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(1 << 20));
    connect(m_socket, &QUdpSocket::readyRead, this, &StatusSweep::readPending);
    return true;
}

void StatusSweep::add(const QList<ServerEndpoint> &endpoints)
{
    for (const ServerEndpoint &e : endpoints) {
        // An endpoint that already ended still counts as asked, so two masters listing the same
        // server cause one query.
        if (m_index.contains(e)) continue;
        // The position in m_entries is what the queues and m_index hold, so entries are only
        // appended until cancel empties everything together.
        const int index = int(m_entries.size());
        Entry entry;
        entry.endpoint = e;
        m_entries.append(entry);
        m_index.insert(e, index);
        ++m_open;
        m_fresh.push_back(index);
    }
    // Starting the timer instead of sending here means no signal is emitted from inside add.
    if (!m_fresh.empty() && !m_sendTimer.isActive()) {
        m_sendTimer.setInterval(m_limits.tickMs);
        m_sendTimer.start();
    }
}

void StatusSweep::cancel()
{
    // Tells functions further up the stack, which reached this call through a signal, that the
    // entries they were working on are gone.
    ++m_generation;
    m_sendTimer.stop();
    m_expiryTimer.stop();
    m_entries.clear();
    m_index.clear();
    m_retries.clear();
    m_fresh.clear();
    m_waiting.clear();
    m_open = 0;
    if (m_socket) {
        // A late reply to this sweep must not count for the next one.
        m_socket->disconnect(this);
        // Deleted later, not at once: cancel may be called by a receiver while readPending is
        // still reading from this socket.
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_socketError.clear();
    m_readQueued = false;
}

void StatusSweep::sendSome()
{
    const quint64 generation = m_generation;
    QPointer<StatusSweep> self(this);
    const QByteArray request = StatusRequest();
    const bool socketOk = openSocket();
    int sent = 0;
    // At least one request goes out per tick; a burst of 0 would otherwise leave the queues full
    // and the timer running for good.
    while (sent < qMax(1, m_limits.burst) && (!m_retries.empty() || !m_fresh.empty())) {
        // Chosen anew each round, so retries go first and fresh servers fill the rest: 10 retries
        // and a burst of 64 leave room for 54 fresh ones.
        std::deque<int> &queue = m_retries.empty() ? m_fresh : m_retries;
        const int index = queue.front();
        queue.pop_front();
        // A late reply may have ended the server while it waited in the queue for its retry.
        if (m_entries[index].done) continue;
        // Positions count from 0, so a limit of 65536 asks entries 0 to 65535 and fails the rest.
        // These failures do not use up the burst.
        if (!socketOk || index >= m_limits.maxServers) {
            if (!end(index, nullptr, socketOk ? u"too many servers"_s : m_socketError)) return;
            continue;
        }
        Entry &entry = m_entries[index];
        const qint64 written
            = m_socket->writeDatagram(request, entry.endpoint.address(), entry.endpoint.port);
        if (written != request.size()) {
            // A full send buffer empties by itself; anything else is this server's failure.
            if (m_socket->error() == QAbstractSocket::TemporaryError) {
                // Back to the front of the queue it came from, with its attempts unchanged; the
                // next tick tries it again.
                queue.push_front(index);
                break;
            }
            if (!end(index, nullptr, m_socket->errorString())) return;
            continue;
        }
        ++m_sent;
        ++sent;
        ++entry.attempts;
        entry.sentAtMs = m_clock.elapsed();
        // Each try gets the same timeout and the clock only moves forward, so appending keeps
        // m_waiting sorted by deadline. Sent at 100 with a timeout of 1500 means due at 1600.
        m_waiting.emplace_back(entry.sentAtMs + m_limits.status.attemptTimeoutMs, index);
    }
    if (!self || generation != m_generation) return;
    if (m_retries.empty() && m_fresh.empty()) m_sendTimer.stop();
    // A running timer is already set for an earlier deadline and is left alone.
    if (!m_expiryTimer.isActive()) scheduleExpiry();
}

void StatusSweep::scheduleExpiry()
{
    // Servers that answered stay in m_waiting until they reach the front; dropping them here
    // avoids waking up for nothing.
    while (!m_waiting.empty() && m_entries[m_waiting.front().second].done)
        m_waiting.pop_front();
    if (m_waiting.empty()) return;
    // An overdue deadline would give a negative interval; 0 fires on the next pass of the event
    // loop.
    m_expiryTimer.start(int(qMax<qint64>(0, m_waiting.front().first - m_clock.elapsed())));
}

void StatusSweep::expire()
{
    const qint64 now = m_clock.elapsed();
    while (!m_waiting.empty() && m_waiting.front().first <= now) {
        const int index = m_waiting.front().second;
        m_waiting.pop_front();
        Entry &entry = m_entries[index];
        if (entry.done) continue;
        // attempts is counted at sending. With a limit of 2, the first timeout sees 1 and queues a
        // retry; the second sees 2 and gives up.
        if (entry.attempts < m_limits.status.attempts) {
            m_retries.push_back(index);
            continue;
        }
        if (!end(index, nullptr, entry.unreadable ? u"unreadable reply"_s : u"no reply"_s)) return;
    }
    if (!m_retries.empty() && !m_sendTimer.isActive()) {
        m_sendTimer.setInterval(m_limits.tickMs);
        m_sendTimer.start();
    }
    scheduleExpiry();
}

void StatusSweep::readPending()
{
    m_readQueued = false;
    if (!m_socket) return;
    const quint64 generation = m_generation;
    const TurnEnd turn = ReadDatagramTurn(m_socket, [this, generation](const QNetworkDatagram &datagram) {
        const std::optional<ServerEndpoint> from
            = EndpointOf(datagram.senderAddress(), quint16(datagram.senderPort()));
        const auto it = from ? m_index.constFind(*from) : m_index.cend();
        // Only a server asked may answer, and only for itself.
        if (it == m_index.cend()) return true;
        const int index = it.value();
        Entry &entry = m_entries[index];
        // A server still waiting for its first request has nothing to reply to, so its datagram is
        // ignored, as is a second reply from one that has ended.
        if (entry.done || entry.attempts == 0) return true;
        std::optional<ServerStatus> status = ReadStatusReply(datagram.data());
        if (!status) {
            // Does not end the query: a readable reply may still arrive in time. The flag only
            // picks the error text in expire.
            entry.unreadable = true;
            return true;
        }
        status->pingMs = int(m_clock.elapsed() - entry.sentAtMs);
        // end must come first in this chain. When it returns false the sweep may be deleted, and
        // reading m_generation or m_socket would touch freed memory.
        return end(index, &*status, QString()) && generation == m_generation && m_socket;
    });
    // More than one turn's worth: the rest after the window had its turn.
    if (turn == TurnEnd::More && !m_readQueued) {
        m_readQueued = true;
        QTimer::singleShot(0, this, &StatusSweep::readPending);
    }
}

bool StatusSweep::end(int index, const ServerStatus *status, const QString &error)
{
    Entry &entry = m_entries[index];
    // The books are closed before the signal goes out, so a receiver that asks isIdle or adds
    // endpoints sees the new state.
    entry.done = true;
    --m_open;
    // Copied because a receiver may add or cancel, which can move or clear the entries while the
    // signal is still being delivered.
    const ServerEndpoint endpoint = entry.endpoint;
    const quint64 generation = m_generation;
    QPointer<StatusSweep> self(this);
    if (status)
        emit answered(endpoint, *status);
    else
        emit failed(endpoint, error);
    if (!self || generation != m_generation) return false;
    // A receiver that added endpoints has raised m_open again, and then idle is not sent. The
    // timers stop before idle goes out so that an add from its receiver can start them afresh.
    if (m_open == 0) {
        m_sendTimer.stop();
        m_expiryTimer.stop();
        m_waiting.clear();
        emit idle();
        if (!self || generation != m_generation) return false;
    }
    return true;
}
