// The design the about and welcome windows share: the icon, the title and version,
// a text, the web-site and e-mail links and "&OK".
#pragma once

#include "shared/ProductInfo.h"

#include <QDialog>
#include <QIcon>
#include <QUrl>

class QLabel;
class QPushButton;
class QTextEdit;

class InfoWindow : public QDialog {
    Q_OBJECT
public:
    // What the web-site link opens: "http://" + the address, or else the
    // documentation installed with the program; empty when there is neither.
    QUrl webSiteTarget() const { return webSite_; }
    // "mailto:" + address + "?subject=" + title + " v" + version; empty without an address.
    QString mailTarget() const { return mail_; }

    void lblWebSite_Click();
    void lblEMail_Click();

protected:
    // mainWindow gives the picture at the top (its icon); the window is centred on the screen.
    InfoWindow(
        const ProductInfo &info, const QString &text, Qt::Alignment textAlignment, QWidget *mainWindow);

    void showEvent(QShowEvent *event) override;
    // The main window's icon (or the application's) for the picture and the welcome window.
    static QIcon mainIcon(QWidget *mainWindow);

private:
    QUrl webSite_;
    QString mail_;
    QLabel *lblApp_ = nullptr;
    QTextEdit *txtCredits_ = nullptr;
    QLabel *lblWebSite_ = nullptr;
    QLabel *lblEMail_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
};

// The project's README installed beside the program ("../share/doc/tarvex/README.md"
// from its folder), else the source README of a build in the source tree; empty if neither.
QString DocumentationFile(const QString &programDir);
// The e-mail link's target for address, subject title + " v" + version.
QString MailTarget(const QString &address);
