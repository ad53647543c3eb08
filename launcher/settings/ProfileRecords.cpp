// The eight records of a profile file as plain values, and their text form.
#include "launcher/settings/ProfileRecords.h"

#include "launcher/launch/DMFlags.h"

#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The two truth words stand unquoted in the file and are compared exactly, case included. The
// integer and number readers take them as -1 and 0.
const QString kTrue = u"#TRUE#"_s;
const QString kFalse = u"#FALSE#"_s;
const QString kLineEnd = u"\r\n"_s;

// A double quote inside a text is written twice, the one form that the reader
// can tell from the closing quote. Line breaks would split the record, so a
// text keeps them as blanks.
QString textField(QString text)
{
    // The CR LF pair goes first, so it becomes one blank; the two lines below would turn it into
    // two.
    text.replace(u"\r\n"_s, u" "_s);
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Doubled before the outer quotes are added, or those would be doubled too: say "hi" is
    // written as "say ""hi""".
    text.replace(u"\""_s, u"\"\""_s);
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString integerField(int value)
{
    return QString::number(value);
}

QString truthField(bool value)
{
    return value ? kTrue : kFalse;
}

// Whole numbers in full ("100000", not "1e+05"), as the game reads them.
QString numberField(double value)
{
    return DMFlagsText(value);
}

// One field as read: value has the outer quotes taken off and doubled quotes made single again.
struct Field {
    QString value;
    bool quoted = false;
};

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Fields separated by commas; blanks around an unquoted field do not count.
std::optional<std::vector<Field>> splitFields(QStringView line)
{
    std::vector<Field> fields;
    // A blank line gives an empty list rather than an error; the field count in readRecord then
    // refuses it, since a record has at least one field.
    if (line.trimmed().isEmpty()) return fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    // Each pass reads one field and stops at its comma or at the end of the line.
    while (true) {
        while (i < n && isBlank(line[i]))
            ++i;
        Field field;
        if (i < n && line[i] == QLatin1Char('"')) {
            field.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == QLatin1Char('"')) {
                    // Two quotes in a row are one quote of the text, so "a""b" reads as a"b; a
                    // single one closes the field.
                    if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                        field.value += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                field.value += line[i];
                ++i;
            }
            // The line ended inside the quotes, so the text may be cut off and the whole record is
            // refused.
            if (!closed) return std::nullopt;
            while (i < n && isBlank(line[i]))
                ++i;
            // Only a comma or the line's end may follow a closing quote: "a"b is refused, "a" ,1
            // is not.
            if (i < n && line[i] != QLatin1Char(',')) return std::nullopt;
        } else {
            // Without an opening quote the field runs to the next comma, and a quote further in is
            // an ordinary character.
            const qsizetype start = i;
            while (i < n && line[i] != QLatin1Char(','))
                ++i;
            field.value = line.mid(start, i - start).trimmed().toString();
            // Nothing at all between two commas (or after the last) is a
            // missing field, as in a file cut short; an empty text is "".
            if (field.value.isEmpty()) return std::nullopt;
        }
        fields.push_back(std::move(field));
        // Tested before stepping over the comma, so a line ending in one gets another pass. That
        // pass finds an empty field and refuses it: 1,2, is not two fields.
        if (i >= n) break;
        ++i; // the comma
    }
    return fields;
}

// ASCII digits only, and false for an empty text, so a lone sign or an exponent without digits
// fails in the callers.
bool isDigits(QStringView s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A decimal number with "." whatever the locale: sign, digits, fraction, exponent.
std::optional<double> decimalNumber(QStringView s)
{
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) ++i;
    qsizetype digits = 0;
    // isDigit accepts the digits of other scripts too; the limit of 128 leaves 0 to 9.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, "." and "-" do not.
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) ++i;
        if (!isDigits(s.mid(i))) return std::nullopt;
        i = s.size();
    }
    if (i != s.size()) return std::nullopt;
    bool ok = false;
    const double value = s.toString().toDouble(&ok);
    // A number in the right form can still be too large for a double, as 1e999 is.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A whole number that fits 16 bits, or a truth word as -1 or 0. "-32768" is taken; "32768" and
// "1.5" are refused.
std::optional<int16_t> integerValue(const Field &f)
{
    if (f.value == kTrue) return int16_t(-1);
    if (f.value == kFalse) return int16_t(0);
    QStringView s(f.value);
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative || s.startsWith(QLatin1Char('+'))) s = s.mid(1);
    // Six digits at most keep toInt and the sign change far from overflow; the range check below
    // does the rest. Leading zeros count towards the six.
    if (!isDigits(s) || s.size() > 6) return std::nullopt;
    const int value = (negative ? -1 : 1) * s.toInt();
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int16_t(value);
}

// A check box takes 0, 1 or 2 (2 is the shaded tick, shown here as ticked).
std::optional<int> stateValue(const Field &f)
{
    // Refused first, because integerValue would turn #FALSE# into a valid 0.
    if (f.value == kTrue || f.value == kFalse) return std::nullopt;
    const auto v = integerValue(f);
    if (!v || *v < 0 || *v > 2) return std::nullopt;
    return *v == 0 ? 0 : 1;
}

std::optional<double> numberValue(const Field &f)
{
    if (f.value == kTrue) return -1.0;
    if (f.value == kFalse) return 0.0;
    // Unquoted fields come trimmed already; this lets a quoted number have blanks inside its
    // quotes.
    return decimalNumber(QStringView(f.value).trimmed());
}

// Goes through the number reader, so #TRUE# and any number but 0 are true, and only text that is
// no number fails.
std::optional<bool> truthValue(const Field &f)
{
    const auto v = numberValue(f);
    if (!v) return std::nullopt;
    return *v != 0;
}

// Reads one record's fields into the state; false leaves the state partly set,
// which the caller discards.
bool readRecord(int record, const std::vector<Field> &f, ProfileState &s)
{
    // Indexed by record number less one, so record must be 1 to 8. The exact count lets the cases
    // below index f without further checks; a field added to a record must change this table, its
    // case and EncodeProfile together.
    static constexpr int kFieldCounts[8] = { 20, 3, 5, 4, 2, 1, 2, 2 };
    if (f.size() != size_t(kFieldCounts[record - 1])) return false;
    // These three setters leave the target alone when the field is bad and report it, so a chain
    // of them stops at the first bad field.
    auto setInt = [](const Field &field, int16_t &out) {
        const auto v = integerValue(field);
        if (v) out = *v;
        return v.has_value();
    };
    auto setState = [](const Field &field, int &out) {
        const auto v = stateValue(field);
        if (v) out = *v;
        return v.has_value();
    };
    auto setTruth = [](const Field &field, bool &out) {
        const auto v = truthValue(field);
        if (v) out = *v;
        return v.has_value();
    };
    switch (record) {
    case 1:
        // Texts cannot fail and are stored first; the fields that need converting follow in one
        // chain. The indexes are the positions in EncodeProfile's first line.
        s.alwaysIncCommand = f[2].value;
        s.alwaysExecCFG = f[3].value;
        s.cdLetter = f[4].value;
        s.mapName = f[5].value;
        s.maxPlayers = f[6].value;
        s.fragLimit = f[7].value;
        s.timeLimit = f[8].value;
        s.modName = f[9].value;
        s.passwordField = f[18].value;
        return setInt(f[0], s.alwaysSave) && setInt(f[1], s.checkAllErrors) && setInt(f[10], s.checkForMaps)
            && setInt(f[11], s.autoJoin) && setState(f[12], s.multiplayer) && setState(f[13], s.closeOnRun)
            && setTruth(f[14], s.dedicated) && setInt(f[15], s.delAllMapFiles) && setInt(f[16], s.addIDMaps)
            && setState(f[17], s.usePassword) && setTruth(f[19], s.autoCreateAutoexec);
    case 2: {
        const auto flags = numberValue(f[0]);
        if (!flags) return false;
        s.dmFlags = *flags;
        s.extraDMFlagText = f[2].value;
        return setState(f[1], s.extraDMFlag);
    }
    case 3:
        for (size_t i = 0; i < 5; ++i)
            if (!setInt(f[i], s.allowDownload[i])) return false;
        return true;
    case 4:
        for (size_t i = 0; i < 3; ++i)
            if (!setInt(f[i], s.flood[i])) return false;
        return setInt(f[3], s.filterban);
    case 5:
        s.hostName = f[1].value;
        return setTruth(f[0], s.hostGame);
    case 6:
        s.parameters = f[0].value;
        return true;
    case 7:
        // The same two values as in record 2, but with the text before the tick. Being read later,
        // this record wins where the two differ.
        s.extraDMFlagText = f[0].value;
        return setState(f[1], s.extraDMFlag);
    case 8:
        s.port = f[1].value;
        return setState(f[0], s.usePort);
    }
    return false;
}

// Lines split on CR LF, LF or CR, at most the eight the reader wants.
QList<QStringView> firstLines(QStringView text, int count)
{
    // The lines are views into text, which must outlive the list.
    QList<QStringView> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // A break at the very end adds no empty line: "a" with CR LF after it is one line.
    while (start < n && lines.size() < count) {
        qsizetype end = start;
        while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        lines.append(text.mid(start, end - start));
        // Steps over the LF of a CR LF pair, which would otherwise count as a blank line of its
        // own.
        if (end < n && text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    return lines;
}

} // namespace

// The fields carry no names, only positions, so their order, number and quoting must stay in step
// with readRecord.
QString EncodeProfile(const ProfileState &s)
{
    QStringList line1 = {
        integerField(s.alwaysSave),
        integerField(s.checkAllErrors),
        textField(s.alwaysIncCommand),
        textField(s.alwaysExecCFG),
        textField(s.cdLetter),
        textField(s.mapName),
        textField(s.maxPlayers),
        textField(s.fragLimit),
        textField(s.timeLimit),
        textField(s.modName),
        integerField(s.checkForMaps),
        integerField(s.autoJoin),
        integerField(s.multiplayer),
        integerField(s.closeOnRun),
        truthField(s.dedicated),
        integerField(s.delAllMapFiles),
        integerField(s.addIDMaps),
        integerField(s.usePassword),
        textField(s.passwordField),
        truthField(s.autoCreateAutoexec),
    };
    QStringList line3;
    for (int16_t v : s.allowDownload)
        line3 << integerField(v);
    QStringList line4;
    for (int16_t v : s.flood)
        line4 << integerField(v);
    line4 << integerField(s.filterban);

    QString out;
    out += line1.join(QLatin1Char(',')) + kLineEnd;
    out += numberField(s.dmFlags) + QLatin1Char(',') + integerField(s.extraDMFlag) + QLatin1Char(',')
        + textField(s.extraDMFlagText) + kLineEnd;
    out += line3.join(QLatin1Char(',')) + kLineEnd;
    out += line4.join(QLatin1Char(',')) + kLineEnd;
    out += truthField(s.hostGame) + QLatin1Char(',') + textField(s.hostName) + kLineEnd;
    out += textField(s.parameters) + kLineEnd;
    // Record 7 repeats the extra value from record 2 in the reverse order, text first.
    out += textField(s.extraDMFlagText) + QLatin1Char(',') + integerField(s.extraDMFlag) + kLineEnd;
    out += integerField(s.usePort) + QLatin1Char(',') + textField(s.port) + kLineEnd;
    return out;
}

ProfileReadResult DecodeProfile(const QString &text, const ProfileState &start)
{
    // ok starts as false, so the plain returns below report a broken file, together with the
    // records completed before the break.
    ProfileReadResult result;
    result.state = start;
    const QList<QStringView> lines = firstLines(text, 8);
    for (int record = 1; record <= 8; ++record) {
        if (record > lines.size()) {
            // Records 7 and 8 may be missing; the first six may not.
            result.ok = record > 6;
            return result;
        }
        const QStringView line = lines[record - 1];
        if (record > 6 && line.trimmed().isEmpty()) {
            // A blank line where an optional record would be ends the file.
            result.ok = true;
            return result;
        }
        // Counted in UTF-16 units, and checked before the line is split into fields.
        if (line.size() > kMaxProfileRecordChars) return result;
        const auto fields = splitFields(line);
        if (!fields) return result;
        // Read into a copy, so a bad record leaves none of its fields behind. If the fourth field
        // of record 3 is bad, records stays 2 and all five download values are still those of
        // start.
        ProfileState next = result.state;
        if (!readRecord(record, *fields, next)) return result;
        result.state = std::move(next);
        result.records = record;
    }
    // Anything after the eighth line is ignored.
    result.ok = true;
    return result;
}
