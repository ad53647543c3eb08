// The start-up map list read away from the window: a large installation takes
// longer to list than the window takes to show, so the window comes up at once
// and the list follows without freezing it.
#include "launcher/discovery/MapListLoader.h"

#include "launcher/core/Options.h"
#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/ListFill.h"
#include "launcher/discovery/MapList.h"
#include "launcher/discovery/MapListModel.h"
#include "platform/Paths.h"
#include "shared/BusyPointer.h"
#include "shared/DebugLog.h"

#include <QDir>

using namespace Qt::StringLiterals;

struct MapListLoader::Job {
    QList<MapSource> sources;
    std::atomic<bool> stop { false };
    MapNames maps;
};

MapListLoader::MapListLoader(MapListModel *maps, std::function<void(bool busy)> showBusy, QObject *parent)
    : QObject(parent)
    , maps_(maps)
    , showBusy_(std::move(showBusy))
{
}

MapListLoader::~MapListLoader()
{
    cancel();
    join();
}

void MapListLoader::start(const QString &gameDir, bool scanArchives, const DebugLog &log)
{
    cancel();
    join();
    auto job = std::make_shared<Job>();
    job->sources = MapSourcesFor(gameDir, scanArchives);
    job_ = job;
    // The busy pointer that still takes clicks: the box is usable while its list is read.
    if (showBusy_) showBusy_(true);
    reading_ = true;
    worker_ = std::thread([this, job, log] {
        job->maps = ReadMapNames(job->sources, log, [&job] { return job->stop.load(); });
        // The map box's tooltip looks its map up in these folders: their names are
        // kept now, so that a name typed in another case costs the window nothing.
        for (const MapSource &source : job->sources) {
            if (job->stop) break;
            if (!source.archive) platform::rememberFolder(source.path);
        }
        reading_ = false;
        // Delivered on this object's thread; dropped with the object.
        QMetaObject::invokeMethod(
            this, [this, job] { arrive(job); }, Qt::QueuedConnection);
    });
}

void MapListLoader::join()
{
    if (worker_.joinable()) worker_.join();
}

void MapListLoader::arrive(const std::shared_ptr<Job> &job)
{
    // A reading that was finished early, cancelled or replaced has nothing to say.
    if (job != job_) return;
    finish();
}

void MapListLoader::finish()
{
    if (!job_) return;
    if (reading_) {
        // A large list may still take a moment.
        const BusyPointer busy;
        join();
    }
    join();
    const std::shared_ptr<Job> job = std::move(job_);
    // Handed on, not copied: the list is held once, by the box.
    put(std::move(job->maps));
    emit arrived();
}

void MapListLoader::cancel()
{
    if (!job_) return;
    // Not waited for: the worker stops at its next file and is joined before
    // the next reading or with this object.
    job_->stop = true;
    job_.reset();
    if (showBusy_) showBusy_(false);
}

void MapListLoader::put(MapNames maps)
{
    if (showBusy_) showBusy_(false);
    // What the user typed while the list was read stays as it is (the box keeps it).
    if (maps_) FillMapList(*maps_, std::move(maps));
}

void StartAllMaps(MapListLoader &loader, const QString &gameDir, const Options &options, const DebugLog &log)
{
    log.write(u"Listing maps..."_s);
    loader.start(gameDir, options.AddIDMaps != 0, log);
}
