// libFuzzer target: a settings file typed by hand, through the line check and
// the store's reader (a private copy parsed by QSettings). What the check makes
// of it is sound, and Qt agrees: every plain key of the file is read, a line
// that ran on reads as the text it holds.
#include "FuzzSupport.h"
#include "platform/IniLines.h"
#include "platform/SettingsStore.h"

#include <QHash>
#include <QPair>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmed(const QByteArray &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text.at(from)))
        ++from;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

// Letters, digits and "_": a name Qt takes as it stands.
bool plainName(const QByteArray &name)
{
    if (name.isEmpty() || name.compare("general", Qt::CaseInsensitive) == 0) return false;
    for (const char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

bool printable(const QByteArray &text)
{
    for (const char c : text) {
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

// The line ends alone, in order.
QByteArray lineEnds(const QByteArray &bytes)
{
    QByteArray ends;
    for (const char c : bytes) {
        if (c == '\r' || c == '\n') ends += c;
    }
    return ends;
}

QList<QByteArray> physicalLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes.at(i) != '\n' && bytes.at(i) != '\r') continue;
        lines.append(bytes.mid(start, i - start));
        if (i + 1 < bytes.size() && bytes.at(i) == '\r' && bytes.at(i + 1) == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024) return 0;
    static const bool configured = [] {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(fuzz::scratchDir()));
        return QDir().mkpath(fuzz::scratchDir() + QStringLiteral("/Tarvex"));
    }();
    if (!configured) fuzz::finding("no scratch config folder");
    const QByteArray bytes = fuzz::bytesOf(data, size);

    const platform::IniLineCheck check = platform::checkIniLines(bytes);
    const platform::IniLineCheck again = platform::checkIniLines(check.sound);
    if (!again.runOn.isEmpty()) fuzz::finding("a line still runs on");
    if (!again.unkept.isEmpty()) fuzz::finding("a line without a setting is left");
    if (again.sound != check.sound) fuzz::finding("checking twice changes the file");
    if (lineEnds(check.sound) != lineEnds(bytes)) fuzz::finding("the lines moved");
    if (check.runOn.isEmpty() && check.unkept.isEmpty() && check.sound != bytes)
        fuzz::finding("a sound file was changed");

    // The file's own lines, judged one by one as the check says they stand.
    const QList<QByteArray> lines = physicalLines(bytes);
    QByteArray section;
    bool plainSection = true;
    QHash<QPair<QByteArray, QByteArray>, int> seen;
    struct Expected {
        QByteArray section;
        QByteArray key;
        std::optional<QByteArray> value; // known for a line that ran on
    };
    QList<Expected> expected;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray line = trimmed(lines.at(n));
        if (line.isEmpty() || line.startsWith(';')) continue;
        const bool runOn = check.runOn.contains(int(n + 1));
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            section = close < 0 ? QByteArray() : line.mid(1, close - 1).trimmed();
            // Qt reads the keys of a "[General]" section (any case) as the file's top-level keys.
            const bool general = close > 0 && section.compare("general", Qt::CaseInsensitive) == 0;
            if (general) section.clear();
            plainSection = general || (close > 0 && plainName(section));
            continue;
        }
        if (!plainSection || check.unkept.contains(int(n + 1))) continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0) continue;
        const QByteArray key = trimmed(line.left(equals));
        if (!plainName(key)) continue;
        const QByteArray value = trimmed(line.mid(equals + 1));
        ++seen[{ section, key }];
        expected.append({ section, key, runOn && printable(value) ? std::optional(value) : std::nullopt });
    }

    static const QString file = platform::SettingsStore::filePath(QStringLiteral("Tarvex"));
    if (!fuzz::writeFile(file, bytes)) return 0;
    // Only a section header without its "]" makes Qt call the file damaged.
    if (!platform::SettingsStore::readable(QStringLiteral("Tarvex"))) return 0;
    for (const Expected &e : expected) {
        const QString sectionName = QString::fromLatin1(e.section);
        const QString keyName = QString::fromLatin1(e.key);
        if (!platform::SettingsStore::contains(QStringLiteral("Tarvex"), sectionName, keyName))
            fuzz::finding("a key of the file was not read");
        if (!e.value || seen.value({ e.section, e.key }) != 1) continue;
        if (platform::SettingsStore::get(QStringLiteral("Tarvex"), sectionName, keyName)
            != QString::fromLatin1(*e.value))
            fuzz::finding("a line that ran on does not read as its text");
    }
    return 0;
}
