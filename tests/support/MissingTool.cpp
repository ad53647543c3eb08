// What a test does when something scripts/setup installs is missing.
#include "tests/support/MissingTool.h"

#include <QStandardPaths>

namespace testsupport {

bool underCI()
{
    return qEnvironmentVariable("CI").compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

std::string missingTool(const QString &program)
{
    if (!QStandardPaths::findExecutable(program).isEmpty()) return std::string();
    return program.toStdString() + " is not installed";
}

} // namespace testsupport
