// The real launcher started offscreen on a generated game folder, and closed by the desktop's quit signal.
#include "ShellFixture.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class BinarySmokeTest : public ShellFixture {
protected:
    // The sample generator when it is built, else a bare "base\maps".
    QString sampleGame()
    {
        const QString dir = games.path() + u"/sample sin"_s;
        const QString generator = QStringLiteral(TARVEX_BIN_DIR) + u"/tarvex-sample"_s;
        if (QFileInfo(generator).isExecutable() && QProcess::execute(generator, { dir }) == 0
            && QFileInfo(dir + u"/base"_s).isDir())
            return dir;
        return makeGame(u"sample sin"_s);
    }

    bool waitForLogLine(QProcess &p, const QString &line)
    {
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            if (logLines().contains(line)) return true;
            if (p.state() == QProcess::NotRunning) return false;
            p.waitForFinished(50);
        }
        return false;
    }
};

TEST_F(BinarySmokeTest, StartsOnTheGameFolderAndClosesCleanlyOnSigterm)
{
    const QString program = QStringLiteral(TARVEX_BIN_DIR) + u"/Tarvex"_s;
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    const QString game = sampleGame();
    DebugMode = false;

    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    p.setProcessEnvironment(environment);
    p.setWorkingDirectory(games.path());
    p.start(program, { u"/debug"_s, u"/path:"_s + game, u"/dontsave"_s });
    ASSERT_TRUE(p.waitForStarted());

    const bool shown = waitForLogLine(p, u"Displaying main Tarvex window"_s);
    if (!shown) p.kill();
    ASSERT_TRUE(shown) << p.readAllStandardError().toStdString() << "\nlog:\n"
                       << logLines().join(u"\n"_s).toStdString();

    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);

    const QStringList lines = logLines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.first().startsWith(u"Entering debug mode - Tarvex 1.2.3 - "_s));
    EXPECT_TRUE(lines.contains(u"SiN found (base) in "_s + QFileInfo(game).canonicalFilePath()));
    const QString closing = lines.at(lines.size() - 2);
    EXPECT_TRUE(closing.startsWith(u"Closing Tarvex - "_s)) << closing.toStdString();
    EXPECT_EQ(lines.last(), QString(closing.size(), QLatin1Char('=')));
}

} // namespace
