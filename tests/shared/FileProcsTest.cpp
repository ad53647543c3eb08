// FileExists on a game folder with mixed-case names, and the folder picker through the dialogs seam.
#include "shared/FileProcs.h"

#include "platform/Dialogs.h"
#include "tests/support/CaseName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// A small installation as the current folder: base/maps/DM1.bsp, base/Configs/, Mods/.hidden.
// A path and whether it is there.
struct ExistsCase {
    // Path handed to FileExists. Relative ones are resolved against the temporary folder that
    // SetUp makes current.
    const char16_t *first;
    bool second;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the row, where
// it would otherwise dump the struct's raw bytes.
void PrintTo(const ExistsCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(c.first);
}

// The folder tree is built once for the suite and shared by the rows, which just read it. The
// current folder is process-wide, so it is switched and restored around each row instead.
class FileExistsTest : public ::testing::TestWithParam<ExistsCase> {
protected:
    static void SetUpTestSuite()
    {
        game = new QTemporaryDir;
        ASSERT_TRUE(game->isValid());
        const QDir root(game->path());
        ASSERT_TRUE(root.mkpath(u"base/maps"_s));
        ASSERT_TRUE(root.mkpath(u"base/Configs"_s));
        ASSERT_TRUE(root.mkpath(u"Mods"_s));
        // The names on disk differ in case from several rows, such as DM1.bsp against dm1.BSP. On
        // a case-sensitive file system those rows pass only if FileExists itself ignores case.
        for (const QString &name : { u"base/maps/DM1.bsp"_s, u"base/pak0.sin"_s, u"Mods/.hidden"_s }) {
            QFile f(root.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        QFile readOnly(root.filePath(u"base/readonly.cfg"_s));
        ASSERT_TRUE(readOnly.open(QIODevice::WriteOnly));
        // Leaves the owner nothing but read permission, so the readonly.cfg row shows that a file
        // need not be writable to count as existing.
        readOnly.setPermissions(QFileDevice::ReadOwner);
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the tree from disk. By then TearDown has moved
        // the process out of it.
        delete game;
        game = nullptr;
    }
    void SetUp() override
    {
        // Saved before the assertion below, because TearDown runs even when SetUp fails and needs
        // a folder to return to.
        oldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(game->path()));
    }
    void TearDown() override { QDir::setCurrent(oldDir); }

    static inline QTemporaryDir *game = nullptr;
    QString oldDir;
};

TEST_P(FileExistsTest, FindsFilesAndFoldersIgnoringCase)
{
    const QString path = QString::fromUtf16(GetParam().first);
    EXPECT_EQ(FileExists(path), GetParam().second) << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Paths, FileExistsTest,
    ::testing::Values(ExistsCase { u"", true }, ExistsCase { u"base\\maps\\DM1.bsp", true },
        ExistsCase { u"base\\MAPS\\dm1.BSP", true }, ExistsCase { u"BASE/maps/dm1.bsp", true },
        ExistsCase { u"base\\maps\\dm2.bsp", false }, ExistsCase { u"base\\configs", true },
        ExistsCase { u"base\\configs\\", true }, ExistsCase { u"base\\maps\\dm1.bsp\\", false },
        ExistsCase { u"Mods\\.hidden", true }, ExistsCase { u"base\\readonly.cfg", true },
        ExistsCase { u"base\\maps\\*.bsp", true }, ExistsCase { u"base\\maps\\*.BSP", true },
        ExistsCase { u"base\\maps\\dm?.bsp", true }, ExistsCase { u"base\\maps\\*.cin", false },
        ExistsCase { u"base\\PAK?.SIN", true }, ExistsCase { u"Mods\\*", true },
        ExistsCase { u"nowhere\\*.bsp", false }, ExistsCase { u"nowhere\\at\\all", false },
        ExistsCase { u"Z:\\SiN\\SiN.exe", false }));

TEST(FileExistsAbsolute, FindsAnAbsolutePathAndRefusesAnOverlongOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(FileExists(dir.path()));
    EXPECT_TRUE(FileExists(dir.path() + u"/"_s));
    // A name of 5000 letters is longer than file systems accept; the expected answer is a plain
    // false.
    EXPECT_FALSE(FileExists(dir.path() + u"/"_s + QString(5000, QLatin1Char('x'))));
    // Cut at the null character, this path would name the existing folder and give true. False
    // shows that the text behind the null counts too.
    EXPECT_FALSE(FileExists(dir.path() + QChar(u'\0') + u"x"_s));
}

// Answers the folder picker once and remembers the prompt.
class PickFolderAnswer : public platform::Dialogs {
public:
    explicit PickFolderAnswer(QString answer)
        : m_answer(std::move(answer))
    {
    }
    // The other dialogs report a non-fatal failure and answer as if cancelled, so the test runs on
    // to its own checks. The ASSERT macros would not compile here, since they return without a
    // value.
    platform::Answer message(
        const QString &text, const QString &, platform::Icon, platform::Buttons, int) override
    {
        ADD_FAILURE() << "unexpected message: " << text.toStdString();
        return platform::Answer::Cancel;
    }
    std::optional<QString> input(const QString &prompt, const QString &, const QString &) override
    {
        ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
        return std::nullopt;
    }
    QString openFile(const QString &title, const QString &, const QString &) override
    {
        ADD_FAILURE() << "unexpected open dialog: " << title.toStdString();
        return QString();
    }
    QString saveFile(const QString &title, const QString &, const QString &, const QString &) override
    {
        ADD_FAILURE() << "unexpected save dialog: " << title.toStdString();
        return QString();
    }
    QString pickFolder(const QString &prompt) override
    {
        prompts << prompt;
        return m_answer;
    }
    // Public so that the test can compare the recorded prompts after the calls.
    QStringList prompts;

private:
    QString m_answer;
};

TEST(PickFolder, AsksThroughTheDialogsWithThePrompt)
{
    PickFolderAnswer chosen(u"/home/player/SiN"_s);
    platform::setDialogs(&chosen);
    EXPECT_EQ(PickFolder(u"Please locate your SiN folder"_s), u"/home/player/SiN"_s);
    // Braces are needed: with parentheses this line would declare a function taking a function,
    // not an object.
    PickFolderAnswer cancelled { QString() };
    platform::setDialogs(&cancelled);
    EXPECT_EQ(PickFolder(u"again"_s), QString());
    // Both answer objects are locals, so the pointer is cleared before they go out of scope and a
    // later test cannot reach a dead one.
    platform::setDialogs(nullptr);
    EXPECT_EQ(chosen.prompts, QStringList { u"Please locate your SiN folder"_s });
    EXPECT_EQ(cancelled.prompts, QStringList { u"again"_s });
}

} // namespace
