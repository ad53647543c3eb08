// The contract between the launcher and a mod control: the operations the launcher calls.
#pragma once

#include <QString>
#include <QtPlugin>
#include <optional>

// A panel that serves one mod folder. Texts cross by value, numbers as doubles.
class ModControl {
public:
    virtual ~ModControl() = default;

    virtual void LoadData() = 0;
    virtual void SaveData() = 0;
    virtual void Clear() = 0;
    // Lines after the server config's "map" line; may be empty.
    virtual QString ServerCFGFileAfterMap() = 0;
    // Lines before the "map" line, each ended by CR LF; may be empty.
    virtual QString ServerCFGFileBeforeMap() = 0;
    // At Index when given, else at the end of the control's mod list.
    virtual void AddItem(const QString &Item, std::optional<int> Index) = 0;
    // true: the user hosts; false: the user joins.
    virtual void Server(bool bServer) = 0;
    // The game is about to start: write what the mod needs now.
    virtual void StartGame() = 0;
    virtual QString MODDir() const = 0;
    virtual void setMODDir(const QString &dir) = 0;
    virtual QString ComLineBeforeMap() = 0;
    virtual QString ComLineAfterMap() = 0;
    // Added to the launcher's deathmatch flags; 0 adds nothing.
    virtual double DMFlags() = 0;
};

#define ModControl_iid "org.tarvex.ModControl/1.0"
Q_DECLARE_INTERFACE(ModControl, ModControl_iid)
