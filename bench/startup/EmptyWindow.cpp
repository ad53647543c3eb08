// The yardstick of the start-up figure: an empty Qt Widgets window, shown, with its event loop running.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.resize(320, 240);
    window.show();
    return QApplication::exec();
}
