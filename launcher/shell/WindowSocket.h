// One main window per user session: a second start hands its switches to the window
// that is open, over a local socket in a folder only this user can reach, and ends.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <memory>

// Whether a start with these switches (the launcher's command-line text) goes to a
// window that is open. "/clean" and "/path:" starts stay on their own: one removes the
// settings before anything loads, the other names a game folder of its own.
bool HandsOverToOpenWindow(const QString &commandLine);
// Whether a start with these switches becomes the window others hand theirs to: every
// start that shows its window. A hidden "/go:now" run stays independent, as it was.
bool TakesTheWindowSocket(const QString &commandLine);

class WindowSocket : public QObject {
    Q_OBJECT
public:
    WindowSocket();
    ~WindowSocket() override;

    // The session's socket: $XDG_RUNTIME_DIR/Tarvex/window-<key> (without XDG_RUNTIME_DIR,
    // a tarvex-<uid> folder in the temporary folder), the key naming the display and the
    // settings folder, so that only starts that would save the same settings meet.
    // Empty when the folder is not this user's alone (owned by another, open to others).
    static QString socketPath();
    // Hands the switches to the window listening at path; true once it took them.
    static bool handOver(const QString &path, const QString &commandLine, int timeoutMs = 10000);
    // Listens at path for other starts. A socket left by a window that crashed is taken
    // over; one that a live window answers at is not (false).
    bool listen(const QString &path);
    QString path() const { return server_.fullServerName(); }
    // No more starts are taken (the socket file goes).
    void close() { server_.close(); }

signals:
    // Another start's switches, as its command-line text.
    void switchesReceived(const QString &commandLine);

private:
    void takeConnection();
    QLocalServer server_;
};

// What main() does before the window is built: a start that hands over does so, under
// a lock so that two starts at once do not both become the window. *handedOver tells
// the caller to end; otherwise the socket this start listens at, or none.
std::unique_ptr<WindowSocket> JoinTheSession(const QString &commandLine, bool *handedOver);
