// The launcher's side of the mod control: loading the add-in, the one control, and its guarded calls.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class DebugLog;
class ModControl;
class QPluginLoader;
class QObject;

inline const QString kModControlClass = QStringLiteral("TarvexAddin.ReDeMpTiOn");

// Holds the one mod control. Without a control every call answers its neutral
// value (empty text, 0, nothing done), so the launcher works without the add-in.
class ModControlHost : public QObject {
public:
    explicit ModControlHost(QObject *owner = nullptr);
    ~ModControlHost() override;

    // The library's file name on this system ("libTarvexAddin.so", "TarvexAddin.dll").
    static QString LibraryFileName();
    // The launcher's own folder first, then the installed plug-in folder.
    static QStringList LibraryCandidates();

    // Makes the control from a plug-in's root object (the window layer knows how:
    // the control is a widget); nullptr when the library does not offer it.
    using Creator = std::function<QObject *(QObject *pluginInstance)>;
    // Tries the libraries in order; the first that offers the control wins.
    // False (and FailureMessage set) when none does.
    bool Load(const QStringList &libraries, const Creator &create, const DebugLog &log);
    // Asks a plug-in's root object for the control; Load comes here for each library.
    bool CreateFrom(QObject *pluginInstance, const Creator &create, const QString &libraryPath);
    // What the user is told when the control is missing; empty once it is there.
    QString FailureMessage() const { return m_failure; }

    // The control's panel (a widget made by the add-in); the window places it.
    QObject *ControlWidget() const { return m_widget; }
    ModControl *Control() const;

    // Made afresh on every call: both names lower-cased, nothing trimmed.
    bool Serves(const QString &currentGameDir) const;

    void LoadData();
    void SaveData();
    void Clear();
    void AddItem(const QString &item);
    void Server(bool host);
    void StartGame();
    QString MODDir() const;
    QString ComLineBeforeMap();
    QString ComLineAfterMap();
    QString ServerCFGFileBeforeMap();
    QString ServerCFGFileAfterMap();
    double DMFlags();

private:
    QPointer<QObject> m_widget;
    ModControl *m_control = nullptr;
    QPluginLoader *m_loader = nullptr;
    QString m_failure;
};

// The serving test on two names.
bool ModControlServes(const QString &modDir, const QString &currentGameDir);

// The guarded procedures: the control's contribution when it serves
// currentGameDir (the mod box text, or "base"), else the neutral value.
QString ComStringMODBeforeMap(ModControlHost *host, const QString &currentGameDir);
QString ComStringMODAftereMap(ModControlHost *host, const QString &currentGameDir);
QString MODcfgBeforeMap(ModControlHost *host, const QString &currentGameDir);
QString MODcfgAfterMap(ModControlHost *host, const QString &currentGameDir);
double MODDMFlags(ModControlHost *host, const QString &currentGameDir);
void MODStartGame(ModControlHost *host, const QString &currentGameDir);
