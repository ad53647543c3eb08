// The rule tests run without Qt Widgets, in a plain GUI application (offscreen).
#include "tests/support/ChildProcess.h"

#include <QGuiApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TARVEX_TEST_REAL_BUS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tarvex-test-no-bus");
    QGuiApplication app(argc, argv);
    if (const std::optional<int> code = testsupport::runChildModeIfAsked(argc, argv)) return *code;
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
