// The custom-command editor ("Edit Custom Commands"): works on a copy in its
// list and changes the commands only on "OK".
#pragma once

#include "launcher/core/Options.h"
#include "shared/DebugLog.h"

#include <QDialog>

class QListWidget;
class QPushButton;
struct CustomCommands;

class frmEditUser : public QDialog {
    Q_OBJECT
public:
    // log: the run's debug log.
    frmEditUser(Options &options, CustomCommands &commands, DebugLog log, QWidget *parent = nullptr);

    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdClearAll_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // Esc and the window's close button: the same as "Cancel".
    void reject() override;

    QStringList entries() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refreshRemove();
    bool listHolds(const QString &text) const;

    Options &options_;
    const DebugLog log_;
    CustomCommands &commands_;
    QListWidget *lstUserMenu_ = nullptr;
    QPushButton *cmdAdd_ = nullptr;
    QPushButton *cmdRemove_ = nullptr;
    QPushButton *cmdClearAll_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};

// "Edit Custom Comands...": the editor, modally. True when it ended with "OK".
bool EditUserCommands(Options &options, CustomCommands &commands, const DebugLog &log, QWidget *parent);
