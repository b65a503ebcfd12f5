// The program's entry point: the controller and its communication stack first,
// then the application, the single-instance guard, the configuration file and
// the main window.

#include "controller.h"
#include "mainwindow.h"
#include "top.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    Q_INIT_RESOURCE(w9resources);
    // The port scan of the controller runs before any window exists.
    g_top = createController();
    QApplication app(argc, argv);

    if (!claimSingleInstance()) {
        QMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("程序已经运行！"),
                                 QMessageBox::Ok);
        return -1;
    }
    ensureConfigFile();

    int result = 0;
    {
        CMainWindow window;
        prepareMainWindow(window);
        showMainWindow(window);
        result = app.exec();
    }
    // The window's close has normally done this already.
    shutdownLink(g_top);
    return result;
}
