// libFuzzer target: a map note file as the HTML export writes it into a page.
// Every value is text in the page: its escaped form holds no markup character
// and reads back as the value; the page's only markup is the export's own; a
// link leads to a web, ftp or mail address alone.
#include "FuzzSupport.h"
#include "launcher/notes/HtmlExport.h"
#include "launcher/notes/MapNote.h"
#include "platform/TextCodec.h"

#include <QRegularExpression>

namespace {

// The references HtmlEscape writes, back to their characters.
QString unescaped(const QString &html)
{
    QString out;
    for (qsizetype i = 0; i < html.size(); ++i) {
        if (html.at(i) != QLatin1Char('&')) {
            out += html.at(i);
            continue;
        }
        const qsizetype end = html.indexOf(QLatin1Char(';'), i);
        if (end < 0) fuzz::finding("an ampersand that starts no reference");
        const QString name = html.mid(i + 1, end - i - 1);
        if (name == u"amp")
            out += QLatin1Char('&');
        else if (name == u"lt")
            out += QLatin1Char('<');
        else if (name == u"gt")
            out += QLatin1Char('>');
        else if (name == u"quot")
            out += QLatin1Char('"');
        else if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint code = name.mid(1).toUInt(&ok);
            if (!ok) fuzz::finding("a numeric reference that is no number");
            if (QChar::requiresSurrogates(code)) {
                out += QChar(QChar::highSurrogate(code));
                out += QChar(QChar::lowSurrogate(code));
            } else {
                out += QChar(char16_t(code));
            }
        } else {
            fuzz::finding("a reference HtmlEscape does not write");
        }
        i = end;
    }
    return out;
}

void checkEscaped(const QString &value)
{
    const QString html = HtmlEscape(value);
    for (const QChar c : html) {
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('"') || c == QLatin1Char('\''))
            fuzz::finding("a markup character left in escaped text");
        if (!platform::encodable1252(c)) fuzz::finding("a character the page's code page lacks");
    }
    if (unescaped(html) != value) fuzz::finding("escaped text reads back different");
}

// Every "<" of a block starts one of the export's own tags; every link's address
// is quoted whole and names an allowed scheme.
void checkMarkup(const QString &block, const QStringList &ownTags)
{
    static const QRegularExpression link(QStringLiteral("^<a href=\"([^\"<>]*)\">"));
    static const QRegularExpression scheme(
        QStringLiteral("^(https?|ftp|mailto):"), QRegularExpression::CaseInsensitiveOption);
    for (qsizetype at = block.indexOf(QLatin1Char('<')); at >= 0;
         at = block.indexOf(QLatin1Char('<'), at + 1)) {
        const QStringView rest = QStringView(block).mid(at);
        if (rest.startsWith(u"<a ")) {
            const QRegularExpressionMatch m = link.match(rest.toString());
            if (!m.hasMatch()) fuzz::finding("a link whose address is not quoted whole");
            if (!scheme.match(m.captured(1)).hasMatch())
                fuzz::finding("a link that is no web, ftp or mail address");
            continue;
        }
        bool own = false;
        for (const QString &tag : ownTags)
            own = own || rest.startsWith(tag);
        if (!own) fuzz::finding("markup that is not the export's own");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const MapNote note = NoteFromText(platform::decode1252(bytes));
    for (const QString &value :
        { note.MapName, note.URL, note.Size, note.AuthName, note.AuthContact, note.Desc, note.Rating })
        checkEscaped(value);
    // Text from beyond the code page, as a note typed on another system may hold it.
    checkEscaped(fuzz::textOf(bytes));

    checkMarkup(DefaultMapBlock(note, true),
        { QStringLiteral("<table border=\"1\" width=\"100%\">"), QStringLiteral("</table>"),
            QStringLiteral("<tr>"), QStringLiteral("</tr>"), QStringLiteral("<td width=\""),
            QStringLiteral("</td>"), QStringLiteral("<p align=\"right\">"), QStringLiteral("<br>"),
            QStringLiteral("</a>") });
    checkMarkup(
        TemplateMapBlock(QStringLiteral("<i>%MapName%|%MapSize%|%AuthName%|%Desc%|%Rating%</i>"), note),
        { QStringLiteral("<i>"), QStringLiteral("</i>"), QStringLiteral("<br>"), QStringLiteral("</a>") });
    return 0;
}
