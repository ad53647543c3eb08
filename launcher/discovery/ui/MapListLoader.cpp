// The start-up map list read away from the window: a large installation takes
// longer to list than the window takes to show, so the window comes up at once
// and the list follows without freezing it.
#include "launcher/discovery/ui/MapListLoader.h"

#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/MapList.h"
#include "launcher/discovery/ui/ComboFill.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>

using namespace Qt::StringLiterals;

namespace {

QString absolute(const QString &resolved)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(resolved));
}

// As LooseMaps finds a folder's "maps": every component a plain folder name.
void addLooseFolder(QList<MapSource> &sources, const QString &gameDir)
{
    const QStringList parts
        = QString(TrimSpaces(gameDir) + u"\\maps"_s).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (!IsPlainFolderName(part)) return;
    }
    sources.append({ absolute(platform::resolvePath(parts.join(QLatin1Char('\\')))), false });
}

// As PakMaps finds "pak0.sin" to "pak9.sin".
void addArchives(QList<MapSource> &sources, const QString &gameDir)
{
    for (int n = 0; n <= 9; ++n) {
        const QString path = GamePath(gameDir, u"pak"_s + QString::number(n) + u".sin"_s);
        if (!path.isEmpty()) sources.append({ absolute(path), true });
    }
}

void addFolder(QList<MapSource> &sources, const QString &dir, bool scanArchives)
{
    addLooseFolder(sources, dir);
    if (scanArchives) addArchives(sources, dir);
}

} // namespace

QList<MapSource> MapSourcesFor(const QString &gameDir, bool scanArchives)
{
    QList<MapSource> sources;
    addFolder(sources, gameDir, scanArchives);
    if (!IsBaseDir(gameDir)) addFolder(sources, u"base"_s, scanArchives);
    return sources;
}

QStringList ReadMapSources(const QList<MapSource> &sources, const std::function<bool()> &stop)
{
    QStringList maps;
    for (const MapSource &source : sources) {
        if (stop && stop()) return {};
        maps.append(source.archive
                ? ArchiveMaps(source.path)
                : LooseMapNames(VisibleNames(ListFolder(source.path, u"*.bsp"_s, true, false, false))));
    }
    if (stop && stop()) return {};
    SortIgnoringCase(maps);
    return maps;
}

struct MapListLoader::Job {
    QList<MapSource> sources;
    std::atomic<bool> stop { false };
    QStringList maps;
};

MapListLoader::MapListLoader(QComboBox *mapBox, QObject *parent)
    : QObject(parent)
    , box_(mapBox)
{
}

MapListLoader::~MapListLoader()
{
    cancel();
    join();
}

void MapListLoader::start(const QString &gameDir, bool scanArchives)
{
    cancel();
    join();
    auto job = std::make_shared<Job>();
    job->sources = MapSourcesFor(gameDir, scanArchives);
    job_ = job;
    // The busy pointer that still takes clicks: the box is usable while its list is read.
    if (box_) box_->setCursor(Qt::BusyCursor);
    reading_ = true;
    worker_ = std::thread([this, job] {
        job->maps = ReadMapSources(job->sources, [&job] { return job->stop.load(); });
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
        QApplication::setOverrideCursor(Qt::WaitCursor);
        join();
        QApplication::restoreOverrideCursor();
    }
    join();
    const std::shared_ptr<Job> job = std::move(job_);
    put(job->maps);
    emit arrived();
}

void MapListLoader::cancel()
{
    if (!job_) return;
    // Not waited for: the worker stops at its next file and is joined before
    // the next reading or with this object.
    job_->stop = true;
    job_.reset();
    if (box_) box_->unsetCursor();
}

void MapListLoader::put(const QStringList &maps)
{
    if (!box_) return;
    box_->unsetCursor();
    // What the user typed while the list was read stays as it is.
    FillSortedCombo(box_, maps, box_->currentText());
}
