// The HTML page of the map notes and the export window's stored settings.
#include "launcher/notes/HtmlExport.h"

#include "platform/SettingsStore.h"
#include "shared/AppInfo.h"
#include "shared/NumberText.h"
#include "shared/TextFunctions.h"

#include <QDir>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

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

} // namespace

QString MakeLink(const QString &text, const QString &target)
{
    QString t = target;
    if (t.toLower().startsWith(u"www."_s)) t = u"http://"_s + t;
    if (t.toLower().startsWith(u"ftp."_s)) t = u"ftp://"_s + t;
    if (t.isEmpty()) return text;
    const QString lower = t.toLower();
    if (t.contains(QLatin1Char('@')) && !lower.startsWith(u"http://"_s) && !lower.startsWith(u"ftp://"_s))
        return u"<a href="_s + kQ + u"mailto:"_s + t + kQ + u">"_s + text + u"</a>"_s;
    return u"<a href="_s + kQ + t + kQ + u">"_s + text + u"</a>"_s;
}

QString HtmlPageStart()
{
    QString out;
    line(out, u"<html>"_s);
    line(out, QString());
    line(out, u"<head>"_s);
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

QString DefaultMapBlock(const MapNote &note, bool screenShots)
{
    QString name = nameCell(note);
    if (!note.Size.isEmpty()) name += u" "_s + note.Size;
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
    line(out, whole + note.Desc + u"</td>"_s);
    line(out, u"  </tr>"_s);
    if (screenShots) {
        line(out, u"  <tr>"_s);
        line(out, half + u"Screen Shot #1</td>"_s);
        line(out, half + u"Screen Shot #2</td>"_s);
        line(out, u"  </tr>"_s);
    }
    line(out, u"  <tr>"_s);
    line(out, whole + u"<p align="_s + kQ + u"right"_s + kQ + u">Rating: "_s + note.Rating + u"</td>"_s);
    line(out, u"  </tr>"_s);
    line(out, u"</table>"_s);
    line(out, QString());
    line(out, u"<br>"_s);
    line(out, QString());
    return out;
}

QString TemplateMapBlock(const QString &templateText, const MapNote &note)
{
    QString out = templateText;
    out = ReplaceText(out, u"%MapName%"_s, nameCell(note));
    out = ReplaceText(out, u"%MapSize%"_s, note.Size);
    out = ReplaceText(out, u"%AuthName%"_s, authorCell(note));
    out = ReplaceText(out, u"%Desc%"_s, note.Desc);
    out = ReplaceText(out, u"%Rating%"_s, note.Rating);
    return out + kCrLf;
}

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
    const QString layout
        = platform::SettingsStore::get(app::kTitle, kSection, u"Layout"_s, QString::number(defaults.layout));
    const double value = LeadingNumberOrZero(layout);
    s.layout = std::isfinite(value) && std::nearbyint(value) == 1.0 ? 1 : 0;
    s.templatePath
        = platform::SettingsStore::get(app::kTitle, kSection, u"Template"_s, defaults.templatePath);
    s.output = platform::SettingsStore::get(app::kTitle, kSection, u"Output"_s, defaults.output);
    return s;
}

bool StoreExportSettings(const ExportSettings &settings)
{
    return platform::SettingsStore::setAll(app::kTitle,
        {
            { kSection, u"Layout"_s, QString::number(settings.layout) },
            { kSection, u"Template"_s, settings.templatePath },
            { kSection, u"Output"_s, settings.output },
        });
}
