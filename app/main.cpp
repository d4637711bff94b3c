#include "app/mainwindow.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    // The images live in the core library, which a linker would drop
    // without an explicit reference.
    Q_INIT_RESOURCE(resources);

    QApplication app(argc, argv);
    // Message boxes without a title show this, not the executable's name.
    QApplication::setApplicationDisplayName(QStringLiteral("Tandrevo"));
    // Ties the windows to the installed menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("tandrevo"));
    MainWindow mainWin;
    mainWin.setWindowIcon(QIcon(QStringLiteral(":/images/app.png")));
    mainWin.show();
    return app.exec();
}
