// Runs the three searches and merges what they find by server.
#include "launcher/serverbrowser/ServerFinder.h"

#include "launcher/serverbrowser/LanDiscovery.h"
#include "launcher/serverbrowser/StatusSweep.h"
#include "launcher/serverstatus/StatusBatch.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

using namespace Qt::StringLiterals;

// Merges the answers of the local network, the masters and the address book into one row per
// server, found by its key in m_lines. Rows are only appended during a search, so a row's index
// stays valid until the next start, and m_pending counts the queries still open for each.
// LanDiscovery reports servers that have answered, while endpoints listed by masters go through
// StatusSweep and book addresses through StatusBatch. Each search that ends calls checkFinished,
// and changed rows gather in m_changed until takeChanged collects them.
ServerFinder::ServerFinder(QObject *parent)
    : QObject(parent)
    , m_lan(new LanDiscovery(this))
    , m_sweep(new StatusSweep(this))
    , m_batch(new StatusBatch(this))
{
    setLimits(m_limits);
    connect(m_lan, &LanDiscovery::serverFound, this, [this](const ServerEndpoint &e, const ServerStatus &s) {
        const QString key = e.toString();
        setOnline(lineFor(key, key, kFromLan), s);
    });
    connect(m_lan, &LanDiscovery::finished, this, [this](const QStringList &errors) {
        m_lanRunning = false;
        m_lanErrors = errors;
        emit changed();
        checkFinished();
    });
    connect(m_sweep, &StatusSweep::answered, this, [this](const ServerEndpoint &e, const ServerStatus &s) {
        const int line = m_lines.value(e.toString(), -1);
        if (line < 0) return;
        setOnline(line, s);
        queryEnded(line, QString());
    });
    connect(m_sweep, &StatusSweep::failed, this, [this](const ServerEndpoint &e, const QString &error) {
        const int line = m_lines.value(e.toString(), -1);
        if (line >= 0) queryEnded(line, error);
    });
    connect(m_sweep, &StatusSweep::idle, this, &ServerFinder::checkFinished);
    connect(m_batch, &StatusBatch::entryFinished, this,
        [this](int index, const QString &, const ServerStatus &s) {
            // The batch counts only the addresses it was given, so its index is mapped to a row: a
            // book of A, A, B sends A and B, and index 1 is B's row.
            const int line = m_bookLines.value(index, -1);
            if (line < 0) return;
            // The answer is stored before the query is closed; the other way round, the row would
            // first turn Offline.
            if (s.online) setOnline(line, s);
            queryEnded(line, s.error);
        });
    connect(m_batch, &StatusBatch::finished, this, [this] {
        m_bookRunning = false;
        checkFinished();
    });
}

ServerFinder::~ServerFinder()
{
    cancel();
}

void ServerFinder::setLimits(const FinderLimits &limits)
{
    // Master limits are not passed on here: each MasterQuery gets them when start creates it, so a
    // change counts from the next search.
    m_limits = limits;
    m_lan->setLimits(limits.sweep);
    m_sweep->setLimits(limits.sweep);
    m_batch->setLimits(limits.sweep.status);
}

void ServerFinder::cancel()
{
    // Makes the callbacks queued by the search being cancelled recognise that they are out of
    // date.
    ++m_generation;
    m_running = false;
    m_lanRunning = false;
    m_bookRunning = false;
    m_lan->cancel();
    m_sweep->cancel();
    m_batch->cancel();
    for (MasterQuery *q : std::as_const(m_masterQueries)) {
        q->disconnect(this);
        // Deleted later because cancel may be reached from within a signal this query is still
        // emitting.
        q->deleteLater();
    }
    m_masterQueries.clear();
}

void ServerFinder::start(const FinderRequest &request)
{
    cancel();
    m_servers.clear();
    m_pending.clear();
    m_lines.clear();
    m_bookLines.clear();
    m_changed.clear();
    m_masters.clear();
    m_lanErrors.clear();
    m_answered = 0;
    m_ended = 0;
    m_running = true;
    const quint64 generation = m_generation;

    // The book first, so that its servers keep the book's order among equals.
    QStringList bookAddresses;
    for (const AddressEntry &e : request.book) {
        QString key = ServerKey(e.Address);
        // An address no query can read still shows, once, as the book holds it.
        if (key.isEmpty()) key = u"book:"_s + e.Address;
        // Read before lineFor, which inserts the key and would make every entry look known.
        const bool known = m_lines.contains(key);
        const int line = lineFor(key, e.Address, kFromBook);
        // Among book entries for one server, the first alias that is not empty wins.
        if (m_servers[line].alias.isEmpty()) m_servers[line].alias = e.Alias;
        if (known) continue;
        ++m_pending[line];
        // Appended together with bookAddresses, so that both lists keep the same positions.
        m_bookLines.append(line);
        bookAddresses.append(e.Address);
    }
    m_bookRunning = !bookAddresses.isEmpty();
    if (m_bookRunning) m_batch->start(bookAddresses);

    m_lanAsked = !request.lanTargets.isEmpty();
    m_lanRunning = m_lanAsked;
    if (m_lanAsked) m_lan->start(request.lanTargets, request.lanPorts);

    for (const QString &address : request.masters) {
        const int index = int(m_masters.size());
        MasterOutcome outcome;
        outcome.address = address;
        m_masters.append(outcome);
        auto *query = new MasterQuery(address, m_limits.master, this);
        m_masterQueries.append(query);
        connect(query, &MasterQuery::listed, this, &ServerFinder::masterListed);
        // Queued, so the query has left its own code before it is deleted.
        connect(
            query, &MasterQuery::finished, this,
            [this, query, index, generation](int count, const QString &error) {
                // A call already queued can arrive after cancel has cleared the list, when index
                // may point at another search's master or at none.
                if (generation != m_generation) return;
                m_masters[index].done = true;
                m_masters[index].listed = count;
                m_masters[index].error = error;
                m_masterQueries.removeOne(query);
                query->deleteLater();
                emit changed();
                checkFinished();
            },
            Qt::QueuedConnection);
        query->start();
    }
    // An empty search ends too, once the caller is back in the event loop.
    QTimer::singleShot(0, this, [this, generation] {
        // A start or cancel in the meantime has moved the generation on, and this check then does
        // nothing.
        if (generation == m_generation) checkFinished();
    });
}

int ServerFinder::lineFor(const QString &key, const QString &address, unsigned source)
{
    auto it = m_lines.constFind(key);
    int line = 0;
    if (it == m_lines.cend()) {
        line = int(m_servers.size());
        FoundServer server;
        server.key = key;
        server.address = address;
        server.addressOrder = AddressOrder(address);
        m_servers.append(server);
        m_pending.append(0);
        m_lines.insert(key, line);
    } else {
        line = it.value();
    }
    // A source that names the server again, such as a second master, signals no change.
    if ((m_servers[line].sources & source) == 0) {
        m_servers[line].sources |= source;
        touch(line);
    }
    return line;
}

void ServerFinder::setOnline(int line, const ServerStatus &status)
{
    FoundServer &server = m_servers[line];
    // The first answer counts; later ones (a retry's, another source's) change nothing.
    if (server.state == FoundServer::State::Online) return;
    // A row that had gone Offline was counted by queryEnded already, so a late answer from the
    // local network raises only m_answered.
    if (server.state == FoundServer::State::Querying) ++m_ended;
    ++m_answered;
    server.state = FoundServer::State::Online;
    server.status = status;
    touch(line);
}

void ServerFinder::queryEnded(int line, const QString &error)
{
    if (m_pending[line] > 0) --m_pending[line];
    FoundServer &server = m_servers[line];
    // Offline needs every query of the row to have ended without an answer; a server already
    // Online keeps its status when a query fails.
    if (server.state != FoundServer::State::Querying || m_pending[line] > 0) return;
    // A server found on the local network has answered already.
    server.state = FoundServer::State::Offline;
    server.status = ServerStatus();
    server.status.error = error.isEmpty() ? u"no reply"_s : error;
    ++m_ended;
    touch(line);
}

void ServerFinder::touch(int line)
{
    m_changed.insert(line);
    emit changed();
}

void ServerFinder::masterListed(const QList<ServerEndpoint> &endpoints)
{
    QList<ServerEndpoint> ask;
    for (const ServerEndpoint &e : endpoints) {
        const QString key = e.toString();
        const bool known = m_lines.contains(key);
        const int line = lineFor(key, key, kFromMaster);
        // A server the book or the local network asks already is asked once.
        if (known) continue;
        // Counted before the sweep is given the endpoint, so that its result finds the query open.
        ++m_pending[line];
        ask.append(e);
    }
    if (!ask.isEmpty()) m_sweep->add(ask);
}

void ServerFinder::checkFinished()
{
    // An idle sweep is not enough while a master is still being read, since its next datagram may
    // add servers. A query leaves m_masterQueries only in its queued finished call, after its last
    // list has reached the sweep.
    if (!m_running || m_lanRunning || m_bookRunning || !m_masterQueries.isEmpty() || !m_sweep->isIdle())
        return;
    // Cleared before the signal, so that further calls report nothing and a receiver may start a
    // new search at once.
    m_running = false;
    emit finished();
}

void ServerFinder::addedToBook(int index, const QString &alias)
{
    // Only marks the row as the book's and fills in a missing alias; no new query is sent.
    if (index < 0 || index >= m_servers.size()) return;
    FoundServer &server = m_servers[index];
    if (server.alias.isEmpty()) server.alias = alias;
    server.sources |= kFromBook;
    touch(index);
}

QList<int> ServerFinder::takeChanged()
{
    // The set has no order and holds a row once however often it changed; the caller gets
    // ascending indexes, and the next call starts afresh.
    QList<int> lines(m_changed.cbegin(), m_changed.cend());
    m_changed.clear();
    std::sort(lines.begin(), lines.end());
    return lines;
}
