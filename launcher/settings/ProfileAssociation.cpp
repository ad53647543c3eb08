// The profile files' registration with the desktop shell.
#include "launcher/settings/ProfileAssociation.h"

#include "launcher/settings/CAssociate.h"
#include "platform/FileTypeRegistration.h"
#include "shared/AppInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// The reverse of the Windows splitting rules, so any path reads back whole.
QString quotedProgram(const QString &path)
{
    QString out = u"\""_s;
    // Backslashes are held back until the next character shows whether they stand before a quote,
    // where they need doubling, or are plain text.
    qsizetype backslashes = 0;
    for (const QChar c : path) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"') {
            // Each held backslash is doubled and one more escapes the quote: one backslash before
            // a quote comes out as three and the quote.
            out += QString(backslashes * 2 + 1, u'\\') + u'"';
        } else {
            out += QString(backslashes, u'\\') + c;
        }
        backslashes = 0;
    }
    return out + QString(backslashes * 2, u'\\') + u'"';
}

} // namespace

// The switches are appended as they are, so a non-empty text must bring its own leading space, as
// " /end" does.
QString ProfileVerbCommand(const QString &executable, const QString &switches)
{
    return quotedProgram(QDir::toNativeSeparators(executable)) + u" /use:\"%1\""_s + switches;
}

// One CAssociate serves all three verbs: title, class, extension and icon are set once, and only
// the command and menu name change before each Associate(). The writer is published a single time,
// after the last verb.
void RegisterProfileAssociation(platform::FileTypeRegistration &writer, const QString &executable)
{
    CAssociate associate(writer);
    associate.Title = app::kTitle + u" Profile"_s;
    associate.Class = app::kTitle + u" Profile ("_s + u".tvp"_s + u")"_s;
    associate.Extension = u".tvp"_s;
    associate.AppCommand = ProfileVerbCommand(executable);
#ifdef Q_OS_WIN
    // The part after the comma is the icon's index within the executable.
    associate.DefaultIcon = QDir::toNativeSeparators(executable) + u",1"_s;
#else
    associate.DefaultIcon = kProfileIconName;
#endif
    try {
        associate.MenuItem = u"open"_s;
        associate.Associate();
        associate.AppCommand = ProfileVerbCommand(executable, u" /go:now /end /nomap /dontsave"_s);
        associate.MenuItem = u"Start"_s;
        associate.Associate();
        associate.AppCommand = ProfileVerbCommand(executable, u" /go:now /end /nomap /dontsave /map:?"_s);
        associate.MenuItem = u"Start on map..."_s;
        associate.Associate();
    } catch (const AssociateError &) {
        // Cannot happen with the properties set above; start-up goes on regardless.
    }
    // Outside the try block, so it also runs after an AssociateError.
    writer.publish();
}

void RegisterProfileAssociation()
{
    const auto writer
        = platform::systemFileTypes(kProfileMimeType, kProfileFileStem, app::kTitle, ProfileIconSvg());
    RegisterProfileAssociation(*writer, QCoreApplication::applicationFilePath());
}

BackgroundProfileAssociation::BackgroundProfileAssociation()
{
    // The path is read here: Qt caches it without a lock.
    const auto work = [executable = QCoreApplication::applicationFilePath()] {
        // The writer is created inside the work, so it lives and dies on the thread that uses it.
        const auto writer
            = platform::systemFileTypes(kProfileMimeType, kProfileFileStem, app::kTitle, ProfileIconSvg());
        RegisterProfileAssociation(*writer, executable);
    };
    // The thread does not run until start(); thread_ owns it and the work holds its own copy of
    // the path.
    thread_.reset(QThread::create(work));
    thread_->start();
    // No thread to be had: registered here and now, as before.
    if (!thread_->isRunning() && !thread_->isFinished()) work();
}

// Waiting comes first because destroying a QThread that is still running aborts the program.
BackgroundProfileAssociation::~BackgroundProfileAssociation()
{
    wait();
}

void BackgroundProfileAssociation::wait()
{
    // Returns at once when the thread has finished or never started, so calling it again before
    // destruction does no harm.
    thread_->wait();
}

// A page with a folded corner and a white T on a dark red square. The letter is drawn as a path,
// so the icon looks the same whatever fonts are installed.
QString ProfileIconSvg()
{
    return u"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n"
           u"  <path d=\"M14 4h26l12 12v44H14z\" fill=\"#f4f4f0\" stroke=\"#555\" stroke-width=\"2\""
           u" stroke-linejoin=\"round\"/>\n"
           u"  <path d=\"M40 4v12h12\" fill=\"#dcdcd4\" stroke=\"#555\" stroke-width=\"2\""
           u" stroke-linejoin=\"round\"/>\n"
           u"  <rect x=\"20\" y=\"24\" width=\"26\" height=\"26\" rx=\"3\" fill=\"#8b1a1a\"/>\n"
           u"  <path d=\"M25 30h16v5h-5.5v11h-5V35H25z\" fill=\"#fff\"/>\n"
           u"</svg>\n"_s;
}
