// The HTML export window: every listed map note into one page, in the default
// layout or through a template; its settings are kept between runs.
#pragma once

#include "launcher/notes/HtmlExport.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QRadioButton;

class frmExport : public QDialog {
    Q_OBJECT
public:
    // maps: the manager's list, exported in this order.
    frmExport(const QStringList &maps, QWidget *parent = nullptr);

    int exec() override;
    // However the window closes, its settings are stored.
    void done(int result) override;

    void optLayout_Click();
    void cmdStart_Click();
    void cmdClose_Click();

    ExportSettings settings() const;

private:
    // False when nothing was written; the reason was shown.
    bool exportPage();

    QStringList maps_;
    QRadioButton *optLayout_[2] = {};
    QLineEdit *txtLayoutTemplate_ = nullptr;
    QLineEdit *txtOutput_ = nullptr;
    QPushButton *cmdStart_ = nullptr;
    QPushButton *cmdClose_ = nullptr;
};
