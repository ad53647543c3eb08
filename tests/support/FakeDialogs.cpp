// The scripted dialogs fake.
#include "tests/support/FakeDialogs.h"

#include "platform/DialogButtons.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace testsupport {

// Plays back a queue of scripted answers in place of real dialogs. The script methods append steps
// to m_script; each dialog method first records its arguments in m_calls, then asks take() for the
// front step and unpacks its value. Failures are added without stopping the test, so a dialog with
// no fitting step still returns a fallback value and the code under test runs on. Construction
// saves the current dialogs before installing this object, so nested fakes must end in reverse
// order.
FakeDialogs::FakeDialogs()
    : m_previous(&platform::dialogs())
{
    platform::setDialogs(this);
}

FakeDialogs::~FakeDialogs()
{
    platform::setDialogs(m_previous);
    // Steps left over mean that a dialog the test expected never came. A step that take() refused
    // because of its kind stays in the script, so it can be counted here too.
    if (!m_allowUnused && !m_script.isEmpty()) {
        ADD_FAILURE() << m_script.size() << " scripted dialog answer(s) never used; the next one was for a "
                      << kindName(m_script.first().kind) << " dialog";
    }
}

FakeDialogs &FakeDialogs::answer(platform::Answer a)
{
    m_script.append({ Kind::Message, a });
    return *this;
}

FakeDialogs &FakeDialogs::inputText(const QString &text)
{
    // Wrapped in an optional so that the variant holds the type input() reads back; a bare QString
    // would select the file path alternative and std::get would throw.
    m_script.append({ Kind::Input, std::optional<QString>(text) });
    return *this;
}

FakeDialogs &FakeDialogs::inputCancel()
{
    // An empty optional means cancel. inputText() with an empty string is different: that is
    // accepted text.
    m_script.append({ Kind::Input, std::optional<QString>() });
    return *this;
}

FakeDialogs &FakeDialogs::openFileName(const QString &path)
{
    m_script.append({ Kind::OpenFile, path });
    return *this;
}

FakeDialogs &FakeDialogs::saveFileName(const QString &path)
{
    m_script.append({ Kind::SaveFile, path });
    return *this;
}

FakeDialogs &FakeDialogs::folder(const QString &path)
{
    m_script.append({ Kind::PickFolder, path });
    return *this;
}

// Filters the record into a copy in call order, which a later clearCalls() does not touch.
QList<FakeDialogs::Call> FakeDialogs::messages() const
{
    QList<Call> out;
    for (const Call &c : m_calls) {
        if (c.kind == Kind::Message) out.append(c);
    }
    return out;
}

// Removes the front step only when its kind fits. With the script Input, Message, a message dialog
// fails the test and leaves both steps, so an input dialog after it still gets its answer.
std::optional<FakeDialogs::Step> FakeDialogs::take(Kind kind, const QString &what)
{
    if (m_script.isEmpty()) {
        ADD_FAILURE() << "Unexpected " << kindName(kind) << " dialog: " << what.toStdString();
        return std::nullopt;
    }
    if (m_script.first().kind != kind) {
        ADD_FAILURE() << "Unexpected " << kindName(kind) << " dialog (the script expected a "
                      << kindName(m_script.first().kind) << " dialog): " << what.toStdString();
        return std::nullopt;
    }
    return m_script.takeFirst();
}

platform::Answer FakeDialogs::message(const QString &text, const QString &title, platform::Icon icon,
    platform::Buttons buttons, int defaultButton)
{
    // Recorded before take(), so a dialog nobody scripted also shows up in calls().
    m_calls.append({ Kind::Message, text, title, icon, buttons, defaultButton, {}, {}, {} });
    const auto step = take(Kind::Message, u"\""_s + text + u"\" titled \""_s + title + u"\""_s);
    if (!step) return platform::escapeAnswer(buttons);
    const platform::Answer a = std::get<platform::Answer>(step->value);
    // The step is already used up here; an answer the box has no button for fails the test and is
    // replaced by the escape answer.
    if (!platform::buttonAnswers(buttons).contains(a)) {
        ADD_FAILURE() << "Scripted answer " << answerName(a) << " is not a button of the "
                      << buttonsName(buttons) << " box \"" << text.toStdString() << "\"";
        return platform::escapeAnswer(buttons);
    }
    return a;
}

std::optional<QString> FakeDialogs::input(
    const QString &prompt, const QString &title, const QString &defaultText)
{
    Call c;
    c.kind = Kind::Input;
    c.text = prompt;
    c.title = title;
    c.defaultText = defaultText;
    m_calls.append(c);
    const auto step = take(Kind::Input, u"\""_s + prompt + u"\" titled \""_s + title + u"\""_s);
    // A missing step and a scripted cancel return the same value; only the recorded test failure
    // tells them apart.
    if (!step) return std::nullopt;
    return std::get<std::optional<QString>>(step->value);
}

QString FakeDialogs::openFile(const QString &title, const QString &folder, const QString &filter)
{
    Call c;
    c.kind = Kind::OpenFile;
    c.title = title;
    c.folder = folder;
    c.filter = filter;
    m_calls.append(c);
    const auto step = take(Kind::OpenFile, u"\""_s + title + u"\" in "_s + folder);
    return step ? std::get<QString>(step->value) : QString();
}

QString FakeDialogs::saveFile(
    const QString &title, const QString &folder, const QString &filter, const QString &defaultName)
{
    Call c;
    c.kind = Kind::SaveFile;
    c.title = title;
    c.folder = folder;
    c.filter = filter;
    c.defaultText = defaultName;
    m_calls.append(c);
    const auto step = take(Kind::SaveFile, u"\""_s + title + u"\" in "_s + folder);
    return step ? std::get<QString>(step->value) : QString();
}

QString FakeDialogs::pickFolder(const QString &prompt)
{
    Call c;
    c.kind = Kind::PickFolder;
    c.text = prompt;
    m_calls.append(c);
    const auto step = take(Kind::PickFolder, u"\""_s + prompt + u"\""_s);
    return step ? std::get<QString>(step->value) : QString();
}

const char *kindName(FakeDialogs::Kind kind)
{
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added kind; the "?" after the switch covers values outside the enum.
    switch (kind) {
    case FakeDialogs::Kind::Message:
        return "message";
    case FakeDialogs::Kind::Input:
        return "input";
    case FakeDialogs::Kind::OpenFile:
        return "open-file";
    case FakeDialogs::Kind::SaveFile:
        return "save-file";
    case FakeDialogs::Kind::PickFolder:
        return "folder";
    }
    return "?";
}

const char *iconName(platform::Icon icon)
{
    switch (icon) {
    case platform::Icon::None:
        return "None";
    case platform::Icon::Information:
        return "Information";
    case platform::Icon::Exclamation:
        return "Exclamation";
    case platform::Icon::Question:
        return "Question";
    case platform::Icon::Error:
        return "Error";
    }
    return "?";
}

const char *buttonsName(platform::Buttons buttons)
{
    switch (buttons) {
    case platform::Buttons::OK:
        return "OK";
    case platform::Buttons::OKCancel:
        return "OKCancel";
    case platform::Buttons::YesNo:
        return "YesNo";
    case platform::Buttons::YesNoCancel:
        return "YesNoCancel";
    case platform::Buttons::RetryCancel:
        return "RetryCancel";
    case platform::Buttons::AbortRetryIgnore:
        return "AbortRetryIgnore";
    }
    return "?";
}

// message() puts this name in its failure text, and the gtest printer for Answer uses it too.
const char *answerName(platform::Answer answer)
{
    switch (answer) {
    case platform::Answer::OK:
        return "OK";
    case platform::Answer::Cancel:
        return "Cancel";
    case platform::Answer::Yes:
        return "Yes";
    case platform::Answer::No:
        return "No";
    case platform::Answer::Retry:
        return "Retry";
    case platform::Answer::Abort:
        return "Abort";
    case platform::Answer::Ignore:
        return "Ignore";
    }
    return "?";
}

} // namespace testsupport
