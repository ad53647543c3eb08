// Qt's standard dialogs in the shapes the system asks for.
#include "platform/widgets/QtDialogs.h"

#include "platform/DialogButtons.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// Each request is translated into a modal Qt dialog and its outcome back into the program's own
// terms, with no state kept between calls. For messages, the same Answer-to-button mapping builds
// the box and later recognises the button that closed it. A cancelled input box gives an empty
// optional, while the file and folder dialogs give an empty string.
QString shownText(const QString &text)
{
    QString t = text;
    // The pairs must go first; replacing each CR alone beforehand would turn one CR LF into two
    // line breaks.
    t.replace(u"\r\n"_s, u"\n"_s);
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(Answer a)
{
    switch (a) {
    case Answer::OK:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

} // namespace

Answer QtDialogs::message(
    const QString &text, const QString &title, Icon icon, Buttons buttons, int defaultButton)
{
    QMessageBox box(qtIcon(icon), title, shownText(text));
    const QList<Answer> answers = buttonAnswers(buttons);
    for (Answer a : answers)
        box.addButton(qtButton(a));
    // defaultButton counts from 0 in the order of answers, not in the order on screen, which Qt
    // arranges by platform. An index out of range leaves the choice of default to Qt.
    if (defaultButton >= 0 && defaultButton < answers.size())
        box.setDefaultButton(qtButton(answers.at(defaultButton)));
    // button() finds only buttons already added, so this has to follow the loop above. Escape and
    // closing the window then count as this button.
    box.setEscapeButton(box.button(qtButton(escapeAnswer(buttons))));
    const int result = box.exec();
    // With standard buttons exec() returns the StandardButton value, so comparing it with each
    // offered answer undoes qtButton.
    for (Answer a : answers) {
        if (result == qtButton(a)) return a;
    }
    return escapeAnswer(buttons);
}

std::optional<QString> QtDialogs::input(
    const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString text
        = QInputDialog::getText(nullptr, title, shownText(prompt), QLineEdit::Normal, defaultText, &ok);
    // ok tells a cancelled box from an empty text that was accepted.
    if (!ok) return std::nullopt;
    return text;
}

QString QtDialogs::openFile(const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(nullptr, title, folder, filter);
}

QString QtDialogs::saveFile(
    const QString &title, const QString &folder, const QString &filter, const QString &defaultName)
{
    // With a name, the dialog opens in folder with that name filled in; QDir::filePath returns an
    // absolute defaultName unchanged, so folder is then ignored.
    const QString start = defaultName.isEmpty() ? folder : QDir(folder).filePath(defaultName);
    // The caller asks its own overwrite question.
    return QFileDialog::getSaveFileName(
        nullptr, title, start, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

QString QtDialogs::pickFolder(const QString &prompt)
{
    return QFileDialog::getExistingDirectory(nullptr, prompt, QDir::homePath(), QFileDialog::ShowDirsOnly);
}

} // namespace platform
