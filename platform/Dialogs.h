// The one door to every message box, input box, file dialog and folder picker,
// so that tests can answer them in advance and see exactly what was asked.
#pragma once

#include <QString>
#include <optional>

namespace platform {

enum class Icon { None, Information, Exclamation, Question, Error };
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { OK, Cancel, Yes, No, Retry, Abort, Ignore };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // text uses CR LF between lines as the system writes it; the real box shows a
    // line break. defaultButton is the 0-based position in the button set.
    virtual Answer message(const QString &text, const QString &title, Icon icon,
        Buttons buttons = Buttons::OK, int defaultButton = 0)
        = 0;
    // Empty optional when cancelled.
    virtual std::optional<QString> input(
        const QString &prompt, const QString &title, const QString &defaultText = QString())
        = 0;
    // Empty text when cancelled. filter is in Qt's form ("Tarvex Profile (*.tvp)").
    virtual QString openFile(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QString saveFile(const QString &title, const QString &folder, const QString &filter,
        const QString &defaultName = QString())
        = 0;
    // The folder browser; empty text when cancelled.
    virtual QString pickFolder(const QString &prompt) = 0;
};

// The process-wide seam: a fake a test set, else the dialogs the program
// installed (the windowed ones), else text on the error output.
Dialogs &dialogs();
// Takes no ownership; passing nullptr takes the fake away again.
void setDialogs(Dialogs *d);
// The program's own dialogs, installed once at start (no ownership taken).
void installDialogs(Dialogs *d);

} // namespace platform
