// The process-wide dialogs seam.
#include "platform/Dialogs.h"

#include <cstdio>

namespace platform {

namespace {

// Until a program installs its windowed dialogs, a question gets its cautious
// answer and the text goes to the error output, so nothing is lost unseen.
class TextOnlyDialogs : public Dialogs {
public:
    Answer message(const QString &text, const QString &title, Icon, Buttons buttons, int) override
    {
        std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(), text.toLocal8Bit().constData());
        switch (buttons) {
        case Buttons::OK:
            return Answer::OK;
        case Buttons::OKCancel:
        case Buttons::RetryCancel:
        case Buttons::YesNoCancel:
            return Answer::Cancel;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::AbortRetryIgnore:
            return Answer::Abort;
        }
        return Answer::Cancel;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    QString openFile(const QString &, const QString &, const QString &) override { return QString(); }
    QString saveFile(const QString &, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    QString pickFolder(const QString &) override { return QString(); }
};

Dialogs *g_override = nullptr;
Dialogs *g_installed = nullptr;

} // namespace

Dialogs &dialogs()
{
    if (g_override) return *g_override;
    if (g_installed) return *g_installed;
    static TextOnlyDialogs textOnly;
    return textOnly;
}

void setDialogs(Dialogs *d)
{
    g_override = d;
}

void installDialogs(Dialogs *d)
{
    g_installed = d;
}

} // namespace platform
