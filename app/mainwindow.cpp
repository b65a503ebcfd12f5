#include "mainwindow.h"

#include "calculators.h"
#include "codetables.h"
#include "controller.h"
#include "idevice.h"
#include "output/widgetgraph.h"
#include "pageglobals.h"
#include "pageids.h"
#include "protocol.h"
#include "rotaryslider.h"
#include "setup/formmike.h"
#include "top.h"
#include "ui_CMainWindow.h"
#include "ui_FormChTool.h"
#include "ui_FormMike.h"
#include "volume/formchtool.h"
#include "widgetdevice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace
{

// Band the start-up selects in the model before the first page is shown.
constexpr int STARTUP_BAND = 14;

// Should anything keep the event loop running after the window has closed, the
// program still quits after this time.
constexpr int CLOSE_QUIT_TIMEOUT_MS = 300000;
// How long the close lets the writes still waiting, and then the disconnect, take.
constexpr unsigned CLOSE_WRITES_LIMIT_MS = 700;
constexpr unsigned CLOSE_DISCONNECT_LIMIT_MS = 500;

QWidget* directChild(QWidget* parent, const char* name)
{
    return parent ? parent->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly) : nullptr;
}

struct DbLabel {
    const char* name;
    int x;
    int stepFactor; // y = stepFactor * step, except the top label
};

// The level labels of the graph page, top to bottom.
const DbLabel kDbLabels[] = {
    {"label_8", 0, -1}, // "+18", fixed at y 5
    {"label_9", 0, 1},  // "+12"
    {"label_12", 3, 2}, // "+6"
    {"label_10", 0, 3}, // "0dB"
    {"label_13", 3, 4}, // "-6"
    {"label_14", 0, 5}, // "-12"
    {"label_15", 0, 6}, // "-18"
};

struct FreqLabel {
    const char* name;
    double hz;
    int offset;
    int width;
};

// The frequency labels of the graph page, left to right.
const FreqLabel kFreqLabels[] = {
    {"label_16", 20, 11, 35},   {"label_20", 100, 6, 40},   {"label_17", 200, 6, 40},
    {"label_21", 1000, 11, 40}, {"label_18", 2000, 11, 40}, {"label_22", 10000, 8, 40},
    {"label_19", 20000, 1, 40},
};

// True when a style or font change reaches a combo box whose pop-up list is not built yet.
// QComboBox answers either change by building its list (a pop-up frame, a list view with
// its viewport, scroll bars and scroll arrows) to pass the change on, so every combo box of
// every page would carry one from the start. Such a change is held back from the box: the
// list, once built on first use, takes the box's font, palette and style from the box, and
// the box itself is repainted and re-measured as the change would have done.
bool holdBackComboChange(QObject* watched)
{
    QComboBox* combo = qobject_cast<QComboBox*>(watched);
    if (!combo || combo->isEditable())
        return false;
    const QObjectList& children = combo->children();
    const bool listBuilt = std::any_of(children.begin(), children.end(), [](const QObject* child) {
        return child->inherits("QComboBoxPrivateContainer");
    });
    if (listBuilt)
        return false;
    combo->update();
    combo->updateGeometry();
    return true;
}

} // namespace

CMainWindow::CMainWindow() : QMainWindow(nullptr), ui(new Ui::MainWindow)
{
    // Installed before the pages are built, so that the combo boxes' pop-up lists are built
    // on first use (see holdBackComboChange).
    qApp->installEventFilter(this);
    ui->setupUi(this);
    // Precise, so that the sends paced in ticks keep their spacing.
    tickTimer = startTimer(MAIN_TICK_MS, Qt::PreciseTimer);
    laidOutWidth = 1014;
    laidOutHeight = 700;
}

CMainWindow::~CMainWindow()
{
    // The flows that were caught in a wait when the window closed have ended by now.
    resumeWaits();
    qApp->removeEventFilter(this);
    delete ui;
}

CWidgetDevice* CMainWindow::pageContainer() const
{
    return ui->widget;
}

bool CMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (g_top && g_top->device && g_top->device->getBusyLevel() > BUSY_BLOCK_LEVEL)
            return true;
        break;
    case QEvent::StyleChange:
    case QEvent::FontChange:
        if (holdBackComboChange(watched))
            return true;
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainWindow::timerEvent(QTimerEvent* event)
{
    Q_UNUSED(event);
    if (g_top && g_top->device)
        g_top->device->tick();
}

void CMainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layoutPages();
}

void CMainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    layoutPages();
}

void CMainWindow::layoutPages()
{
    const QSize client = size();
    const int w = client.width();
    const int h = client.height();
    if (w == laidOutWidth && h == laidOutHeight)
        return;
    laidOutWidth = w;
    laidOutHeight = h;

    ui->centralwidget->setGeometry(0, 0, w, h);
    QWidget* container = ui->widget;
    container->setGeometry(0, 0, w, h);
    const int wd = container->width();
    const int hd = container->height();

    QWidget* graph = directChild(container, "widget_curve");
    QWidget* editor = directChild(container, "widget_3");
    if (graph)
        graph->setGeometry(105, 85, wd - 105, hd - 480);
    if (editor)
        editor->setGeometry(105, hd - 410, wd - 105, hd - 280);

    if (graph) {
        const int wg = graph->width();
        const int hg = graph->height();
        for (const char* name : {"widgetCurve", "THR_cur"}) {
            if (QWidget* plot = directChild(graph, name))
                plot->setGeometry(21, 5, wg - 35, hg - 31);
        }
        g_graphPlot.width = wg - 35;
        g_graphPlot.height = hg - 31;

        const int step = (hg - 32) / 6;
        for (const DbLabel& l : kDbLabels) {
            if (QWidget* label = directChild(graph, l.name))
                label->setGeometry(l.x, l.stepFactor < 0 ? 5 : l.stepFactor * step, 21, 16);
        }
        const double* hz = freqHzTable();
        for (const FreqLabel& l : kFreqLabels) {
            QWidget* label = directChild(graph, l.name);
            const int code = codeAtOrAbove(hz, FREQ_CODE_COUNT, l.hz);
            if (!label || code >= FREQ_CODE_COUNT)
                continue; // no table entry reaches it: the label keeps its place
            const int x = freqToGraphX(hz[code]);
            label->setGeometry(x + l.offset, 6 * step + 10, l.width, 16);
        }
        // Texts whole with the installed fonts, inside what the window shows.
        if (auto* scaled = qobject_cast<CWidgetGraph*>(graph))
            scaled->fitScaleLabels();
    }

    if (g_top && g_top->device)
        g_top->device->notify(NOTIFY_CURVE_CHANGED, 0, 0);
}

void CMainWindow::closeEvent(QCloseEvent* event)
{
    if (closing) {
        event->accept();
        return;
    }
    closing = true;
    // No tick starts another flow from here on.
    if (tickTimer) {
        killTimer(tickTimer);
        tickTimer = 0;
    }
    IDEVICE* device = g_top ? g_top->device : nullptr;
    IPROTOCOL* protocol = g_top ? g_top->protocol : nullptr;
    if (device && device->isConnected() > 0) {
        // Reads still waiting are of no use any more; the writes go out before the
        // disconnect, which is queued behind them.
        withdrawReads(protocol);
        device->disconnect();
        waitMs(50);
        QTimer::singleShot(CLOSE_QUIT_TIMEOUT_MS, qApp, &QCoreApplication::quit);
        waitMs(200);
        device->setConnected(0);
        waitMs(50);
        // The disconnect must reach the device before the worker stops, and soon: the
        // program is to be gone within two seconds of the close, a slow or silent device
        // notwithstanding.
        letDisconnectThrough(protocol, CLOSE_WRITES_LIMIT_MS, CLOSE_DISCONNECT_LIMIT_MS);
    }
    // Whatever still runs (the disconnect's own reply included) is not waited for.
    if (protocol)
        protocol->withdraw([](const ProtocolRequest&) { return true; });
    // The worker stops first, then the transports close, so no transaction runs on a
    // closing port.
    shutdownLink(g_top);
    waitMs(50);
    // A flow may have been waiting when the close came (this handler then runs inside its
    // wait): its waits end now, so it runs to its end at once and nothing holds the event
    // loop, which is told to quit also while one of the flows' windows is still shown.
    endWaits();
    event->accept();
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::quit();
}

void prepareMainWindow(CMainWindow& window)
{
    CWidgetDevice* pages = window.pageContainer();
    g_formMike = pages->widget;
    g_formDeviceSetup = pages->Formdevicesetup;
    g_formProg = pages->formprog;
    g_formSystemSetup = pages->formsystemsetup;
    g_widgetGraph = pages->widget_curve;
    g_formMikeParams = pages->formmikeparams;
    g_formSubVol = pages->formsubvol;
    g_formChTool = pages->formchtool;

    if (g_formMike)
        g_formMike->ui->verticalSlider->pointerStyle = 1;

    IDEVICE* device = g_top->device;
    device->notify(NOTIFY_SET_PAGE_ID, PAGE_MUSIC_L, 0);
    device->setSelectedBand(STARTUP_BAND);
    device->notify(NOTIFY_INIT, 0, 0);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        window.move(desk.x() + (desk.width() - window.width()) / 2,
                    desk.y() + (desk.height() - window.height()) / 2);
    }

    QFile style(QStringLiteral(":/stylesheet/styleSheet.txt"));
    if (style.open(QIODevice::ReadOnly))
        window.setStyleSheet(QString::fromUtf8(style.readAll()));
}

void showMainWindow(CMainWindow& window)
{
    window.show();
    if (g_formChTool) {
        g_formChTool->ui->btnmike->setChecked(true);
        g_formChTool->selectChannelPage(PAGE_MIC_A);
    }
}
