// One main window per user session, over a local socket.
#include "launcher/shell/WindowSocket.h"

#include "shared/AppInfo.h"
#include "shared/TextFunctions.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// A message is its UTF-8 length as four bytes, big-endian, then the text; the answer one byte.
constexpr qint32 kLongestLine = 1 << 20;
constexpr char kTaken = '1';
constexpr int kConnectMs = 2000;

#ifdef Q_OS_UNIX
// Only this user may reach the socket: the folder is ours alone (not a link, no one
// else may enter or change it).
bool ownFolder(const QString &path, bool mayBeShared)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    const mode_t others = mayBeShared ? (S_IWGRP | S_IWOTH) : (S_IRWXG | S_IRWXO);
    return (st.st_mode & others) == 0;
}

bool makeOwnFolder(const QString &path)
{
    ::mkdir(QFile::encodeName(path).constData(), 0700);
    return ownFolder(path, false);
}

// The peer of a connected local socket runs as this user.
bool peerIsThisUser(qintptr descriptor)
{
#ifdef SO_PEERCRED
    struct ucred cred { };
    socklen_t size = sizeof cred;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0) return false;
    return cred.uid == ::geteuid();
#else
    (void)descriptor;
    return true;
#endif
}
#else
// Windows: a named pipe of this user's session, which Qt opens to this user alone.
bool peerIsThisUser(qintptr)
{
    return true;
}
#endif

QByteArray message(const QString &commandLine)
{
    const QByteArray text = commandLine.toUtf8();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(text.size());
    bytes.append(text);
    return bytes;
}

} // namespace

bool HandsOverToOpenWindow(const QString &commandLine)
{
    const QString lower = commandLine.toLower();
    return !Like(lower, u"*/clean*"_s) && !Like(lower, u"*/path:*"_s);
}

bool TakesTheWindowSocket(const QString &commandLine)
{
    return HandsOverToOpenWindow(commandLine) && !Like(commandLine.toLower(), u"*/go:*now*"_s);
}

WindowSocket::WindowSocket()
{
    // The folder keeps others out; Qt's access options would replace a live window's socket.
    connect(&server_, &QLocalServer::newConnection, this, &WindowSocket::takeConnection);
}

WindowSocket::~WindowSocket() = default;

QString WindowSocket::socketPath()
{
    const QByteArray session = qgetenv("WAYLAND_DISPLAY") + '\n' + qgetenv("DISPLAY") + '\n'
        + QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    const QString key
        = QString::fromLatin1(QCryptographicHash::hash(session, QCryptographicHash::Sha256).toHex().left(16));
#ifdef Q_OS_UNIX
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString folder;
    if (runtime.isEmpty()) {
        // The temporary folder is everyone's: the folder in it must be ours alone.
        folder = QDir::tempPath() + u"/tarvex-"_s + QString::number(::geteuid());
    } else {
        if (!ownFolder(runtime, true)) return QString();
        folder = runtime + u"/"_s + app::kTitle;
    }
    if (!makeOwnFolder(folder)) return QString();
    return folder + u"/window-"_s + key;
#else
    return app::kTitle + u"-window-"_s + key;
#endif
}

bool WindowSocket::handOver(const QString &path, const QString &commandLine, int timeoutMs)
{
    if (path.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kConnectMs)) return false;
    // A socket of another user's window is not ours to talk to.
    if (!peerIsThisUser(socket.socketDescriptor())) return false;
    socket.write(message(commandLine));
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs)) return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

bool WindowSocket::listen(const QString &path)
{
    if (path.isEmpty()) return false;
    // A window answers there: it stays the session's window.
    {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(kConnectMs)) return false;
    }
    // Left by a window that ended without closing it (killed, crashed).
    QLocalServer::removeServer(path);
    return server_.listen(path);
}

void WindowSocket::takeConnection()
{
    while (QLocalSocket *socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto read = [this, socket] {
            if (socket->bytesAvailable() < 4) return;
            qint32 size = 0;
            {
                QDataStream in(socket->peek(4));
                in >> size;
            }
            if (size < 0 || size > kLongestLine) {
                socket->abort();
                return;
            }
            if (socket->bytesAvailable() < 4 + size) return;
            socket->read(4);
            const QString line = QString::fromUtf8(socket->read(size));
            socket->putChar(kTaken);
            socket->flush();
            socket->disconnectFromServer();
            emit switchesReceived(line);
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        read();
    }
}

std::unique_ptr<WindowSocket> JoinTheSession(const QString &commandLine, bool *handedOver)
{
    *handedOver = false;
    const bool handsOver = HandsOverToOpenWindow(commandLine);
    const bool takes = TakesTheWindowSocket(commandLine);
    if (!handsOver && !takes) return nullptr;
    const QString path = WindowSocket::socketPath();
    if (path.isEmpty()) return nullptr;
    // Two starts at once: the second waits until the first listens, then hands over to it.
    // Beside the socket; a Windows pipe name has no folder, so its lock goes to the temporary one.
    QLockFile lock((QDir::isAbsolutePath(path) ? path : QDir::tempPath() + u"/"_s + path) + u".lock"_s);
    lock.setStaleLockTime(0);
    if (!lock.tryLock(5000)) return nullptr;
    if (handsOver && WindowSocket::handOver(path, commandLine)) {
        *handedOver = true;
        return nullptr;
    }
    if (!takes) return nullptr;
    auto socket = std::make_unique<WindowSocket>();
    if (!socket->listen(path)) return nullptr;
    return socket;
}
