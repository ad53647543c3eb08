// The HTML page: links, both layouts against golden pages, template filling,
// and the export window's stored settings.
#include "launcher/notes/HtmlExport.h"

#include "platform/SettingsStore.h"
#include "platform/TextCodec.h"
#include "tests/launcher/notes/NoteTestSupport.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// One row of the link table: MakeLink with the text "Text" and this target must give exactly the
// expected markup. The name becomes the end of the test's name through the lambda that closes the
// table, so it must be unique and made of letters, digits or underscores.
struct LinkCase {
    const char *name;
    const char16_t *target;
    const char16_t *expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LinkCase. Without it a failing row would be printed as the raw bytes of its pointers.
void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

class MakeLinkTest : public ::testing::TestWithParam<LinkCase> { };

} // namespace

TEST_P(MakeLinkTest, LinksTheText)
{
    // fromUtf16 without a length reads up to the terminating null, so the u"" of the first row
    // becomes an empty target, the case of a note without an address.
    EXPECT_EQ(
        MakeLink(u"Text"_s, QString::fromUtf16(GetParam().target)), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Targets, MakeLinkTest,
    ::testing::Values(LinkCase { "NoTarget", u"", u"Text" },
        LinkCase { "Www", u"WWW.Example.org", u"<a href=\"http://WWW.Example.org\">Text</a>" },
        LinkCase { "Ftp", u"Ftp.example.org/x", u"<a href=\"ftp://Ftp.example.org/x\">Text</a>" },
        LinkCase { "AnyOtherSchemeAsText", u"gopher://x", u"Text (gopher://x)" },
        LinkCase { "Mail", u"jane@example.org", u"<a href=\"mailto:jane@example.org\">Text</a>" },
        LinkCase { "WebWithAnAt", u"HTTP://x.org/~a@b", u"<a href=\"HTTP://x.org/~a@b\">Text</a>" },
        LinkCase { "FtpWithAnAt", u"ftp.x.org/a@b", u"<a href=\"ftp://ftp.x.org/a@b\">Text</a>" },
        LinkCase { "WwwWithAnAt", u"www.x.org/a@b", u"<a href=\"http://www.x.org/a@b\">Text</a>" },
        LinkCase { "Https", u"https://x.org/a@b", u"<a href=\"https://x.org/a@b\">Text</a>" },
        LinkCase { "MailtoAsTyped", u"MailTo:jane@x.org", u"<a href=\"MailTo:jane@x.org\">Text</a>" },
        LinkCase { "JavaScript", u"javascript:alert(1)", u"Text (javascript:alert(1))" },
        LinkCase { "JavaScriptInCapitals", u"JavaScript:alert(1)", u"Text (JavaScript:alert(1))" },
        // An "@" makes no mail address of a target that names its own scheme.
        LinkCase { "JavaScriptWithAnAt", u"javascript:alert('@')", u"Text (javascript:alert(&#39;@&#39;))" },
        LinkCase { "Data", u"data:text/html,<script>x()</script>",
            u"Text (data:text/html,&lt;script&gt;x()&lt;/script&gt;)" },
        LinkCase { "VbScript", u"vbscript:msgbox", u"Text (vbscript:msgbox)" },
        LinkCase { "File", u"file:///etc/passwd", u"Text (file:///etc/passwd)" },
        LinkCase { "ADrive", u"C:\\maps\\dm1.zip", u"Text (C:\\maps\\dm1.zip)" },
        LinkCase { "NoScheme", u"example.org/dm1.zip", u"Text (example.org/dm1.zip)" },
        // A browser drops the tab and would read "javascript:"; the text before the colon is no scheme.
        LinkCase { "TabInsideTheScheme", u"java\tscript:alert(1)", u"Text (java\tscript:alert(1))" },
        LinkCase { "LeadingBlankThenAScheme", u" javascript:x", u"Text ( javascript:x)" },
        // A quote in the address cannot end the attribute.
        LinkCase { "QuoteInAWebAddress", u"http://x.org/\" onmouseover=\"alert(1)",
            u"<a href=\"http://x.org/&quot; onmouseover=&quot;alert(1)\">Text</a>" },
        LinkCase { "MarkupInAMailAddress", u"<b>@x.org", u"<a href=\"mailto:&lt;b&gt;@x.org\">Text</a>" },
        LinkCase { "AmpersandInAWebAddress", u"http://x.org/?a=1&b=2",
            u"<a href=\"http://x.org/?a=1&amp;b=2\">Text</a>" },
        LinkCase {
            "PercentInAWebAddress", u"http://x.org/a%20b", u"<a href=\"http://x.org/a&#37;20b\">Text</a>" }),
    [](const ::testing::TestParamInfo<LinkCase> &info) { return std::string(info.param.name); });

TEST(MakeLink, TheTextIsEscapedAndAnUnlinkedTargetWithoutTextStands)
{
    // A null target behaves like the empty one in the table: no link and no parentheses, just the
    // escaped text.
    EXPECT_EQ(MakeLink(u"<b>Dam</b> & \"co\"'s"_s, QString()),
        u"&lt;b&gt;Dam&lt;/b&gt; &amp; &quot;co&quot;&#39;s"_s);
    EXPECT_EQ(MakeLink(u"<i>"_s, u"www.x.org"_s), u"<a href=\"http://www.x.org\">&lt;i&gt;</a>"_s);
    // Without a text the target stands alone. The form used for a named map would give "
    // (javascript:x)", with a stray blank and parentheses around nothing but the address.
    EXPECT_EQ(MakeLink(QString(), u"javascript:x"_s), u"javascript:x"_s);
}

namespace {

// One text with the results of both escaping functions. The two columns differ just where the text
// has a line break: HtmlEscape leaves it as it is, while HtmlLines turns CR LF, a lone LF and a
// lone CR alike into one "<br>" and CR LF. Treating the two characters of CR LF apart would double
// the break.
struct EscapeCase {
    const char *name;
    const char16_t *text;
    const char16_t *escaped; // HtmlEscape
    const char16_t *lines; // HtmlLines
};

void PrintTo(const EscapeCase &c, std::ostream *os)
{
    *os << c.name;
}

class HtmlEscapeTest : public ::testing::TestWithParam<EscapeCase> { };

} // namespace

TEST_P(HtmlEscapeTest, MarkupAndTheCodePage)
{
    const QString text = QString::fromUtf16(GetParam().text);
    // An ampersand in the text must be escaped without touching those that the escaping itself
    // adds. "&lt;" gives "&amp;lt;"; replacing "&" after "<" would instead turn a plain "<" into
    // "&amp;lt;".
    EXPECT_EQ(HtmlEscape(text), QString::fromUtf16(GetParam().escaped));
    EXPECT_EQ(HtmlLines(text), QString::fromUtf16(GetParam().lines));
}

// A character that Windows-1252 lacks has no byte in the encoded page, so it has to become a
// decimal reference before encoding. U+263A gives 9786. U+1F600 is two UTF-16 units in the QString
// but must give the single reference 128512, not one for each surrogate.
INSTANTIATE_TEST_SUITE_P(Texts, HtmlEscapeTest,
    ::testing::Values(EscapeCase { "Plain", u"Castle ctf", u"Castle ctf", u"Castle ctf" },
        EscapeCase { "FiveMarkupCharacters", u"a&b<c>d\"e'f", u"a&amp;b&lt;c&gt;d&quot;e&#39;f",
            u"a&amp;b&lt;c&gt;d&quot;e&#39;f" },
        EscapeCase { "AReferenceStaysText", u"&lt;", u"&amp;lt;", u"&amp;lt;" },
        EscapeCase { "Script", u"<script>alert(1)</script>", u"&lt;script&gt;alert(1)&lt;/script&gt;",
            u"&lt;script&gt;alert(1)&lt;/script&gt;" },
        // Windows-1252 holds these; the page carries them as they are.
        EscapeCase { "CodePageLetters", u"caf\u00e9 \u20ac \u2013", u"caf\u00e9 \u20ac \u2013",
            u"caf\u00e9 \u20ac \u2013" },
        // It lacks these: a reference each, one for a character beyond the BMP.
        EscapeCase { "BeyondTheCodePage", u"\u263a \U0001F600 \u0100", u"&#9786; &#128512; &#256;",
            u"&#9786; &#128512; &#256;" },
        EscapeCase { "LineBreaks", u"one\r\ntwo\nthree\rfour", u"one\r\ntwo\nthree\rfour",
            u"one<br>\r\ntwo<br>\r\nthree<br>\r\nfour" },
        EscapeCase { "MarkupAcrossALineBreak", u"<\r\n>", u"&lt;\r\n&gt;", u"&lt;<br>\r\n&gt;" }),
    [](const ::testing::TestParamInfo<EscapeCase> &info) { return std::string(info.param.name); });

namespace {

// What a downloaded map's note may hold.
MapNote hostileNote()
{
    // The fields aim at different places of the page: element text, a link's address, the inside
    // of a quoted attribute and the end of the table itself. The numbers in the alert calls tell
    // the payloads apart when a comparison fails.
    MapNote n;
    n.MapName = u"<script>document.title='x'</script>Dam"_s;
    n.URL = u"javascript:alert(document.cookie)"_s;
    n.Size = u"<img src=x onerror=alert(1)>"_s;
    // The last character is outside Windows-1252 and comes out as "&#9786;", in contrast to the
    // accented letter in Desc, which stays a single byte.
    n.AuthName = u"\"Sam\" & 'Co' \u263a"_s;
    // The web scheme at the front gets this accepted as a link, so the quote after it lands inside
    // the href attribute. It must arrive there as "&quot;", or the attribute would end and the
    // script tag would become markup.
    n.AuthContact = u"http://x.org/\"><script>alert(2)</script>"_s;
    n.Desc = u"<b>bold</b>\r\n<iframe src=\"javascript:alert(3)\"></iframe>\r\ncaf\u00e9"_s;
    n.Rating = u"</td></tr></table><script>alert(4)</script>"_s;
    return n;
}

} // namespace

TEST(HtmlPage, EveryValueOfAHostileNoteIsText)
{
    const QByteArray page = platform::encode1252(DefaultHtmlPage({ hostileNote() }, false));
    // The page's start and end come from their own functions, so a difference found here lies in
    // the map's block. The refused address follows the name in parentheses, then comes the size;
    // the author's name is the text of the contact link. The description keeps its two line breaks
    // as "<br>".
    const QByteArray expected = platform::encode1252(HtmlPageStart())
        + "<table border=\"1\" width=\"100%\">\r\n"
          "  <tr>\r\n"
          "    <td width=\"50%\">&lt;script&gt;document.title=&#39;x&#39;&lt;/script&gt;Dam "
          "(javascript:alert(document.cookie)) &lt;img src=x onerror=alert(1)&gt;</td>\r\n"
          "    <td width=\"50%\">By <a href=\"http://x.org/&quot;&gt;&lt;script&gt;alert(2)&lt;/script&gt;\">"
          "&quot;Sam&quot; &amp; &#39;Co&#39; &#9786;</a></td>\r\n"
          "  </tr>\r\n"
          "  <tr>\r\n"
          "    <td width=\"100%\" colspan=\"2\">&lt;b&gt;bold&lt;/b&gt;<br>\r\n"
          "&lt;iframe src=&quot;javascript:alert(3)&quot;&gt;&lt;/iframe&gt;<br>\r\n"
          "caf\xe9</td>\r\n"
          "  </tr>\r\n"
          "  <tr>\r\n"
          "    <td width=\"100%\" colspan=\"2\"><p align=\"right\">Rating: "
          "&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;script&gt;alert(4)&lt;/script&gt;</td>\r\n"
          "  </tr>\r\n"
          "</table>\r\n"
          "\r\n"
          "<br>\r\n"
          "\r\n"
        + platform::encode1252(HtmlPageEnd());
    // Both sides are bytes, so the comparison also covers the encoding: the accented letter has to
    // be the one byte 0xE9, not a reference or a UTF-8 pair.
    EXPECT_EQ(page, expected);

    // The template's own markup stays markup; what fills it is text.
    EXPECT_EQ(platform::encode1252(TemplateMapBlock(
                  u"<p class=\"r\">%MapName%|%MapSize%|%AuthName%|%Desc%|%Rating%</p>"_s, hostileNote())),
        QByteArray(
            "<p class=\"r\">&lt;script&gt;document.title=&#39;x&#39;&lt;/script&gt;Dam "
            "(javascript:alert(document.cookie))|&lt;img src=x onerror=alert(1)&gt;|"
            "<a href=\"http://x.org/&quot;&gt;&lt;script&gt;alert(2)&lt;/script&gt;\">"
            "&quot;Sam&quot; &amp; &#39;Co&#39; &#9786;</a>|"
            "&lt;b&gt;bold&lt;/b&gt;<br>\r\n"
            "&lt;iframe src=&quot;javascript:alert(3)&quot;&gt;&lt;/iframe&gt;<br>\r\n"
            "caf\xe9|&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;script&gt;alert(4)&lt;/script&gt;</p>\r\n"));
}

// A template fills its placeholders one after another, also inside what an
// earlier one put in: never inside a link's address, whose quotes the later
// value's markup would end.
TEST(HtmlPage, APlaceholderInsideAnAddressStaysText)
{
    // If the address kept its percent signs, filling %AuthName% after %MapName% would put the
    // whole author link inside the map's href. MakeLink writes "%" in an address as "&#37;", so
    // the later search finds nothing there, and a browser still reads the address as typed. Desc
    // is no address: its "%Rating%" stays open to the later fill and becomes 9.
    MapNote n;
    n.MapName = u"Dam"_s;
    n.URL = u"http://x.org/%AuthName%"_s;
    n.AuthName = u"Sam"_s;
    // This holds no quote of its own. Inside another link's address, the quotes of its anchor
    // would end that attribute and leave "onmouseover=" standing as one.
    n.AuthContact = u"http:// onmouseover=alert(1) x="_s;
    n.Desc = u"%Rating%"_s;
    n.Rating = u"9"_s;
    // The template ends without a line break; the CR LF at the end of the result is added to each
    // map's block.
    EXPECT_EQ(TemplateMapBlock(u"%MapName%|%AuthName%|%Desc%"_s, n),
        u"<a href=\"http://x.org/&#37;AuthName&#37;\">Dam</a>|"
        u"<a href=\"http:// onmouseover=alert(1) x=\">Sam</a>|9\r\n"_s);
}

TEST(HtmlPage, DeclaresTheCodePageItIsWrittenIn)
{
    // The charset has to name the code page that encode1252 writes. With another one declared, a
    // browser would misread bytes above 0x7F, such as 0xE9.
    EXPECT_EQ(HtmlPageStart(),
        u"<html>\r\n\r\n<head>\r\n<meta charset=\"windows-1252\">\r\n<title></title>\r\n"
        u"<meta name=\"GENERATOR\" content=\"Tarvex v1.2.3\">\r\n</head>\r\n\r\n<body>\r\n"_s);
}

TEST(HtmlPage, DefaultBlockShowsTheSizeAfterTheNameAndTheTemplateDoesNot)
{
    // There is no address and no contact here, so the name stays plain text and the strings below
    // hold no anchor.
    MapNote n;
    n.MapName = u"Dam"_s;
    n.Size = u"2 MB"_s;
    EXPECT_TRUE(DefaultMapBlock(n, false).contains(u"    <td width=\"50%\">Dam 2 MB</td>\r\n"_s));
    // Placeholder names are matched without regard to case, and the size appears just where the
    // template asks for it, not a second time after the name.
    EXPECT_EQ(TemplateMapBlock(u"[%mapname%|%MAPSIZE%]"_s, n), u"[Dam|2 MB]\r\n"_s);
    // Without notes the page is its start directly followed by its end, with no empty table
    // between them.
    EXPECT_EQ(DefaultHtmlPage({}, true), HtmlPageStart() + HtmlPageEnd());
}

TEST(HtmlPage, PlaceholdersInsideValues)
{
    // The name holds its own placeholder in other case. Filling again and again until none was
    // left would never end on it, so the value is not put in at all and the template's "%MapName%"
    // stands in the result.
    MapNote n;
    n.MapName = u"The %mapname% map"_s;
    n.Desc = u"rated %Rating%"_s;
    n.Rating = u"9"_s;
    // A value holding its own placeholder leaves that placeholder unfilled; a
    // value holding a later one has it filled too.
    EXPECT_EQ(TemplateMapBlock(u"%MapName% / %Desc%"_s, n), u"%MapName% / rated 9\r\n"_s);
}

TEST(HtmlPage, GoldenPagesFromNotes)
{
    MapNote castle;
    castle.MapName = u"Castle"_s;
    castle.AuthName = u"Sam"_s;
    castle.AuthContact = u"http://sam.example.org/~sam@home"_s;
    castle.Desc = u"Castle ctf"_s;
    MapNote dam;
    dam.MapName = u"The Dam"_s;
    dam.URL = u"www.example.org/dm1.zip"_s;
    dam.Size = u"1.2 MB"_s;
    dam.AuthName = u"Jane Doe"_s;
    dam.AuthContact = u"jane@example.org"_s;
    dam.Desc = u"First line\r\nSecond line"_s;
    dam.Rating = u"8/10"_s;
    const QList<MapNote> notes { castle, dam };
    // The golden pages are compared as bytes, so line ends and encoding count as well as the
    // markup. A deliberate change of the layout needs the golden files changed with it.
    EXPECT_EQ(platform::encode1252(DefaultHtmlPage(notes, false)), notetest::goldenBytes(u"default.html"_s));
    EXPECT_EQ(
        platform::encode1252(DefaultHtmlPage(notes, true)), notetest::goldenBytes(u"default-shots.html"_s));
    // The template on disk is Windows-1252 too and has to be decoded first, because
    // TemplateHtmlPage works on text.
    const QString templ = platform::decode1252(notetest::goldenBytes(u"template.txt"_s));
    EXPECT_EQ(
        platform::encode1252(TemplateHtmlPage(notes, templ)), notetest::goldenBytes(u"template.html"_s));
}

namespace {

class ExportSettingsStore : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so what one test stores does not reach the
    // next. The first load below depends on starting without stored keys.
    testsupport::TempEnv env;
    const ExportSettings defaults { 0, kNoTemplate, u"/home/someone/Maps.html"_s };
};

} // namespace

TEST_F(ExportSettingsStore, MissingKeysKeepTheBoxesAndStoredOnesComeBack)
{
    EXPECT_EQ(LoadExportSettings(defaults), defaults);
    // It differs from the defaults in layout, template and output, so a field forgotten in storing
    // or loading shows up. The comma and quotes in the file name must survive the store's own
    // format.
    const ExportSettings chosen { 1, u"/t/layout.txt"_s, u"out, \"x\".html"_s };
    ASSERT_TRUE(StoreExportSettings(chosen));
    // The keys are read past LoadExportSettings to pin their names. Renaming one in both load and
    // store would still pass a round trip but lose what users have already stored.
    EXPECT_EQ(platform::SettingsStore::get(u"Tarvex"_s, u"Export\\HTML"_s, u"Layout"_s), u"1"_s);
    EXPECT_EQ(
        platform::SettingsStore::get(u"Tarvex"_s, u"Export\\HTML"_s, u"Template"_s), u"/t/layout.txt"_s);
    EXPECT_EQ(LoadExportSettings(defaults), chosen);
}

TEST_F(ExportSettingsStore, ALayoutOtherThanOneIsTheDefault)
{
    // Another number, a negative one, a word and an empty value all fall back to layout 0 instead
    // of reaching the window as a choice it does not have.
    for (const QString &stored : { u"5"_s, u"-1"_s, u"abc"_s, u"0"_s, QString() }) {
        ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Export\\HTML"_s, u"Layout"_s, stored));
        EXPECT_EQ(LoadExportSettings(defaults).layout, 0) << qPrintable(stored);
    }
    // Blanks around the number do not matter: " 1 " still chooses the template layout.
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Export\\HTML"_s, u"Layout"_s, u" 1 "_s));
    EXPECT_EQ(LoadExportSettings(defaults).layout, 1);
}

TEST(ExportDefaults, OutputInTheHomeFolder)
{
    // This has to exist before the call, so that the home folder looked up is the temporary one.
    testsupport::TempEnv env;
    EXPECT_EQ(DefaultExportOutput(), env.home() + u"/Maps.html"_s);
}
