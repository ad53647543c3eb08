// The launcher's side of the mod control: loading the add-in, the one control, and its guarded calls.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class ModControl;
class QPluginLoader;
class QWidget;

inline const QString kModControlClass = QStringLiteral("TarvexAddin.ReDeMpTiOn");

// Holds the one mod control. Without a control every call answers its neutral
// value (empty text, 0, nothing done), so the launcher works without the add-in.
class ModControlHost : public QObject {
public:
    // The newest host is the one ModHost() answers until it is destroyed.
    explicit ModControlHost(QObject *owner = nullptr);
    ~ModControlHost() override;

    // The library's file name on this system ("libTarvexAddin.so", "TarvexAddin.dll").
    static QString LibraryFileName();
    // The launcher's own folder first, then the installed plug-in folder.
    static QStringList LibraryCandidates();

    // Tries the libraries in order; the first that offers the control wins.
    // False (and FailureMessage set) when none does.
    bool Load(const QStringList &libraries, QWidget *parent);
    // Asks a plug-in's root object for the control; Load comes here for each library.
    bool CreateFrom(QObject *pluginInstance, QWidget *parent, const QString &libraryPath);
    // What the user is told when the control is missing; empty once it is there.
    QString FailureMessage() const { return m_failure; }

    QWidget *ControlWidget() const { return m_widget; }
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
    QPointer<QWidget> m_widget;
    ModControl *m_control = nullptr;
    QPluginLoader *m_loader = nullptr;
    QString m_failure;
};

// The host of the main window; nullptr before it exists and after it is gone.
ModControlHost *ModHost();

// The serving test on two names.
bool ModControlServes(const QString &modDir, const QString &currentGameDir);

// The guarded procedures: the control's contribution when it serves
// currentGameDir (the mod box text, or "base"), else the neutral value.
QString ComStringMODBeforeMap(const QString &currentGameDir);
QString ComStringMODAftereMap(const QString &currentGameDir);
QString MODcfgBeforeMap(const QString &currentGameDir);
QString MODcfgAfterMap(const QString &currentGameDir);
double MODDMFlags(const QString &currentGameDir);
void MODStartGame(const QString &currentGameDir);

// Builds the host as a child of the main window, loads the add-in, puts the
// control on the page of the second tab of "tabGameType" ("ModControlPage") and
// tells it of each "optHost(0)"/"optHost(1)" click. Without the control the tab
// goes and one message says so.
void AttachModControl(QWidget *main);
void AttachModControl(QWidget *main, const QStringList &libraries);
// The same with a plug-in's root object already at hand (a library loaded elsewhere).
void AttachModControl(QWidget *main, QObject *pluginInstance, const QString &libraryPath);
