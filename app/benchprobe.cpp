/*
 * Runs a benchmark probe driven over standard input and output: an event filter reports the main
 * window's first paint, and a socket notifier on standard input collects command lines and runs
 * each one. A running command pumps the event loop while it shows pages, saves pictures, connects
 * or counts context switches, and answers with one line on standard output. showEveryPageOnce is
 * shared by the "pages" and "shots" commands and lets each page paint before the next one is
 * chosen.
 */
#include "benchprobe.h"

#include "aux/auxdialog.h"
#include "delay/formdelaycompress.h"
#include "devicepage.h"
#include "formtoolbutton.h"
#include "idevice.h"
#include "mainwindow.h"
#include "pageglobals.h"
#include "pageids.h"
#include "top.h"
#include "volume/formchtool.h"
#include "widgetdevice.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QPixmap>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Folds seconds and nanoseconds into one count, so 2 s and 5 ns give 2000000005.
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void say(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    // Flushed at once, so a reader on a pipe sees each answer without waiting for the buffer to
    // fill.
    std::fflush(stdout);
}

// Lets the event loop paint what was just shown. For a picture, after at least one of the
// window's ticks too (pages finish some of their layout on the tick), so that it does not
// depend on where in the tick's period the page was chosen.
void settle(bool forPicture = false)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    if (forPicture) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() <= MAIN_TICK_MS + 10)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents();
    }
    QCoreApplication::processEvents();
}

class BenchProbe : public QObject
{
public:
    // Parented to the window, so the probe and its notifier go when the window is destroyed.
    explicit BenchProbe(CMainWindow& w)
        : QObject(&w), window(w), input(STDIN_FILENO, QSocketNotifier::Read, this)
    {
        window.installEventFilter(this);
        connect(&input, &QSocketNotifier::activated, this, [this] { readCommand(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window && event->type() == QEvent::Paint && !framePainted) {
            framePainted = true;
            // The frame is on screen once this paint and its flush are done.
            QTimer::singleShot(0, this, [] { say("first-frame " + QByteArray::number(monotonicNs())); });
        }
        // Returning false lets the paint go on as usual.
        return false;
    }

private:
    void readCommand()
    {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // Zero means the input has ended and a negative value means the read failed; either stops
        // the probe's input and closes the window.
        if (n <= 0) {
            input.setEnabled(false);
            window.close();
            return;
        }
        // Input may arrive in pieces: only text up to a newline is run, and the rest waits in
        // pending for the next read.
        pending.append(buffer, int(n));
        int end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray command = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            run(command);
        }
    }

    void run(const QByteArray& command)
    {
        // A flow pumps events; no second command starts inside it.
        input.setEnabled(false);
        if (command == "pages") {
            showEveryPageOnce(window);
            say("pages-shown");
        } else if (command.startsWith("shots ")) {
            const QString folder = QString::fromLocal8Bit(command.mid(6));
            QDir().mkpath(folder);
            // folder is captured by reference, which holds because the callback runs only inside
            // this call.
            showEveryPageOnce(window, [this, &folder](const QString& name) {
                window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
            });
            say("shots-taken");
        } else if (command.startsWith("formshots ")) {
            formShots(QString::fromLocal8Bit(command.mid(10)));
            say("formshots-taken");
        } else if (command == "connect") {
            auto* bar = window.findChild<FormToolButton*>();
            if (bar) {
                FormToolButton::messageHook = [](QWidget*, const QString&, const QString& text) {
                    say("message " + text.toUtf8().replace('\n', ' '));
                };
                bar->comAction->trigger();
            }
            // Answered whether or not a tool bar was found.
            say("online " + QByteArray::number(g_top->device->isConnected()));
        } else if (command == "switches") {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            // Voluntary and involuntary switches are added into the one number.
            say("switches " + QByteArray::number(qint64(usage.ru_nvcsw) + qint64(usage.ru_nivcsw)));
        } else if (command == "quit") {
            window.close();
            // Returns without enabling the input again, so no further command is read.
            return;
        }
        input.setEnabled(true);
    }

    // Every page's whole form, the parts outside its visible area included, and the
    // auxiliary dialog: a check that a form keeps every pixel when its building changes.
    void formShots(const QString& folder)
    {
        QDir().mkpath(folder);
        QHash<QString, int> seen;
        const QList<CDevicePage*> pages = window.findChildren<CDevicePage*>();
        for (CDevicePage* page : pages) {
            page->ensureForm();
            const QString kind = QString::fromLatin1(page->metaObject()->className());
            // Counts pages per class: two pages of one class are saved as n 0 and 1.
            const int n = seen[kind]++;
            const QSize old = page->size();
            const QRect all = page->childrenRect().united(page->rect());
            // QRect's right and bottom are inclusive, so a 100 by 50 rect at the origin has right
            // 99 and gives width 100.
            page->resize(all.right() + 1, all.bottom() + 1);
            settle(true);
            page->grab().save(folder + QStringLiteral("/form-%1-%2.png").arg(kind).arg(n));
            // The old size comes back after the picture, so the layout is as before.
            page->resize(old);
        }
        auto* aux = new AuxDialog(&window);
        settle(true);
        aux->grab().save(folder + QStringLiteral("/dialog-AuxDialog.png"));
        delete aux;
        settle();
    }

    CMainWindow& window;
    QSocketNotifier input;
    QByteArray pending;
    bool framePainted = false;
};

} // namespace

void installBenchProbe(CMainWindow& window)
{
    if (!qEnvironmentVariableIsSet("W9_BENCH_PROBE"))
        return;
    // Not kept in a variable: the window owns the probe.
    new BenchProbe(window);
}

void showEveryPageOnce(CMainWindow& window, const std::function<void(const QString& name)>& shown)
{
    const auto step = [&shown](const QString& name) {
        // Waits a tick only when a picture is to be taken.
        settle(bool(shown));
        if (shown)
            shown(name);
    };
    CWidgetDevice* pages = window.pageContainer();
    IDEVICE* device = g_top->device;
    // Without the container, the device or the channel tool there is nothing to show.
    if (!pages || !device || !g_formChTool)
        return;
    for (int page = PAGE_MIC_A; page < PAGE_COUNT; ++page) {
        g_formChTool->selectChannelPage(page);
        // Zero-padded to two digits, so page 3 is named page-03.
        const QString name = QStringLiteral("page-%1").arg(page, 2, 10, QLatin1Char('0'));
        step(name);
        if (page == PAGE_DELAY_COMPRESS) {
            QPushButton* view = pages->formdelaycompress->ui->ButDuozd;
            view->click(); // the multi-point view
            step(name + QStringLiteral("-multipoint"));
            // The second click leaves the multi-point view again.
            view->click();
            settle();
        }
    }
    for (int group : {VIEW_GROUP_DEVICE_SETUP, VIEW_GROUP_PROGRAMS, VIEW_GROUP_SYSTEM_SETUP}) {
        device->notify(NOTIFY_VIEW_GROUP, group, 0); // opens
        step(QStringLiteral("group-%1").arg(group));
        device->notify(NOTIFY_VIEW_GROUP, group, 0); // and closes again
        settle();
    }
    // Ends on the microphone A page, whatever page was shown last.
    g_formChTool->selectChannelPage(PAGE_MIC_A);
    settle();
}
