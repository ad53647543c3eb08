// The design the about and welcome windows share.
#include "launcher/uicommon/InfoWindow.h"

#include "platform/Dialogs.h"
#include "shared/AppInfo.h"
#include "shared/FileProcs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Drawn in pure blue; the hand pointer shows over the link.
QLabel *linkLabel(const QString &name, const QString &shown, const QString &tip, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    // The href is only a placeholder that makes the text clickable; the real target stays in
    // webSite_ or mail_. Escaping keeps an "&" or "<" in the shown text from being read as markup.
    label->setText(u"<a href=\"#\" style=\"color:#0000ff\">"_s + shown.toHtmlEscaped() + u"</a>"_s);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With this off, QLabel emits linkActivated instead of opening the "#" itself, and the click
    // handlers depend on that signal.
    label->setOpenExternalLinks(false);
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(tip);
    return label;
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The default format guesses, so a text that looks like markup would be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

QString DocumentationFile(const QString &programDir)
{
    const QDir dir(programDir);
    // The installed place is tried before the source tree. From /src/build/bin the candidates are
    // /src/build/share/doc/tarvex/README.md and then /src/README.md.
    for (const QString &candidate : { u"../share/doc/tarvex/README.md"_s, u"../../README.md"_s }) {
        const QFileInfo info(dir.filePath(candidate));
        // A folder of that name does not count. The path is cleaned of its ".." parts because the
        // window also shows it as the link's text.
        if (info.isFile()) return QDir::cleanPath(info.absoluteFilePath());
    }
    return QString();
}

QString MailTarget(const QString &address)
{
    return u"mailto:"_s + address + u"?subject="_s + app::kTitle + u" v"_s + app::kVersion;
}

// Takes the first icon that is not null: the main window's, the application's, the built-in
// images, then the style's computer icon. mainWindow may be null.
QIcon InfoWindow::mainIcon(QWidget *mainWindow)
{
    QIcon icon = mainWindow ? mainWindow->window()->windowIcon() : QIcon();
    if (icon.isNull()) icon = QApplication::windowIcon();
    // At start-up the program's icon is still being decoded for the windows: its
    // own images serve until then, so a first window never shows a stranger's.
    if (icon.isNull()) {
        for (const int size : { 32, 48, 64 }) {
            const QString file = u":/icons/tarvex-%1.png"_s.arg(size);
            // Only images that exist are added; with none of them the icon stays null and the
            // style's icon below takes over.
            if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
        }
    }
    if (icon.isNull()) icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
    return icon;
}

// Builds all the widgets first, even for a missing address, and hides the unused link rows at the
// end. webSite_ and mail_ are settled on the way, and whether they are empty decides both what is
// shown and whether a click does anything.
InfoWindow::InfoWindow(
    const ProductInfo &info, const QString &text, Qt::Alignment textAlignment, QWidget *mainWindow)
    : QDialog(
        mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setModal(true);

    auto *picIcon = new QLabel(this);
    picIcon->setObjectName(u"picIcon"_s);
    picIcon->setPixmap(mainIcon(mainWindow).pixmap(32, 32));
    picIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblApp_ = plainLabel(app::kTitle + u" v"_s + app::kVersion + u"\n"_s + info.notice, this);
    lblApp_->setObjectName(u"lblApp"_s);
    QFont big = lblApp_->font();
    big.setBold(true);
    lblApp_->setFont(big);

    txtCredits_ = new QTextEdit(this);
    txtCredits_->setObjectName(u"txtCredits"_s);
    txtCredits_->setReadOnly(true);
    txtCredits_->setAcceptRichText(false);
    txtCredits_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One paragraph per line: a CR LF pair would otherwise make two.
    txtCredits_->setPlainText(QString(text).replace(u"\r\n"_s, u"\n"_s));
    // Has to follow setPlainText, which replaces the paragraphs. A separate cursor over the whole
    // document aligns every paragraph without leaving a visible selection, and merging changes the
    // alignment alone.
    QTextCursor all(txtCredits_->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(textAlignment);
    all.mergeBlockFormat(format);
    txtCredits_->setMinimumSize(360, 150);

    if (!info.webSite.isEmpty()) {
        webSite_ = QUrl(u"http://"_s + info.webSite, QUrl::TolerantMode);
    } else {
        const QString doc = DocumentationFile(QCoreApplication::applicationDirPath());
        if (!doc.isEmpty()) webSite_ = QUrl::fromLocalFile(doc);
    }
    // A local README is shown as a path with the platform's separators, not as a file URL. With no
    // target at all this is empty, and the label is hidden below.
    const QString shownSite
        = info.webSite.isEmpty() ? QDir::toNativeSeparators(webSite_.toLocalFile()) : info.webSite;
    lblWebSite_ = linkLabel(u"lblWebSite"_s, shownSite, u"Go to "_s + shownSite, this);
    connect(lblWebSite_, &QLabel::linkActivated, this, &InfoWindow::lblWebSite_Click);
    auto *lblNews = plainLabel(u"For the lastest news and updates go to"_s, this);
    lblNews->setObjectName(u"lblNews"_s);

    // Tested here because MailTarget would give a non-empty "mailto:" text even for an empty
    // address, and the link would then be shown.
    if (!info.eMail.isEmpty()) mail_ = MailTarget(info.eMail);
    // The recipient appears only in the tooltip; the address stands in when no recipient is given.
    const QString recipient = info.recipient.isEmpty() ? info.eMail : info.recipient;
    lblEMail_ = linkLabel(
        u"lblEMail"_s, info.eMail, u"Send an e-mail to "_s + recipient + u" (" + info.eMail + u")"_s, this);
    connect(lblEMail_, &QLabel::linkActivated, this, &InfoWindow::lblEMail_Click);
    // Shows as "send bug reports, questions && sugestions to" does: one ampersand.
    auto *lblBugs = plainLabel(u"send bug reports, questions & sugestions to"_s, this);
    lblBugs->setObjectName(u"lblBugs"_s);

    cmdOK_ = new QPushButton(u"&OK"_s, this);
    cmdOK_->setObjectName(u"cmdOK"_s);
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

    auto *top = new QHBoxLayout;
    top->addWidget(picIcon, 0, Qt::AlignTop);
    top->addWidget(lblApp_, 1);
    auto *links = new QGridLayout;
    links->addWidget(lblNews, 0, 0);
    links->addWidget(lblWebSite_, 0, 1);
    links->addWidget(lblBugs, 1, 0);
    links->addWidget(lblEMail_, 1, 1);
    links->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(txtCredits_);
    layout->addLayout(links);
    layout->addWidget(cmdOK_, 0, Qt::AlignRight);
    // Keeps the dialog at its layout's size hint, so the user cannot resize it and it shrinks when
    // the link rows are hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // No address, no link: the window never offers what cannot be reached.
    lblNews->setVisible(!webSite_.isEmpty());
    lblWebSite_->setVisible(!webSite_.isEmpty());
    lblBugs->setVisible(!mail_.isEmpty());
    lblEMail_->setVisible(!mail_.isEmpty());
    // Otherwise the credits box, created earlier and able to take focus, would come first in the
    // tab order.
    cmdOK_->setFocus();
}

void InfoWindow::lblWebSite_Click()
{
    if (webSite_.isEmpty()) return;
    // A local file is handed over as a plain path, a web address as its URL text.
    const QString target = webSite_.isLocalFile() ? webSite_.toLocalFile() : webSite_.toString();
    // Results up to 32 count as failure and 33 or more as success, the convention of the Windows
    // ShellExecute call.
    if (ShellOpen(target) <= 32)
        platform::dialogs().message(
            u"Unable to open web page\r\nPlease check that your browser\r\nis correctly installed."_s,
            u"Unable To Open Page"_s, platform::Icon::Error);
}

void InfoWindow::lblEMail_Click()
{
    if (mail_.isEmpty()) return;
    if (ShellOpen(mail_) <= 32)
        platform::dialogs().message(
            u"Unable to open email client\r\nPlease check that your email client\r\nis correctly installed."_s,
            u"Unable To E-Mail Client"_s, platform::Icon::Error);
}

// Centres again at each show, on the area left free by task bars. The frame is used because move()
// places the frame's corner: a 400 x 300 frame on a free area of 1920 x 1080 at 0,0 goes to
// 760,390.
void InfoWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
