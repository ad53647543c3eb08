// A Qt style plug-in for tests of the real launcher binary: it sees every window
// as Qt polishes it, writes each modal dialog down (kind, icon, title, text) and
// answers it as the test asked, so a run that meets a message box neither hangs
// nor hides what it said. Loaded with QT_PLUGIN_PATH and QT_STYLE_OVERRIDE=tarvexwatch.
//
//   TARVEX_WATCH_LOG      file to append one record a line to (tab-separated, escaped)
//   TARVEX_WATCH_ANSWERS  message box answers in order ("Yes,No,OK"); then the default button
//   TARVEX_WATCH_FILES    file dialog answers in order, one a line (empty line: cancel); then cancel
//   TARVEX_WATCH_INPUTS   input box answers in order, one a line; then cancel
//   TARVEX_WATCH_TRIGGER  actions or buttons (object names) triggered in order once the main window shows;
//                         "key:F10" sets off the window's shortcut for that key
//   TARVEX_WATCH_GATE     a file that must exist before the first trigger
// The record "shown" is written once the main window is up with no modal window
// open, "idle" once every trigger is done as well.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QShortcut>
#include <QStyleFactory>
#include <QStylePlugin>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QString escaped(QString text)
{
    text.replace(u"\\"_s, u"\\\\"_s);
    text.replace(u"\r"_s, u"\\r"_s);
    text.replace(u"\n"_s, u"\\n"_s);
    text.replace(u"\t"_s, u"\\t"_s);
    return text;
}

// Each record is written and flushed at once, so a run that crashes still leaves it.
void record(const QStringList &fields)
{
    const QString path = qEnvironmentVariable("TARVEX_WATCH_LOG");
    if (path.isEmpty()) return;
    QStringList parts;
    for (const QString &f : fields)
        parts << escaped(f);
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    log.write((parts.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
}

QStringList listFrom(const char *name, QChar separator)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty()) return {};
    return value.split(separator);
}

QString iconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Information:
        return u"Information"_s;
    case QMessageBox::Warning:
        return u"Exclamation"_s;
    case QMessageBox::Question:
        return u"Question"_s;
    case QMessageBox::Critical:
        return u"Error"_s;
    case QMessageBox::NoIcon:
        break;
    }
    return u"None"_s;
}

QMessageBox::StandardButton buttonNamed(const QString &name)
{
    static const QList<std::pair<QString, QMessageBox::StandardButton>> names = {
        { u"OK"_s, QMessageBox::Ok },
        { u"Cancel"_s, QMessageBox::Cancel },
        { u"Yes"_s, QMessageBox::Yes },
        { u"No"_s, QMessageBox::No },
        { u"Retry"_s, QMessageBox::Retry },
        { u"Abort"_s, QMessageBox::Abort },
        { u"Ignore"_s, QMessageBox::Ignore },
    };
    for (const auto &[n, b] : names) {
        if (n == name) return b;
    }
    return QMessageBox::NoButton;
}

QString buttonName(QMessageBox *box, QAbstractButton *button)
{
    switch (box->standardButton(button)) {
    case QMessageBox::Ok:
        return u"OK"_s;
    case QMessageBox::Cancel:
        return u"Cancel"_s;
    case QMessageBox::Yes:
        return u"Yes"_s;
    case QMessageBox::No:
        return u"No"_s;
    case QMessageBox::Retry:
        return u"Retry"_s;
    case QMessageBox::Abort:
        return u"Abort"_s;
    case QMessageBox::Ignore:
        return u"Ignore"_s;
    default:
        break;
    }
    return button ? button->text() : QString();
}

class DialogWatchStyle : public QProxyStyle {
public:
    DialogWatchStyle()
        : QProxyStyle(QStyleFactory::create(u"Fusion"_s))
        , answers_(listFrom("TARVEX_WATCH_ANSWERS", QLatin1Char(',')))
        , files_(listFrom("TARVEX_WATCH_FILES", QLatin1Char('\n')))
        , inputs_(listFrom("TARVEX_WATCH_INPUTS", QLatin1Char('\n')))
        , triggers_(listFrom("TARVEX_WATCH_TRIGGER", QLatin1Char(',')))
        , gate_(qEnvironmentVariable("TARVEX_WATCH_GATE"))
    {
    }

    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        if (!widget->isWindow() || widget->property("tarvexWatchSeen").toBool()) return;
        auto *dialog = qobject_cast<QDialog *>(widget);
        if (!dialog) {
            // A main window: a plain top-level window, not a menu or a tooltip.
            if (widget->windowType() != Qt::Window) return;
            widget->setProperty("tarvexWatchSeen", true);
            record({ u"window"_s, widget->objectName(), widget->windowTitle() });
            if (!main_) {
                main_ = widget;
                startTriggers(widget);
            }
            return;
        }
        dialog->setProperty("tarvexWatchSeen", true);
        QPointer<QDialog> guard(dialog);
        QTimer::singleShot(0, dialog, [this, guard] {
            if (guard) answer(guard);
        });
    }
    using QProxyStyle::polish;

private:
    // Runs once the dialog's own event loop turns; a modeless window is only written down.
    void answer(QDialog *dialog)
    {
        if (!dialog->isVisible()) {
            QPointer<QDialog> guard(dialog);
            QTimer::singleShot(10, dialog, [this, guard] {
                if (guard) answer(guard);
            });
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            QAbstractButton *button = nullptr;
            if (!answers_.isEmpty()) button = box->button(buttonNamed(answers_.takeFirst()));
            if (!button) button = box->defaultButton();
            if (!button) button = box->escapeButton();
            if (!button && !box->buttons().isEmpty()) button = box->buttons().first();
            record({ u"message"_s, iconName(box->icon()), box->windowTitle(), box->text(),
                buttonName(box, button) });
            if (button) QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
            return;
        }
        const bool modal = dialog->isModal() || dialog->windowModality() != Qt::NonModal;
        if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
            const QString path = files_.isEmpty() ? QString() : files_.takeFirst();
            record({ u"file"_s, files->windowTitle(), path.isEmpty() ? u"cancel"_s : path });
            if (path.isEmpty()) {
                files->reject();
            } else {
                files->selectFile(path);
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            }
            return;
        }
        if (auto *input = qobject_cast<QInputDialog *>(dialog)) {
            const bool given = !inputs_.isEmpty();
            const QString text = given ? inputs_.takeFirst() : QString();
            record({ u"input"_s, input->windowTitle(), input->labelText(), given ? text : u"cancel"_s });
            if (given) {
                input->setTextValue(text);
                QMetaObject::invokeMethod(input, "accept", Qt::QueuedConnection);
            } else {
                input->reject();
            }
            return;
        }
        record({ u"dialog"_s, QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle(),
            modal ? u"closed"_s : u"left open"_s });
        if (modal) dialog->reject();
    }

    // One action at a time, each once no modal window is up any more.
    void startTriggers(QWidget *window)
    {
        QPointer<QWidget> guard(window);
        QTimer::singleShot(100, window, [this, guard] {
            if (!guard) return;
            const bool waiting = !guard->isVisible() || QApplication::activeModalWidget();
            if (!waiting && !shown_) {
                shown_ = true;
                record({ u"shown"_s });
            }
            const bool gated = !triggers_.isEmpty() && !gate_.isEmpty() && !QFile::exists(gate_);
            if (waiting || gated) {
                startTriggers(guard);
                return;
            }
            if (triggers_.isEmpty()) {
                record({ u"idle"_s });
                return;
            }
            const QString name = triggers_.takeFirst();
            if (name.startsWith(u"key:"_s)) {
                // The offscreen window is never active, so a key press would not reach a window shortcut.
                const QKeySequence keys(name.mid(4));
                QShortcut *shortcut = nullptr;
                for (QShortcut *s : guard->findChildren<QShortcut *>()) {
                    if (s->key() == keys) shortcut = s;
                }
                record({ u"trigger"_s, name, shortcut ? u"found"_s : u"missing"_s });
                if (shortcut) emit shortcut->activated();
                startTriggers(guard);
                return;
            }
            auto *action = guard->findChild<QAction *>(name);
            auto *button = action ? nullptr : guard->findChild<QAbstractButton *>(name);
            record({ u"trigger"_s, name, action || button ? u"found"_s : u"missing"_s });
            if (action) action->trigger();
            if (button) button->click();
            startTriggers(guard);
        });
    }

    QStringList answers_;
    QStringList files_;
    QStringList inputs_;
    QStringList triggers_;
    QString gate_;
    QPointer<QWidget> main_;
    bool shown_ = false;
};

} // namespace

class DialogWatchPlugin : public QStylePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "DialogWatchStyle.json")
public:
    QStyle *create(const QString &key) override
    {
        return key.compare(u"tarvexwatch"_s, Qt::CaseInsensitive) == 0 ? new DialogWatchStyle : nullptr;
    }
};

#include "DialogWatchStyle.moc"
