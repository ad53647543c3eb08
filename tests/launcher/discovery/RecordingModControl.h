// A mod control that records what the launcher tells it; the rules see it
// through the host as the add-in's panel, without a widget.
#pragma once

#include "modcontract/ModControl.h"

#include <QObject>
#include <QStringList>

namespace discoverytest {

class RecordingModControl : public QObject, public ModControl {
    Q_OBJECT
    Q_INTERFACES(ModControl)
public:
    using QObject::QObject;
    QStringList calls;
    void LoadData() override { }
    void SaveData() override { }
    void Clear() override { calls.append(QStringLiteral("Clear")); }
    QString ServerCFGFileAfterMap() override { return QString(); }
    QString ServerCFGFileBeforeMap() override { return QString(); }
    void AddItem(const QString &item, std::optional<int> index) override
    {
        // Item "x" is logged as "AddItem x at index" or "AddItem x"; the index value itself is not
        // recorded.
        calls.append(QStringLiteral("AddItem ") + item + (index ? QStringLiteral(" at index") : QString()));
    }
    void Server(bool) override { }
    void StartGame() override { }
    QString MODDir() const override { return QStringLiteral("Redemption"); }
    void setMODDir(const QString &) override { }
    QString ComLineBeforeMap() override { return QString(); }
    QString ComLineAfterMap() override { return QString(); }
    double DMFlags() override { return 0; }
};

} // namespace discoverytest
