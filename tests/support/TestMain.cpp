// Every test program runs inside a QApplication, offscreen.
#include "platform/widgets/InstallQtDialogs.h"
#include "tests/support/ChildProcess.h"

#include <QApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests never reach the user's real keyring: with a bus that leads nowhere
    // the keyring fails at once. A test that starts its own bus sets TARVEX_TEST_REAL_BUS.
    if (qEnvironmentVariableIsEmpty("TARVEX_TEST_REAL_BUS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tarvex-test-no-bus");
    QApplication app(argc, argv);
    platform::installQtDialogs();
    if (const std::optional<int> code = testsupport::runChildModeIfAsked(argc, argv)) return *code;
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
