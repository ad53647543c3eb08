// Broadcasts the status request and collects the replies.
#include "launcher/serverbrowser/LanDiscovery.h"

#include "launcher/serverstatus/DatagramTurn.h"
#include "launcher/serverstatus/StatusReply.h"

#include <QPointer>
#include <QUdpSocket>
#include <QVariant>

using namespace Qt::StringLiterals;

LanDiscovery::LanDiscovery(QObject *parent)
    : QObject(parent)
{
    // This timer repeats: each tick sends one burst until sendSome stops it.
    connect(&m_sendTimer, &QTimer::timeout, this, &LanDiscovery::sendSome);
    // Single shot, because nextAttempt starts it anew for each try.
    m_attemptTimer.setSingleShot(true);
    // A coarse timer may fire 5 % early and cut the last try short.
    m_attemptTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_attemptTimer, &QTimer::timeout, this, &LanDiscovery::nextAttempt);
}

LanDiscovery::~LanDiscovery() = default;

// Runs a fixed number of tries. In each one, sendSome works through every pair of network and port
// while readPending takes replies; nextAttempt calls finish() when the tries are used up.
void LanDiscovery::start(const QList<BroadcastTarget> &targets, const PortRange &ports)
{
    cancel();
    m_targets = targets;
    m_ports = ports;
    m_running = true;
    m_clock.start();
    // One send time per port, indexed by the port's distance from the first port of the range.
    m_sentAtMs = QList<qint64>(ports.count(), 0);
    m_socket = new QUdpSocket(this);
    // Port 0 lets the system choose a free port, to which the servers then reply.
    if (!m_socket->bind(QHostAddress(QHostAddress::AnyIPv4), 0)) {
        m_errors.append(m_socket->errorString());
        m_attemptsMade = qMax(1, m_limits.status.attempts);
        // The failure is reported from the event loop, so finished is not emitted while the caller
        // is still inside start(). The generation test drops the report if cancel() or another
        // start() came in between.
        QTimer::singleShot(0, this, [this, generation = m_generation] {
            if (generation == m_generation) finish();
        });
        return;
    }
    // 1 << 20 is 1048576 bytes: many servers may answer a broadcast at once, and datagrams that
    // find the buffer full are lost.
    m_socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(1 << 20));
    connect(m_socket, &QUdpSocket::readyRead, this, &LanDiscovery::readPending);
    nextAttempt();
}

// Ends a search without emitting finished and clears its results. start() calls it first, so each
// search begins from this state.
void LanDiscovery::cancel()
{
    // Callbacks remember the number they began with; the change tells them that their search is
    // over.
    ++m_generation;
    m_running = false;
    m_sendTimer.stop();
    m_attemptTimer.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        // Deleted later, not at once, because cancel() may be called from a serverFound handler
        // while readPending is still reading from this socket.
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_found.clear();
    m_errors.clear();
    m_nextSend = 0;
    m_attemptsMade = 0;
    m_readQueued = false;
}

void LanDiscovery::nextAttempt()
{
    if (!m_running) return;
    // At least one try is made, even with a limit of 0. With a limit of 2, the third call ends the
    // search.
    if (m_attemptsMade >= qMax(1, m_limits.status.attempts)) {
        finish();
        return;
    }
    ++m_attemptsMade;
    m_nextSend = 0;
    m_sendTimer.setInterval(m_limits.tickMs);
    m_sendTimer.start();
    // The time of a try runs from its start, so the sending is part of it.
    m_attemptTimer.start(m_limits.status.attemptTimeoutMs);
}

// Sends at most one burst per tick, to spread the load; m_nextSend remembers where the next tick
// goes on. With no targets the total is 0, and the timer stops at once.
void LanDiscovery::sendSome()
{
    const QByteArray request = StatusRequest();
    const qsizetype total = m_targets.size() * m_ports.count();
    int sent = 0;
    while (m_nextSend < total && sent < qMax(1, m_limits.burst)) {
        // The running number goes through all ports of one network before the next: with 3 ports,
        // number 4 is target 1 and port index 1.
        const BroadcastTarget &target = m_targets.at(m_nextSend / m_ports.count());
        const int portIndex = int(m_nextSend % m_ports.count());
        const quint16 port = quint16(m_ports.first + portIndex);
        if (m_socket->writeDatagram(request, target.broadcast, port) != request.size()) {
            // The number is not advanced here, so the next tick tries the same datagram again.
            // Other errors are noted once each and passed over.
            if (m_socket->error() == QAbstractSocket::TemporaryError) break;
            const QString error = target.broadcast.toString() + u": "_s + m_socket->errorString();
            if (!m_errors.contains(error)) m_errors.append(error);
        } else {
            m_sentAtMs[portIndex] = m_clock.elapsed();
        }
        ++m_nextSend;
        ++sent;
    }
    if (m_nextSend >= total) m_sendTimer.stop();
}

void LanDiscovery::readPending()
{
    m_readQueued = false;
    if (!m_socket) return;
    // A serverFound handler may cancel, restart or even delete this object, so both the generation
    // and the pointer are kept for a test after the signal.
    const quint64 generation = m_generation;
    QPointer<LanDiscovery> self(this);
    const TurnEnd turn = ReadDatagramTurn(m_socket, [&](const QNetworkDatagram &datagram) {
        const quint16 port = quint16(datagram.senderPort());
        const std::optional<ServerEndpoint> from = EndpointOf(datagram.senderAddress(), port);
        // The port test also guards the index into m_sentAtMs below. Known servers are skipped,
        // since every try can bring another reply from them.
        if (!from || !m_ports.contains(port) || m_found.contains(*from) || m_found.size() >= kMaxLanServers)
            return true;
        bool asked = false;
        for (const BroadcastTarget &t : m_targets)
            asked = asked || t.covers(datagram.senderAddress());
        // Only the networks and ports asked may answer.
        if (!asked) return true;
        std::optional<ServerStatus> status = ReadStatusReply(datagram.data());
        if (!status) return true;
        // Counted from the latest request sent to this port.
        status->pingMs = int(m_clock.elapsed() - m_sentAtMs.at(port - m_ports.first));
        // Entered before the signal, because after it the members may belong to a new search or be
        // gone.
        m_found.insert(*from);
        emit serverFound(*from, *status);
        return self && generation == m_generation;
    });
    // The rest is read in a later turn of the event loop, so a flood of datagrams does not hold up
    // the window; the flag keeps a single such turn waiting.
    if (turn == TurnEnd::More && !m_readQueued) {
        m_readQueued = true;
        QTimer::singleShot(0, this, &LanDiscovery::readPending);
    }
}

void LanDiscovery::finish()
{
    if (!m_running) return;
    m_sendTimer.stop();
    m_attemptTimer.stop();
    const quint64 generation = m_generation;
    QPointer<LanDiscovery> self(this);
    // Whatever came before the time was up still counts.
    if (m_socket) readPending();
    // A handler called during that last read may have deleted the object or begun another search,
    // which must not be ended here.
    if (!self || generation != m_generation) return;
    m_running = false;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    // The errors are passed on even when servers were found, as one network may fail while another
    // answers.
    emit finished(m_errors);
}
