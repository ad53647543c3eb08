// libFuzzer target: the lines of "botnames.cfg" as the bot list keeps them, and
// the fields and accuracy the editor reads from them.
#include "FuzzSupport.h"
#include "addin/BotLine.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString file = fuzz::scratchDir() + QStringLiteral("/botnames.cfg");
    const QByteArray bytes = fuzz::bytesOf(data, size);
    if (!fuzz::writeFile(file, bytes)) return 0;
    const std::optional<QStringList> lines = platform::readLines1252(file);
    if (!lines) fuzz::finding("a regular file could not be read");
    if (lines->size() > bytes.size()) fuzz::finding("more lines than bytes");
    const QChar tab = QLatin1Char('\t');
    for (const QString &fileLine : *lines) {
        if (fileLine.contains(QLatin1Char('\r')) || fileLine.contains(QLatin1Char('\n')))
            fuzz::finding("a line end inside a line");
        const QString line = NormalisedBotLine(fileLine);
        if (line.contains(QLatin1Char(' ')) || line.contains(QStringLiteral("\t\t")))
            fuzz::finding("a kept line with a blank or two tabs in a row");
        if (NormalisedBotLine(line) != line) fuzz::finding("normalising twice changes the line");
        QStringList fields;
        for (int n = 0; n < 5; ++n) {
            const QString field = BotField(line, n);
            if (field.contains(tab)) fuzz::finding("a field with a tab");
            fields << field;
        }
        // A line with fewer fields gives its last one for every higher field.
        if (line.count(tab) < 4 && fields[4] != fields[line.count(tab)])
            fuzz::finding("no last field repeated");
        if (const std::optional<int> accuracy = AccuracyOfField(fields[3])) {
            if (*accuracy < 0 || *accuracy > 10) fuzz::finding("an accuracy out of range");
        }
        // The editor's line of these fields gives them back.
        const std::optional<int> accuracy = AccuracyOfField(fields[3]);
        const QString edited = BotLineFromFields(fields[0], fields[1], fields[2], accuracy);
        for (int n = 0; n < 3; ++n) {
            if (BotField(edited, n) != fields[n].trimmed()) fuzz::finding("an edited line loses a field");
        }
        if (AccuracyOfField(BotField(edited, 3)) != accuracy)
            fuzz::finding("an edited line loses its accuracy");
    }
    return 0;
}
