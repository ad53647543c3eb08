// The Redemption bot mod's panel: skill, bots and arena settings, and the named bots of "botnames.cfg".
#pragma once

#include "modcontract/ModControl.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class TarvexNumberBox;

// Its settings live here whatever MODDir holds.
inline const QString kRedemptionSettingsApp = QStringLiteral("Tarvex\\Addin\\Redemption");
inline const QString kAddinTitle = QStringLiteral("TarvexAddin");

class ReDeMpTiOn : public QWidget, public ModControl {
    Q_OBJECT
    Q_INTERFACES(ModControl)

public:
    explicit ReDeMpTiOn(QWidget *parent = nullptr);

    void LoadData() override;
    void SaveData() override;
    void Clear() override;
    QString ServerCFGFileAfterMap() override;
    QString ServerCFGFileBeforeMap() override;
    void AddItem(const QString &Item, std::optional<int> Index) override;
    void Server(bool bServer) override;
    void StartGame() override;
    QString MODDir() const override;
    void setMODDir(const QString &dir) override;
    QString ComLineBeforeMap() override;
    QString ComLineAfterMap() override;
    double DMFlags() override;

    void LoadBotNames();
    void AddBot(const QString &Bot);
    void WriteBotNames();
    void SetButtons();

private:
    // "When this mod is selected use these additonal options": unticked, the panel adds nothing.
    bool inUse() const;
    void addClicked();
    void editClicked();
    void removeClicked();
    void skillChanged(int value);
    QStringList botLines() const;
    // Writes the list unless the file holds a list that was never read; the
    // user is told when edits of the list do not reach the file.
    bool writeBotList();

    // The bot file (absolute) whose content the list holds: read from it or
    // written to it. Only that file, or a path where nothing is, is written,
    // so a file the panel never read (unreadable, a link loop, a load that
    // never ran) keeps its bots.
    QString botFile_;
    // The list as that file holds it, or as built: edits since show against it.
    QStringList botsInFile_;
    // The panel's settings file could not be read: it is not written over.
    bool storeUnreadable_ = false;
    bool storeProblemTold_ = false;

    QComboBox *cboModDir;
    QCheckBox *chkUseMod;
    QFrame *fraBar;
    QGroupBox *Frame2;
    QSlider *slBotSkill;
    QLabel *Label3;
    QLabel *Label4;
    QCheckBox *chkAutoSkill;
    QCheckBox *chkArena;
    QLabel *Label2;
    TarvexNumberBox *nbBotNum;
    QGroupBox *Frame1;
    QListWidget *lstBots;
    QPushButton *cmdAddBot;
    QPushButton *cmdRemoveBot;
    QPushButton *cmdEditBot;
};
