// The yardstick of the program's start-up: an empty Qt main window, shown,
// left after the first turn of the event loop (as the program leaves with
// ZOR_QUIT_AFTER_START=1).

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1024, 768);
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
