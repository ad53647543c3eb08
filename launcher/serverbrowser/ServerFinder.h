// One search for servers: the local network, the masters' lists and the address
// book at once, merged into one list of servers with their live status.
#pragma once

#include "launcher/addressbook/AddressBook.h"
#include "launcher/serverbrowser/FinderSettings.h"
#include "launcher/serverbrowser/FoundServer.h"
#include "launcher/serverbrowser/LanTargets.h"
#include "launcher/serverbrowser/MasterQuery.h"
#include "launcher/serverbrowser/SweepLimits.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

class LanDiscovery;
class StatusBatch;
class StatusSweep;

struct FinderRequest {
    // No local network search when there are no targets.
    QList<BroadcastTarget> lanTargets;
    PortRange lanPorts;
    QStringList masters;
    QList<AddressEntry> book;
};

struct FinderLimits {
    SweepLimits sweep;
    MasterLimits master;
};

struct MasterOutcome {
    QString address;
    bool done = false;
    int listed = 0;
    // Empty when the master answered.
    QString error;
};

class ServerFinder : public QObject {
    Q_OBJECT
public:
    explicit ServerFinder(QObject *parent = nullptr);
    ~ServerFinder() override;

    void setLimits(const FinderLimits &limits);
    const FinderLimits &limits() const { return m_limits; }

    // A search still running is cancelled and its list emptied first. Nothing
    // is reported before control is back in the event loop.
    void start(const FinderRequest &request);
    // No more reports; the list stays as it is.
    void cancel();
    bool isRunning() const { return m_running; }

    const QList<FoundServer> &servers() const { return m_servers; }
    // The lines whose server answered, and those whose queries all ended.
    int answered() const { return m_answered; }
    int ended() const { return m_ended; }
    const QList<MasterOutcome> &masters() const { return m_masters; }
    bool lanSearched() const { return m_lanAsked; }
    // Why a broadcast could not go out.
    const QStringList &lanErrors() const { return m_lanErrors; }

    // The book now holds this line's server (added from the finder's window).
    void addedToBook(int index, const QString &alias);
    // The lines changed or added since the last call, in ascending order.
    QList<int> takeChanged();

signals:
    // Lines were added or changed, or a source ended; coalesce in the view.
    void changed();
    void finished();

private:
    int lineFor(const QString &key, const QString &address, unsigned source);
    void setOnline(int line, const ServerStatus &status);
    void queryEnded(int line, const QString &error);
    void touch(int line);
    void masterListed(const QList<ServerEndpoint> &endpoints);
    void checkFinished();

    FinderLimits m_limits;
    LanDiscovery *m_lan = nullptr;
    StatusSweep *m_sweep = nullptr;
    StatusBatch *m_batch = nullptr;
    QList<MasterQuery *> m_masterQueries;

    QList<FoundServer> m_servers;
    // Queries still out for each line.
    QList<int> m_pending;
    QHash<QString, int> m_lines;
    // The line of each address the book batch asks for.
    QList<int> m_bookLines;
    QSet<int> m_changed;
    QList<MasterOutcome> m_masters;
    QStringList m_lanErrors;
    int m_answered = 0;
    int m_ended = 0;
    quint64 m_generation = 0;
    bool m_running = false;
    bool m_lanAsked = false;
    bool m_lanRunning = false;
    bool m_bookRunning = false;
};
