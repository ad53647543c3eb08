// The command windows as drawn, for a look by eye.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace commandstest {

// Saves w as a PNG in /tmp; true when the file was written.
inline bool SaveScreenshot(QWidget *w, const QString &name)
{
    using namespace Qt::StringLiterals;
    return w->grab().save(u"/tmp/"_s + name, "PNG");
}

} // namespace commandstest
