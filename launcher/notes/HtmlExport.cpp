// The HTML page of the map notes and the export window's stored settings.
#include "launcher/notes/HtmlExport.h"

#include "launcher/launch/LaunchNumbers.h"
#include "platform/SettingsStore.h"
#include "platform/TextCodec.h"
#include "shared/AppInfo.h"
#include "shared/TextFunctions.h"

#include <QDir>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Builds the map notes page as one string and loads or stores the export window's settings. A page
// is a fixed start, one block per note in list order, and a fixed end; the block comes from the
// built-in table or from a template. Note values pass through HtmlEscape, directly or by way of
// HtmlLines and MakeLink, so they appear as text and cannot add markup. The result is meant to be
// written as Windows-1252, which both the charset line and the escaping rely on.
const QString kQ = u"\""_s;
const QString kCrLf = u"\r\n"_s;
const QString kSection = u"Export\\HTML"_s;

void line(QString &out, const QString &text)
{
    out += text + kCrLf;
}

QString nameCell(const MapNote &note)
{
    return MakeLink(note.MapName, note.URL);
}

QString authorCell(const MapNote &note)
{
    return MakeLink(note.AuthName, note.AuthContact);
}

// The scheme a target names ("http" of "http://x"), lower-cased; empty when the
// text before the first colon is no scheme ("jane@example.org", "c:" is one).
QString schemeOf(const QString &target)
{
    const qsizetype colon = target.indexOf(QLatin1Char(':'));
    // No colon, or one in first place, leaves no scheme name.
    if (colon <= 0) return QString();
    for (qsizetype i = 0; i < colon; ++i) {
        const char16_t c = target.at(i).unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        // A scheme starts with a letter; digits, "+", "-" and "." count only after it. "1ab:x"
        // gives nothing, while "localhost:80/x" gives "localhost", which linkable then refuses.
        if (!letter && (i == 0 || !other)) return QString();
    }
    return target.left(colon).toLower();
}

// Only addresses that open a page, a download or a mail: a "javascript:" or
// "data:" link in a page made from downloaded notes would run its code when clicked.
bool linkable(const QString &scheme)
{
    return scheme == u"http"_s || scheme == u"https"_s || scheme == u"ftp"_s || scheme == u"mailto"_s;
}

} // namespace

// Works in a single pass over the source text, so the "&" of a reference just added is not escaped
// again. Each continue in the switch goes on to the next character of the loop.
QString HtmlEscape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;"_s;
            continue;
        case u'<':
            out += u"&lt;"_s;
            continue;
        case u'>':
            out += u"&gt;"_s;
            continue;
        case u'"':
            out += u"&quot;"_s;
            continue;
        case u'\'':
            out += u"&#39;"_s;
            continue;
        default:
            break;
        }
        // The page is written in Windows-1252: what it lacks goes in as a reference.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // A character beyond U+FFFF takes two units but must become one reference: U+1F600 is
            // written "&#128512;". The low half is then skipped, or it would be handled a second
            // time.
            out += u"&#"_s + QString::number(QChar::surrogateToUcs4(c, text.at(i + 1))) + u";"_s;
            ++i;
        } else if (!platform::encodable1252(c)) {
            // U+0416, for example, becomes "&#1046;".
            out += u"&#"_s + QString::number(c.unicode()) + u";"_s;
        } else {
            out += c;
        }
    }
    return out;
}

QString HtmlLines(const QString &text)
{
    QString lines = text;
    // CR LF has to go first; with the lone CR replaced before it, each CR LF would count as two
    // breaks. "a\r\nb\rc" becomes three lines joined by two "\n".
    lines.replace(u"\r\n"_s, u"\n"_s).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Escaping comes before the tags are put in, otherwise the brackets of "<br>" would be escaped
    // too.
    return HtmlEscape(lines).replace(u"\n"_s, u"<br>\r\n"_s);
}

QString MakeLink(const QString &text, const QString &target)
{
    QString t = target;
    if (t.toLower().startsWith(u"www."_s)) t = u"http://"_s + t;
    if (t.toLower().startsWith(u"ftp."_s)) t = u"ftp://"_s + t;
    if (t.isEmpty()) return HtmlEscape(text);
    const QString scheme = schemeOf(t);
    if (scheme.isEmpty() && t.contains(QLatin1Char('@')))
        t = u"mailto:"_s + t;
    else if (!linkable(scheme)) {
        // Shown, so the address is not lost, but never followed.
        if (text.isEmpty()) return HtmlEscape(t);
        return HtmlEscape(text) + u" ("_s + HtmlEscape(t) + u")"_s;
    }
    // A template's later placeholder must not be filled inside the address: its
    // markup would end the quotes. "&#37;" is the same "%" to a browser.
    const QString address = HtmlEscape(t).replace(QLatin1Char('%'), u"&#37;"_s);
    // The quotes around the address hold because HtmlEscape has turned any quote inside it into a
    // reference.
    return u"<a href="_s + kQ + address + kQ + u">"_s + HtmlEscape(text) + u"</a>"_s;
}

QString HtmlPageStart()
{
    QString out;
    line(out, u"<html>"_s);
    line(out, QString());
    line(out, u"<head>"_s);
    // The page is written in Windows-1252; without this a browser may read it as UTF-8.
    line(out, u"<meta charset="_s + kQ + u"windows-1252"_s + kQ + u">"_s);
    line(out, u"<title></title>"_s);
    line(out,
        u"<meta name="_s + kQ + u"GENERATOR"_s + kQ + u" content="_s + kQ + app::kTitle + u" v"_s
            + app::kVersion + kQ + u">"_s);
    line(out, u"</head>"_s);
    line(out, QString());
    line(out, u"<body>"_s);
    return out;
}

QString HtmlPageEnd()
{
    QString out;
    line(out, u"</body>"_s);
    line(out, u"</html>"_s);
    return out;
}

// The table has two columns: name and author take a half each, while the description and rating
// cells span both.
QString DefaultMapBlock(const MapNote &note, bool screenShots)
{
    QString name = nameCell(note);
    // Added after the link is closed, so the size stands beside the link and is not part of it.
    if (!note.Size.isEmpty()) name += u" "_s + HtmlEscape(note.Size);
    const QString half = u"    <td width="_s + kQ + u"50%"_s + kQ + u">"_s;
    const QString whole
        = u"    <td width="_s + kQ + u"100%"_s + kQ + u" colspan="_s + kQ + u"2"_s + kQ + u">"_s;
    QString out;
    line(out, u"<table border="_s + kQ + u"1"_s + kQ + u" width="_s + kQ + u"100%"_s + kQ + u">"_s);
    line(out, u"  <tr>"_s);
    line(out, half + name + u"</td>"_s);
    line(out, half + u"By "_s + authorCell(note) + u"</td>"_s);
    line(out, u"  </tr>"_s);
    line(out, u"  <tr>"_s);
    line(out, whole + HtmlLines(note.Desc) + u"</td>"_s);
    line(out, u"  </tr>"_s);
    if (screenShots) {
        line(out, u"  <tr>"_s);
        // The two cells hold captions only; no image is written.
        line(out, half + u"Screen Shot #1</td>"_s);
        line(out, half + u"Screen Shot #2</td>"_s);
        line(out, u"  </tr>"_s);
    }
    line(out, u"  <tr>"_s);
    line(out,
        whole + u"<p align="_s + kQ + u"right"_s + kQ + u">Rating: "_s + HtmlEscape(note.Rating)
            + u"</td>"_s);
    line(out, u"  </tr>"_s);
    line(out, u"</table>"_s);
    line(out, QString());
    line(out, u"<br>"_s);
    line(out, QString());
    return out;
}

// The template's own markup goes in unescaped, while the note's values are escaped. URL and
// AuthContact have no placeholder: they appear only as the link targets inside %MapName% and
// %AuthName%.
QString TemplateMapBlock(const QString &templateText, const MapNote &note)
{
    QString out = templateText;
    // The replacements run one after another, and each searches the text the earlier ones put in.
    // That is why MakeLink hides the "%" of an address.
    out = ReplaceText(out, u"%MapName%"_s, nameCell(note));
    out = ReplaceText(out, u"%MapSize%"_s, HtmlEscape(note.Size));
    out = ReplaceText(out, u"%AuthName%"_s, authorCell(note));
    out = ReplaceText(out, u"%Desc%"_s, HtmlLines(note.Desc));
    out = ReplaceText(out, u"%Rating%"_s, HtmlEscape(note.Rating));
    return out + kCrLf;
}

// An empty list still gives a complete page with an empty body.
QString DefaultHtmlPage(const QList<MapNote> &notes, bool screenShots)
{
    QString out = HtmlPageStart();
    for (const MapNote &note : notes)
        out += DefaultMapBlock(note, screenShots);
    return out + HtmlPageEnd();
}

QString TemplateHtmlPage(const QList<MapNote> &notes, const QString &templateText)
{
    QString out = HtmlPageStart();
    for (const MapNote &note : notes)
        out += TemplateMapBlock(templateText, note);
    return out + HtmlPageEnd();
}

QString DefaultExportOutput()
{
#ifdef Q_OS_WIN
    return u"C:\\Maps.html"_s;
#else
    return QDir::homePath() + u"/Maps.html"_s;
#endif
}

ExportSettings LoadExportSettings(const ExportSettings &defaults)
{
    ExportSettings s = defaults;
    // The layout is stored as text, so the default is turned into text for the call and the answer
    // is read back as a number.
    const QString layout
        = platform::SettingsStore::get(app::kTitle, kSection, u"Layout"_s, QString::number(defaults.layout));
    const double value = LeadingNumber(layout);
    // Only a value that rounds to 1 selects the template: 1.4 does, 1.5 rounds to 2 and gives 0.
    // Infinity and NaN are ruled out first.
    s.layout = std::isfinite(value) && std::nearbyint(value) == 1.0 ? 1 : 0;
    s.templatePath
        = platform::SettingsStore::get(app::kTitle, kSection, u"Template"_s, defaults.templatePath);
    s.output = platform::SettingsStore::get(app::kTitle, kSection, u"Output"_s, defaults.output);
    return s;
}

// The three values go to the store in one call. Section and key names must stay the same as in
// LoadExportSettings, or stored settings would read as missing.
bool StoreExportSettings(const ExportSettings &settings)
{
    return platform::SettingsStore::setAll(app::kTitle,
        {
            { kSection, u"Layout"_s, QString::number(settings.layout) },
            { kSection, u"Template"_s, settings.templatePath },
            { kSection, u"Output"_s, settings.output },
        });
}
