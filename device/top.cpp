#include "top.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

CTOPVMQ6* g_top = nullptr;

unsigned waitMs(unsigned ms)
{
    if (ms == 0)
        return 0;
    QElapsedTimer timer;
    timer.start();
    unsigned elapsed = 0;
    while (elapsed < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        elapsed = static_cast<unsigned>(timer.elapsed());
    }
    return elapsed;
}
