// The start-up map list read away from the window: a large installation takes
// longer to list than the window takes to show, so the window comes up at once
// and the list follows without freezing it.
#pragma once

#include "launcher/discovery/MapList.h"
#include "launcher/discovery/MapNames.h"
#include "shared/DebugLog.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class MapListModel;
struct Options;

// Reads one map list on a worker thread and puts it into the map list on the
// list's thread. No more than one reading at a time; a newer one, a refresh made
// meanwhile (cancel) or the list's own end drops an older one.
class MapListLoader : public QObject {
    Q_OBJECT
public:
    // showBusy(true) while a reading is under way, showBusy(false) once its list
    // is in or it was dropped: the box that shows maps takes the busy pointer.
    MapListLoader(MapListModel *maps, std::function<void(bool busy)> showBusy, QObject *parent = nullptr);
    ~MapListLoader() override;
    MapListLoader(const MapListLoader &) = delete;
    MapListLoader &operator=(const MapListLoader &) = delete;

    // Starts reading the list of gameDir and "base"; the box stays usable and
    // shows the busy pointer until the list is in.
    void start(const QString &gameDir, bool scanArchives, const DebugLog &log);
    bool pending() const { return job_ != nullptr; }
    // The worker is still at its files (also one whose list was dropped).
    bool reading() const { return reading_; }
    // Waits for the reading in progress and puts its list into the box now, for
    // whoever needs the list before it would arrive.
    void finish();
    // Drops the reading in progress at once; it stops at its next file.
    void cancel();

signals:
    // The list is in.
    void arrived();

private:
    struct Job;
    void arrive(const std::shared_ptr<Job> &job);
    void join();
    void put(MapNames maps);

    QPointer<MapListModel> maps_;
    std::function<void(bool busy)> showBusy_;
    std::shared_ptr<Job> job_;
    std::thread worker_;
    std::atomic<bool> reading_ { false };
};

// UpdateAllMaps for start-up: the same list and log line, read by loader while
// the window comes up; the box keeps its text and stays usable meanwhile.
void StartAllMaps(MapListLoader &loader, const QString &gameDir, const Options &options, const DebugLog &log);
