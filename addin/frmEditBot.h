// The modal dialog that edits one bot line of the Redemption panel through CurrentBot.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class frmEditBot : public QDialog {
    Q_OBJECT

public:
    // Shows CurrentBot; BotEditCancelled and CurrentBot carry the outcome.
    explicit frmEditBot(QWidget *owner = nullptr);

    void GetBotSettings();
    void SetSkins();
    // The first empty field (blanks trimmed) is told to the user; false then.
    bool OKBotSettings();
    void PutBotSettings();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void okClicked();
    void accuracyMoved(int value);

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *txtName;
    QComboBox *cboModel;
    QComboBox *cboSkin;
    QCheckBox *chkAccuracy;
    QSlider *slAccuracy;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    // What CurrentBot held when the editor opened, for a blank question answered Cancel.
    QString m_openedWith;
};
