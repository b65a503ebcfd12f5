// The program's entry point: the heap's huge pages, the single-instance guard and the
// controller with its communication stack first, then the application, the configuration
// file and the main window.

#include "benchprobe.h"
#include "controller.h"
#include "hugepageheap.h"
#include "mainwindow.h"
#include "top.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    // Before anything is built (see hugepageheap.h).
    useHugePageHeap();
    Q_INIT_RESOURCE(w9resources);
    // The single-instance guard comes before the controller's port scan, so a refused
    // start opens no port; the scan still runs before any window exists.
    g_top = startController();
    QApplication app(argc, argv);

    if (!g_top) {
        QMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("程序已经运行！"),
                                 QMessageBox::Ok);
        return -1;
    }
    ensureConfigFile();

    int result = 0;
    {
        CMainWindow window;
        prepareMainWindow(window);
        installBenchProbe(window);
        showMainWindow(window);
        result = app.exec();
    }
    // The window's close has normally done this already.
    shutdownLink(g_top);
    return result;
}
