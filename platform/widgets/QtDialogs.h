// The real dialogs behind platform::dialogs(): Qt message boxes, input boxes and file dialogs.
#pragma once

#include "platform/Dialogs.h"

namespace platform {

class QtDialogs : public Dialogs {
public:
    Answer message(const QString &text, const QString &title, Icon icon, Buttons buttons = Buttons::OK,
        int defaultButton = 0) override;
    std::optional<QString> input(
        const QString &prompt, const QString &title, const QString &defaultText = QString()) override;
    QString openFile(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &title, const QString &folder, const QString &filter,
        const QString &defaultName = QString()) override;
    QString pickFolder(const QString &prompt) override;
};

} // namespace platform
