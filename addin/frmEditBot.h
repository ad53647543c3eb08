// The modal dialog that edits one bot line of the Redemption panel.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class frmEditBot : public QDialog {
    Q_OBJECT

public:
    // Shows line ("name<TAB>model<TAB>skin<TAB>accuracy").
    explicit frmEditBot(const QString &line, QWidget *owner = nullptr);
    // The editor shown modally: the line as "&OK" took it, nothing when it was left
    // with "&Cancel" (or Escape).
    static std::optional<QString> Edit(const QString &line, QWidget *owner);

    // The line as the editor holds it: as it came, or as "&OK" took it.
    const QString &line() const { return m_line; }
    // The line once "&OK" took it; nothing while the editor is open or after "&Cancel".
    std::optional<QString> edited() const
    {
        return m_accepted ? std::optional<QString>(m_line) : std::nullopt;
    }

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
    // The line the editor opened with, for a blank question answered Cancel.
    QString m_openedWith;
    QString m_line;
    bool m_accepted = false;
};
