// A scripted stand-in for the dialogs seam: answers in order, records every call,
// and fails the running test on a dialog nobody scripted.
#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QString>
#include <optional>
#include <ostream>
#include <variant>

namespace testsupport {

class FakeDialogs : public platform::Dialogs {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, PickFolder };

    struct Call {
        Kind kind = Kind::Message;
        QString text; // message text, input prompt, picker prompt
        QString title; // also the file dialogs' title
        platform::Icon icon = platform::Icon::None;
        platform::Buttons buttons = platform::Buttons::OK;
        int defaultButton = 0;
        QString defaultText; // input default, save dialog's default name
        QString folder;
        QString filter;
    };

    // Installs itself as platform::dialogs(); the destructor puts the previous one back.
    FakeDialogs();
    ~FakeDialogs() override;
    FakeDialogs(const FakeDialogs &) = delete;
    FakeDialogs &operator=(const FakeDialogs &) = delete;

    // Script, in the order the dialogs will come.
    FakeDialogs &answer(platform::Answer a);
    FakeDialogs &inputText(const QString &text);
    FakeDialogs &inputCancel();
    FakeDialogs &openFileName(const QString &path); // empty = cancelled
    FakeDialogs &saveFileName(const QString &path); // empty = cancelled
    FakeDialogs &folder(const QString &path); // empty = cancelled
    // Scripted answers left at the end are a failure unless allowed here.
    void allowUnused(bool allow = true) { m_allowUnused = allow; }

    const QList<Call> &calls() const { return m_calls; }
    QList<Call> messages() const;
    int pending() const { return int(m_script.size()); }
    void clearCalls() { m_calls.clear(); }

    platform::Answer message(const QString &text, const QString &title, platform::Icon icon,
        platform::Buttons buttons = platform::Buttons::OK, int defaultButton = 0) override;
    std::optional<QString> input(
        const QString &prompt, const QString &title, const QString &defaultText = QString()) override;
    QString openFile(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &title, const QString &folder, const QString &filter,
        const QString &defaultName = QString()) override;
    QString pickFolder(const QString &prompt) override;

private:
    struct Step {
        Kind kind;
        std::variant<platform::Answer, std::optional<QString>, QString> value;
    };
    // The next step when it is of kind; otherwise a test failure naming the dialog.
    std::optional<Step> take(Kind kind, const QString &what);

    QList<Step> m_script;
    QList<Call> m_calls;
    bool m_allowUnused = false;
    platform::Dialogs *m_previous = nullptr;
};

const char *kindName(FakeDialogs::Kind kind);
const char *iconName(platform::Icon icon);
const char *buttonsName(platform::Buttons buttons);
const char *answerName(platform::Answer answer);

// Readable gtest output for the seam's enums.
inline void PrintTo(FakeDialogs::Kind k, std::ostream *os)
{
    *os << kindName(k);
}

} // namespace testsupport

namespace platform {
inline void PrintTo(Icon i, std::ostream *os)
{
    *os << testsupport::iconName(i);
}
inline void PrintTo(Buttons b, std::ostream *os)
{
    *os << testsupport::buttonsName(b);
}
inline void PrintTo(Answer a, std::ostream *os)
{
    *os << testsupport::answerName(a);
}
} // namespace platform
