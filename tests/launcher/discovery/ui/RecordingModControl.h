// A mod control that records what the launcher tells it, and a factory offering it.
#pragma once

#include "modcontract/ControlFactory.h"
#include "modcontract/ModControl.h"

#include <QObject>
#include <QStringList>
#include <QWidget>

namespace discoverytest {

// QWidget has to stay the first base, as moc expects the QObject side there. Q_INTERFACES is what
// lets qobject_cast find ModControl on the widget.
class RecordingModControl : public QWidget, public ModControl {
    Q_OBJECT
    Q_INTERFACES(ModControl)
public:
    using QWidget::QWidget;
    // Calls in the order they came. Only Clear and AddItem write here, so the other methods leave
    // no trace.
    QStringList calls;
    void LoadData() override { }
    void SaveData() override { }
    void Clear() override { calls.append(QStringLiteral("Clear")); }
    QString ServerCFGFileAfterMap() override { return QString(); }
    QString ServerCFGFileBeforeMap() override { return QString(); }
    void AddItem(const QString &item, std::optional<int> index) override
    {
        // Only the presence of an index is recorded, not its value: "AddItem x at index" against
        // "AddItem x".
        calls.append(QStringLiteral("AddItem ") + item + (index ? QStringLiteral(" at index") : QString()));
    }
    void Server(bool) override { }
    void StartGame() override { }
    // The folder is fixed: setMODDir() drops its argument, so this answer does not change.
    QString MODDir() const override { return QStringLiteral("Redemption"); }
    void setMODDir(const QString &) override { }
    QString ComLineBeforeMap() override { return QString(); }
    QString ComLineAfterMap() override { return QString(); }
    double DMFlags() override { return 0; }
};

class RecordingFactory : public QObject, public ControlFactory {
    Q_OBJECT
    Q_INTERFACES(ControlFactory)
public:
    // The control made last, null until CreateControl() runs. A parent passed there owns it, so
    // the pointer is good only while that parent lives.
    RecordingModControl *made = nullptr;
    QStringList ControlClasses() const override { return { QStringLiteral("TarvexAddin.ReDeMpTiOn") }; }
    // The class name is ignored: whatever is asked for, a new recording control comes back and
    // replaces the one in made.
    QWidget *CreateControl(const QString &, QWidget *parent) override
    {
        made = new RecordingModControl(parent);
        return made;
    }
};

} // namespace discoverytest
