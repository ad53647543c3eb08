// The list of a game directory's documents ("Select File To View"), offered
// when there is more than one; each "Display" opens one.
#pragma once

#include "shared/DebugLog.h"

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class frmSelectTextFile : public QDialog {
    Q_OBJECT
public:
    // entries are paths below gameDir, as FindDocFiles gives them.
    // log: the run's debug log.
    frmSelectTextFile(
        const QString &gameDir, const QStringList &entries, DebugLog log, QWidget *parent = nullptr);

    // "Display" and a double click: opens the selected document; the window stays.
    void ShowTextFile();
    void cmdClose_Click();
    // Esc and the window's close button: the same as "Close".
    void reject() override;

    QStringList entries() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refreshDisplay();

    QString gameDir_;
    const DebugLog log_;
    QListWidget *lstTextFiles_ = nullptr;
    QPushButton *cmdDisplay_ = nullptr;
    QPushButton *cmdClose_ = nullptr;
    bool centred_ = false;
};
