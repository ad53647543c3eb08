// The exported page of a hostile note as a browser reads it: headless Chromium
// loads the page the export window wrote and dumps the document it built. No
// script of the note runs, no link leads anywhere but to a web, ftp or mail
// address, and the page's Windows-1252 letters read as they were typed.
#include "launcher/notes/MapNote.h"
#include "launcher/notes/ui/frmExport.h"
#include "launcher/notes/ui/frmMapNoteMgr.h"
#include "tests/launcher/notes/NoteTestSupport.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/MissingTool.h"
#include "tests/support/ModalWindow.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A note as it may come with a downloaded map, in the note file's own bytes. Each
// payload that runs adds an element <x-ranN>, which only a script can make (the
// name is put together at run time, so the note's text never holds it).
QByteArray mark(int n)
{
    return "document.body.appendChild(document.createElement('x-'+'ran" + QByteArray::number(n) + "'))";
}

const QByteArray d = "\x96";

QByteArray hostileNoteFile()
{
    return "MapName:" + d + "<script>" + mark(1) + "</script>Dam" + d + "\r\n" + "URL:" + d
        + "javascript:" + mark(2) + d + "\r\n" + "Size:" + d + "<img src=nothere.png onerror=\"" + mark(3)
        + "\">" + d + "\r\n" + "AuthName:" + d + "<svg onload=\"" + mark(4) + "\"></svg>Sam caf\xe9" + d
        + "\r\n" + "AuthContact:" + d + "http://x.invalid/\" onmouseover=\"" + mark(5) + "\" x=\"" + d
        + "\r\n" + "Desc:" + d + "<iframe src=\"javascript:parent." + mark(6) + "\"></iframe>\r\n<b>bold</b>"
        + d + "\r\n" + "Rating:" + d + "</td></tr></table><body onload=\"" + mark(7) + "\">" + d + "\r\n";
}

// A template fills its placeholders one after another: a later one inside the
// map's address would put the author's link, quotes and all, into it.
QByteArray placeholderNoteFile()
{
    return "MapName:" + d + "Castle" + d + "\r\n" + "URL:" + d + "http://x.invalid/%AuthName%" + d + "\r\n"
        + "AuthName:" + d + "Sam caf\xe9" + d + "\r\n" + "AuthContact:" + d + "http:// onmouseover=" + mark(8)
        + " x=" + d + "\r\n";
}

// The page's own check, in a template of the user's (whose markup is trusted):
// it runs after each map's values and writes what it found in all maps so far.
const QString kTemplate
    = u"<div class=\"note\">%MapName% %MapSize% %AuthName% %Desc% %Rating%</div>\r\n"
      u"<pre class=\"verdict\"></pre>\r\n"
      u"<script>\r\n"
      u"var found = [];\r\n"
      u"document.querySelectorAll('.note *').forEach(function (e) {\r\n"
      u"  for (var a of e.attributes) if (/^on/i.test(a.name)) found.push(e.localName + ' ' + a.name);\r\n"
      u"  if (/^(script|img|svg|iframe|body)$/.test(e.localName)) found.push(e.localName);\r\n"
      u"  if (e.localName == 'a' && !/^(https?|ftp|mailto):/i.test(e.getAttribute('href')))\r\n"
      u"    found.push('a ' + e.getAttribute('href'));\r\n"
      u"});\r\n"
      u"document.querySelectorAll('.verdict').forEach(function (v) {\r\n"
      u"  v.textContent = found.length ? found.join(', ') : 'clean';\r\n"
      u"});\r\n"
      u"</script>"_s;

struct Browser {
    bool ran = false;
    QString why;
    QString dom;
};

// The document Chromium built from the page, once it has loaded.
Browser dumpDom(const QString &page, const QString &profile)
{
    QStringList args { u"--headless"_s, u"--disable-gpu"_s, u"--no-first-run"_s,
        u"--disable-background-networking"_s, u"--disable-component-update"_s, u"--disable-sync"_s,
        u"--user-data-dir="_s + profile };
    // Chromium refuses to run as root inside its own sandbox.
    if (::geteuid() == 0) args << u"--no-sandbox"_s;
    args << u"--dump-dom"_s << QUrl::fromLocalFile(page).toString();
    Browser b;
    // Chromium itself now and then dies on its way up (a crash of its own, no page
    // read): that one start is tried again, never a page it read.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QProcess p;
        p.start(QStandardPaths::findExecutable(u"chromium"_s), args);
        if (!p.waitForStarted(30000)) {
            b.why = u"chromium did not start: "_s + p.errorString();
            return b;
        }
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(5000);
            b.why = u"chromium did not end within 60 s"_s;
            return b;
        }
        b.dom = QString::fromUtf8(p.readAllStandardOutput());
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && !b.dom.isEmpty()) {
            b.ran = true;
            return b;
        }
        b.why = u"chromium ended with "_s + QString::number(p.exitCode()) + u": "_s
            + QString::fromUtf8(p.readAllStandardError().right(2000));
        if (!b.dom.isEmpty()) return b;
    }
    return b;
}

class HtmlInBrowser : public notetest::GameFolderTest {
protected:
    void SetUp() override
    {
        TARVEX_REQUIRE_TOOL(u"chromium"_s);
        notetest::writeBytes(notePath(u"evil"_s), hostileNoteFile());
        notetest::writeBytes(notePath(u"castle"_s), placeholderNoteFile());
    }
    // Start pressed in the manager's export window, with the layout chosen.
    void exportPage(bool withTemplate)
    {
        frmMapNoteMgr manager;
        manager.show();
        testsupport::onModal<frmExport>([&](frmExport *d) {
            if (withTemplate) {
                d->findChild<QRadioButton *>(u"optLayout1"_s)->click();
                d->findChild<QLineEdit *>(u"txtLayoutTemplate"_s)->setText(templatePath());
            }
            d->findChild<QLineEdit *>(u"txtOutput"_s)->setText(page());
            d->findChild<QPushButton *>(u"cmdStart"_s)->click();
            d->findChild<QPushButton *>(u"cmdClose"_s)->click();
        });
        manager.findChild<QPushButton *>(u"cmdExport"_s)->click();
    }
    QString page() const { return env.root() + u"/Maps.html"_s; }
    QString templatePath() const { return env.root() + u"/layout.txt"_s; }
    QString profile() const { return env.root() + u"/chromium"_s; }

    // What no script of the note may have made, and every link the page holds.
    static void expectInert(const QString &dom)
    {
        EXPECT_FALSE(dom.contains(u"<x-ran"_s)) << "a script of the note ran:\n" << qPrintable(dom);
        // Text of the page has its "<" as "&lt;" in the dump: every "<a " is a link.
        static const QRegularExpression link(u"<a\\s[^>]*href=\"([^\"]*)\""_s);
        for (auto it = link.globalMatch(dom); it.hasNext();) {
            const QString href = it.next().captured(1);
            EXPECT_TRUE(href.startsWith(u"http:"_s) || href.startsWith(u"mailto:"_s)) << qPrintable(href);
        }
        // The markup is there as text, and 0xE9 read in the page's code page.
        EXPECT_TRUE(dom.contains(u"&lt;script&gt;document.body.appendChild"_s)) << qPrintable(dom);
        EXPECT_TRUE(dom.contains(u"Sam caf\u00e9"_s)) << qPrintable(dom);
    }

    testsupport::FakeDialogs dialogs;
};

} // namespace

TEST_F(HtmlInBrowser, TheDefaultPageRunsNothingOfTheNote)
{
    dialogs.answer(platform::Answer::Yes);
    exportPage(false);
    const Browser b = dumpDom(page(), profile());
    ASSERT_TRUE(b.ran) << qPrintable(b.why);
    expectInert(b.dom);
    // The one link of the page: the contact, whose quote could not end the address.
    EXPECT_TRUE(b.dom.contains(u"<a href=\"http://x.invalid/&quot; onmouseover=&quot;"_s))
        << qPrintable(b.dom);
}

TEST_F(HtmlInBrowser, TheTemplatePageRunsOnlyItsOwnScript)
{
    notetest::writeBytes(templatePath(), kTemplate.toLatin1());
    exportPage(true);
    const Browser b = dumpDom(page(), profile());
    ASSERT_TRUE(b.ran) << qPrintable(b.why);
    expectInert(b.dom);
    // Each map's check ran, the last one over both maps.
    EXPECT_EQ(b.dom.count(u"<pre class=\"verdict\">clean</pre>"_s), 2) << qPrintable(b.dom);
    EXPECT_TRUE(b.dom.contains(u"<a href=\"http://x.invalid/%AuthName%\">Castle</a>"_s)) << qPrintable(b.dom);
}
