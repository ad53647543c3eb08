// The debug log.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// A moment as the debug log's start and closing lines show it: the regional
// short date and long time of locale (the system's by default), e.g.
// "2/1/24 10:05:03 PM" in the United States, "01.02.24 22:05:03" in Germany.
QString LogDateTime(const QDateTime &moment, const QLocale &locale);
QString LogDateTime(const QDateTime &moment = QDateTime::currentDateTime());
// Where the debug log lives ($XDG_STATE_HOME/Tarvex/Tarvex.log on Linux).
QString DebugLogPath();

// The debug log of one run: written with "/debug" only, else every line is
// dropped. A value: copies write to the same file. The add-in never has one on.
class DebugLog {
public:
    DebugLog() = default;
    explicit DebugLog(bool on)
        : on_(on)
    {
    }
    static DebugLog On() { return DebugLog(true); }

    bool on() const { return on_; }
    // DebugLogPath() at the time of each write.
    QString path() const { return DebugLogPath(); }
    // Appends text + CR LF when on; a line that cannot be written is dropped.
    void write(const QString &text) const;
    // The first line of a debugged run: "Entering debug mode - Tarvex 1.2.3 - " and the moment.
    void opening(const QDateTime &moment = QDateTime::currentDateTime()) const;
    // The last lines of a run that closes: "Closing Tarvex - " and the moment, then
    // a line of "=" as long.
    void closing(const QDateTime &moment = QDateTime::currentDateTime()) const;

private:
    bool on_ = false;
};
