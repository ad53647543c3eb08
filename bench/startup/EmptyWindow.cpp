// The yardstick of the start-up figure: an empty Qt Widgets window, shown, with
// its event loop running, set up as Tarvex sets up its application (the name,
// the desktop file, the program ending itself when its window is closed) and
// built with the same flags. What Tarvex puts in its window (the icon, the
// controls, the quit signals) is left out: that is what the figure measures.
#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

class EmptyWindow : public QWidget {
protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->accept();
        hide();
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Tarvex"_s);
    QGuiApplication::setDesktopFileName(u"tarvex"_s);
    QApplication::setQuitOnLastWindowClosed(false);
    EmptyWindow window;
    window.setWindowTitle(u"Empty"_s);
    window.resize(320, 240);
    window.show();
    return QApplication::exec();
}
