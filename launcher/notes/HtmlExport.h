// The HTML page of every map note: the default layout (a table per map) or a
// template fragment repeated per map, between a fixed page start and end.
#pragma once

#include "launcher/notes/MapNote.h"

#include <QList>
#include <QString>

// Text as it shows in a page: & < > " ' as references, and so is every character
// Windows-1252 lacks (the page is written in it).
QString HtmlEscape(const QString &text);
// HtmlEscape, each line break (CR LF, CR or LF) a "<br>" and CR LF.
QString HtmlLines(const QString &text);

// A link to target around text, both escaped: "www." targets get "http://",
// "ftp." targets "ftp://", an e-mail address a "mailto:" link; no target, the
// bare text. Only http:, https:, ftp: and mailto: become links: any other
// target ("javascript:", "file:", "maps/dm1.zip") is shown as text after the
// text, in brackets. The address's "%" is written "&#37;", so that no template
// placeholder is ever filled inside it.
QString MakeLink(const QString &text, const QString &target);

// "<html>" to "<body>", each line ended by CR LF.
QString HtmlPageStart();
// "</body>" and "</html>".
QString HtmlPageEnd();
// One map's table, with or without the two screen-shot cells.
QString DefaultMapBlock(const MapNote &note, bool screenShots);
// The template with its placeholders filled for one map, then a line end.
QString TemplateMapBlock(const QString &templateText, const MapNote &note);

// Whole pages of the given notes, in order.
QString DefaultHtmlPage(const QList<MapNote> &notes, bool screenShots);
QString TemplateHtmlPage(const QList<MapNote> &notes, const QString &templateText);

// The export window's settings, under "Export\HTML" of the launcher's entry.
struct ExportSettings {
    int layout = 0; // 0 default, 1 template
    QString templatePath;
    QString output;

    friend bool operator==(const ExportSettings &, const ExportSettings &) = default;
};
inline const QString kNoTemplate = QStringLiteral("[None Set]");
// "C:\Maps.html" on Windows; "Maps.html" in the home folder elsewhere.
QString DefaultExportOutput();
// Missing keys keep the given values; a layout other than 0 or 1 reads as 0.
ExportSettings LoadExportSettings(const ExportSettings &defaults);
bool StoreExportSettings(const ExportSettings &settings);
