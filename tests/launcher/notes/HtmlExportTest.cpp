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

struct LinkCase {
    const char *name;
    const char16_t *target;
    const char16_t *expected;
};

void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

class MakeLinkTest : public ::testing::TestWithParam<LinkCase> { };

} // namespace

TEST_P(MakeLinkTest, LinksTheText)
{
    EXPECT_EQ(
        MakeLink(u"Text"_s, QString::fromUtf16(GetParam().target)), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Targets, MakeLinkTest,
    ::testing::Values(LinkCase { "NoTarget", u"", u"Text" },
        LinkCase { "Www", u"WWW.Example.org", u"<a href=\"http://WWW.Example.org\">Text</a>" },
        LinkCase { "Ftp", u"Ftp.example.org/x", u"<a href=\"ftp://Ftp.example.org/x\">Text</a>" },
        LinkCase { "AnyOtherSchemeAsTyped", u"gopher://x", u"<a href=\"gopher://x\">Text</a>" },
        LinkCase { "Mail", u"jane@example.org", u"<a href=\"mailto:jane@example.org\">Text</a>" },
        LinkCase { "WebWithAnAt", u"HTTP://x.org/~a@b", u"<a href=\"HTTP://x.org/~a@b\">Text</a>" },
        LinkCase { "FtpWithAnAt", u"ftp.x.org/a@b", u"<a href=\"ftp://ftp.x.org/a@b\">Text</a>" },
        LinkCase { "WwwWithAnAt", u"www.x.org/a@b", u"<a href=\"http://www.x.org/a@b\">Text</a>" }),
    [](const ::testing::TestParamInfo<LinkCase> &info) { return std::string(info.param.name); });

TEST(HtmlPage, DefaultBlockShowsTheSizeAfterTheNameAndTheTemplateDoesNot)
{
    MapNote n;
    n.MapName = u"Dam"_s;
    n.Size = u"2 MB"_s;
    EXPECT_TRUE(DefaultMapBlock(n, false).contains(u"    <td width=\"50%\">Dam 2 MB</td>\r\n"_s));
    EXPECT_EQ(TemplateMapBlock(u"[%mapname%|%MAPSIZE%]"_s, n), u"[Dam|2 MB]\r\n"_s);
    EXPECT_EQ(DefaultHtmlPage({}, true), HtmlPageStart() + HtmlPageEnd());
}

TEST(HtmlPage, PlaceholdersInsideValues)
{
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
    EXPECT_EQ(platform::encode1252(DefaultHtmlPage(notes, false)), notetest::goldenBytes(u"default.html"_s));
    EXPECT_EQ(
        platform::encode1252(DefaultHtmlPage(notes, true)), notetest::goldenBytes(u"default-shots.html"_s));
    const QString templ = platform::decode1252(notetest::goldenBytes(u"template.txt"_s));
    EXPECT_EQ(
        platform::encode1252(TemplateHtmlPage(notes, templ)), notetest::goldenBytes(u"template.html"_s));
}

namespace {

class ExportSettingsStore : public ::testing::Test {
protected:
    testsupport::TempEnv env;
    const ExportSettings defaults { 0, kNoTemplate, u"/home/someone/Maps.html"_s };
};

} // namespace

TEST_F(ExportSettingsStore, MissingKeysKeepTheBoxesAndStoredOnesComeBack)
{
    EXPECT_EQ(LoadExportSettings(defaults), defaults);
    const ExportSettings chosen { 1, u"/t/layout.txt"_s, u"out, \"x\".html"_s };
    ASSERT_TRUE(StoreExportSettings(chosen));
    EXPECT_EQ(platform::SettingsStore::get(u"Tarvex"_s, u"Export\\HTML"_s, u"Layout"_s), u"1"_s);
    EXPECT_EQ(
        platform::SettingsStore::get(u"Tarvex"_s, u"Export\\HTML"_s, u"Template"_s), u"/t/layout.txt"_s);
    EXPECT_EQ(LoadExportSettings(defaults), chosen);
}

TEST_F(ExportSettingsStore, ALayoutOtherThanOneIsTheDefault)
{
    for (const QString &stored : { u"5"_s, u"-1"_s, u"abc"_s, u"0"_s, QString() }) {
        ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Export\\HTML"_s, u"Layout"_s, stored));
        EXPECT_EQ(LoadExportSettings(defaults).layout, 0) << qPrintable(stored);
    }
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Export\\HTML"_s, u"Layout"_s, u" 1 "_s));
    EXPECT_EQ(LoadExportSettings(defaults).layout, 1);
}

TEST(ExportDefaults, OutputInTheHomeFolder)
{
    testsupport::TempEnv env;
    EXPECT_EQ(DefaultExportOutput(), env.home() + u"/Maps.html"_s);
}
