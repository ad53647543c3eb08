// Runs one status query in an event loop of its own and prints the report.
#include "launcher/serverstatus/StatusQueryCommand.h"

#include "launcher/serverstatus/ServerStatus.h"
#include "launcher/serverstatus/StatusBatch.h"
#include "shared/AppInfo.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Turns the "--query" switch into a blocking call: it finds the address, runs a StatusBatch of one
// entry in a local event loop and maps the outcome to an exit code. The entry's status is copied
// into a local variable that is read once the loop has ended. Text is written in the local 8-bit
// encoding and flushed at once.
void print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

std::optional<int> RunStatusQueryCommand(const QStringList &args)
{
    std::optional<QString> address;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"--query"_s) {
            // A switch at the end of the list gives an empty address rather than none, so it ends
            // in code 2 below instead of passing for an absent switch.
            address = i + 1 < args.size() ? args.at(i + 1) : QString();
            break;
        }
        if (args.at(i).startsWith(u"--query="_s)) {
            // "--query=" is 8 characters long, so "--query=host:1" leaves "host:1".
            address = args.at(i).mid(8);
            break;
        }
    }
    if (!address) return std::nullopt;
    if (address->trimmed().isEmpty()) {
        print(stderr, app::kTitle + u": --query needs an address: --query host[:port]\n"_s);
        return 2;
    }

    // Called before main() builds its application object.
    static int argc = 1;
    static char name[] = "Tarvex";
    // Static because QCoreApplication keeps referring to argc and argv for as long as it exists.
    static char *argv[] = { name, nullptr };
    std::unique_ptr<QCoreApplication> ownApp;
    if (!QCoreApplication::instance()) ownApp = std::make_unique<QCoreApplication>(argc, argv);

    ServerStatus result;
    QEventLoop loop;
    StatusBatch batch;
    QObject::connect(&batch, &StatusBatch::entryFinished, &loop,
        [&result](int, const QString &, const ServerStatus &status) { result = status; });
    QObject::connect(&batch, &StatusBatch::finished, &loop, &QEventLoop::quit);
    // Starting before exec() loses nothing: the batch reports only from the event loop, whereas a
    // quit() before exec() would have no effect.
    batch.start({ *address });
    // The batch ends itself on its limits; this only keeps a fault from hanging a script.
    const StatusLimits &limits = batch.limits();
    // The longest lookup plus all attempts, with two seconds to spare so that the batch normally
    // ends first.
    QTimer::singleShot(
        limits.resolveTimeoutMs + limits.attempts * limits.attemptTimeoutMs + 2000, &loop, &QEventLoop::quit);
    loop.exec();

    print(stdout, StatusReport(address->trimmed(), result));
    if (!result.online)
        print(stderr,
            app::kTitle + u": "_s + address->trimmed() + u": "_s
                + (result.error.isEmpty() ? u"no reply"_s : result.error) + u'\n');
    return result.online ? 0 : 1;
}
