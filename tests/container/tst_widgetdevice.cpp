// The device page container: page order, refresh codes, page layout, group pages, lamps,
// hot keys, the auxiliary dialog and the offline button.

#include "containertestsupport.h"
#include "controlkeys.h"

#include "aux/auxdialog.h"
#include "output/widgetoutchannel.h"
#include "pageids.h"
#include "recordingobserver.h"
#include "setup/formdevicesetup.h"
#include "volume/form3vol.h"
#include "widgetbuttons.h"
#include "widgetdevice.h"

#include "ui_Form3Vol.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace
{
// The pages in the order the container builds them, which is the order of every
// notification and tick; the container itself comes last.
const QStringList PAGE_ORDER = {
    "widgetOut1",         "widgetOut2",        "formtoolbutton",  "widget_curve",    "widget_2",
    "widget_3",           "formcenterparams",  "formmikeparams",  "formcinemavol",   "widgetInGain2",
    "formmikevol",        "formmikeeffect",    "formsubparams",   "formmainvol",     "formsurroundvol",
    "formsurroundparams", "formsubvol",        "widgetInGain1",   "formsystemlocka", "formcentervol",
    "widgetButtons",      "QFormDeviceSetup",  "formmainparams",  "formchtool_2",    "formchtool",
    "formrecorder",       "formdelaycompress", "Formdevicesetup", "formprog",        "formsystemsetup",
};

// The pages the container keeps hidden for good: built and registered, their widgets wait
// for a first show.
const QStringList UNSHOWN_PAGES = {"widgetOut1", "widgetOut2", "widgetButtons", "QFormDeviceSetup"};

const QStringList PARAMETER_PAGES = {"formmikeparams",    "formmainparams", "formsubparams",
                                     "formcenterparams",  "formmikeeffect", "formcinemavol",
                                     "formsurroundparams"};
const QStringList VOLUME_PANELS = {"formmainvol", "formmikevol", "formcentervol", "formsubvol",
                                   "formsurroundvol"};
const QStringList GROUP_PAGES = {"Formdevicesetup", "formprog", "formsystemsetup"};
} // namespace

class TestWidgetDevice : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pagesRegisterInBuildOrder();
    void startUpLimitsComeFromBothSetupPages();
    void eachPageDoesItsPart_data();
    void eachPageDoesItsPart();
    void hiddenButtonBarFollowsTheDevice();
    void unshownPageBuildsItsFormOnFirstShow();
    void buttonBarBuiltLateKeepsItsPlaceAndSetupPage();
    void refreshCodesOfTheContainer();
    void layoutForPage_data();
    void layoutForPage();
    void layoutPlacesThePages();
    void groupToggleOpensAndCloses();
    void groupSwitchAndPageChoiceCloseGroups();
    void unknownGroupOnlyHidesModePanel();
    void lampsFollowTheConnection();
    void hotKeys_data();
    void hotKeys();
    void hotKeysWithAFocusedControl_data();
    void hotKeysWithAFocusedControl();
    void hotKeysWorkInTheWholeWindow();
    void f12RunsAFreshAuxDialog();
    void offlineButton_data();
    void offlineButton();
    void inputBlocking();

private:
    QWidget* page(const QString& name) const { return container->findChild<QWidget*>(name); }
    bool shown(const QString& name) const { return page(name)->isVisibleTo(container.get()); }

    std::unique_ptr<TestController> ctl;
    std::unique_ptr<CWidgetDevice> container;
};

void TestWidgetDevice::init()
{
    ctl = std::make_unique<TestController>();
    container = std::make_unique<CWidgetDevice>();
}

void TestWidgetDevice::cleanup()
{
    container.reset();
    QCOMPARE(ctl->device.observers.size(), 0);
    ctl.reset();
}

void TestWidgetDevice::pagesRegisterInBuildOrder()
{
    const QStringList names = ctl->device.registeredNames();
    QStringList pages;
    for (const QString& name : names)
        if (PAGE_ORDER.contains(name))
            pages << name;
    QCOMPARE(pages, PAGE_ORDER);
    // The container registers last, once; the developer form and the effect button page never.
    QCOMPARE(ctl->device.registered.last(), static_cast<IDISPWIDGET*>(container.get()));
    QCOMPARE(ctl->device.registered.count(container.get()), 1);
    QVERIFY(!names.contains("widget"));
    QVERIFY(!names.contains("formeffectpar"));
    // The pages nobody sees are the pages themselves, registered, their forms waiting.
    QVERIFY(qobject_cast<CWidgetOutChannel*>(page("widgetOut1")));
    QVERIFY(qobject_cast<CWidgetOutChannel*>(page("widgetOut2")));
    QVERIFY(qobject_cast<CWidgetButtons*>(page("widgetButtons")));
    QVERIFY(qobject_cast<FormDeviceSetup*>(page("QFormDeviceSetup")));
    QCOMPARE(page("QFormDeviceSetup")->parentWidget(), page("widgetButtons"));
    for (const QString& name : UNSHOWN_PAGES) {
        auto* unshown = qobject_cast<CDevicePage*>(page(name));
        QVERIFY2(unshown && !unshown->formBuilt(), qPrintable(name));
        QVERIFY2(unshown->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size() ==
                     (name == QLatin1String("widgetButtons") ? 1 : 0),
                 qPrintable(name));
    }
    QVERIFY(container->widget_3->formBuilt());
    QVERIFY(!shown("widgetButtons"));
    QVERIFY(!container->widget->isVisibleTo(container.get()));
    QVERIFY(!shown("formrecorder"));
    QVERIFY(!shown("formdelaycompress"));
    QVERIFY(!shown("widget_logo"));
    QVERIFY(!shown("widget_backbmp1_7"));
    QCOMPARE(container->stackedWidget->currentIndex(), 5);
}

// Both device setup pages, the group page and the one in the hidden button bar, announce the
// fourteen limits while they are built, then the curves and that the limits apply.
void TestWidgetDevice::startUpLimitsComeFromBothSetupPages()
{
    container.reset();
    RecordingObserver log(&ctl->device);
    container = std::make_unique<CWidgetDevice>();
    QCOMPARE(log.count(NOTIFY_VOLUME_LIMIT), 2 * 14);
    QCOMPARE(log.count(NOTIFY_LIMITS_APPLIED), 2);
}

// What each page does on the device's side, shown or not: without the page on the observer
// list one of its deeds is missing. Each channel editor loads a program into the channel
// records and redraws the channel on show (as the sing/dance panel does too); each device
// setup page asks for the setup index when the device answers the connect, and announces the
// limits of a loaded program.
void TestWidgetDevice::eachPageDoesItsPart_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("code");  // the notification the pages answer
    QTest::addColumn<int>("deed");  // what they raise (a refresh code), or -1: the setup index reads
    QTest::addColumn<int>("byAll"); // how many of it the pages do together
    QTest::newRow("widgetOut1 loads the program, redraws the channel")
        << "widgetOut1" << NOTIFY_PROGRAM_LOADED << NOTIFY_CURVE_CHANGED << 4;
    QTest::newRow("widgetOut2 loads the program, redraws the channel")
        << "widgetOut2" << NOTIFY_PROGRAM_LOADED << NOTIFY_CURVE_CHANGED << 4;
    QTest::newRow("widget_3 loads the program, redraws the channel")
        << "widget_3" << NOTIFY_PROGRAM_LOADED << NOTIFY_CURVE_CHANGED << 4;
    QTest::newRow("QFormDeviceSetup reads the setup index") << "QFormDeviceSetup" << 2 << -1 << 2;
    QTest::newRow("Formdevicesetup reads the setup index") << "Formdevicesetup" << 2 << -1 << 2;
    QTest::newRow("QFormDeviceSetup announces the program's limits")
        << "QFormDeviceSetup" << NOTIFY_PROGRAM_LOADED << int(NOTIFY_LIMITS_APPLIED) << 2;
    QTest::newRow("Formdevicesetup announces the program's limits")
        << "Formdevicesetup" << NOTIFY_PROGRAM_LOADED << int(NOTIFY_LIMITS_APPLIED) << 2;
}

void TestWidgetDevice::eachPageDoesItsPart()
{
    QFETCH(QString, page);
    QFETCH(int, code);
    QFETCH(int, deed);
    QFETCH(int, byAll);
    RecordingDevice& dev = ctl->device;
    dev.setSelectedChannel(CH_CENTER);
    RecordingObserver log(&dev);
    auto deeds = [&] {
        log.clear();
        dev.sent.clear();
        dev.notify(code, 0, 0);
        if (deed < 0)
            return int(dev.sent.count(Sent{QStringLiteral("setupIndex")}));
        // The editors redraw the channel on show; the setup pages announce to every channel.
        return int(log.all().count(Refresh{deed, deed == NOTIFY_CURVE_CHANGED ? CH_CENTER : 0, 0}));
    };
    QCOMPARE(deeds(), byAll);
    auto* observer = dynamic_cast<IDISPWIDGET*>(this->page(page));
    QVERIFY(observer);
    dev.removeObserver(observer);
    QCOMPARE(deeds(), byAll - 1);
}

// The hidden button bar follows every refresh, its form or not: the port search is offered
// only while offline.
void TestWidgetDevice::hiddenButtonBarFollowsTheDevice()
{
    CWidgetButtons* bar = container->widgetButtons;
    ctl->device.setConnected(1);
    ctl->device.notify(2, 0, 0);
    QVERIFY(!bar->actionSearch->isEnabled());
    ctl->device.setConnected(0);
    ctl->device.notify(3, 0, 0);
    QVERIFY(bar->actionSearch->isEnabled());
    QVERIFY(!bar->formBuilt());
}

void TestWidgetDevice::unshownPageBuildsItsFormOnFirstShow()
{
    const QList<IDISPWIDGET*> registered = ctl->device.registered;
    container->show();
    QVERIFY(QTest::qWaitForWindowExposed(container.get()));
    CWidgetOutChannel* editor = container->widgetOut1;
    QVERIFY(!editor->formBuilt());
    container->stackedWidget->setCurrentWidget(editor);
    QVERIFY(editor->formBuilt());
    QVERIFY(editor->ui.peqwidget->isVisibleTo(editor) || editor->ui.geqwidget->isVisibleTo(editor));
    QVERIFY(editor->isVisible());
    // In the stack's place; the page was on the observer list all along.
    QCOMPARE(editor->geometry(), container->stackedWidget->rect());
    QCOMPARE(ctl->device.registered, registered);
    QVERIFY(!container->widgetOut2->formBuilt());
}

// The button bar built when first shown keeps what the container gave it: its place, its size
// limits, and the device setup page placed in it, which lies above the bar's buttons.
void TestWidgetDevice::buttonBarBuiltLateKeepsItsPlaceAndSetupPage()
{
    CWidgetButtons* bar = container->widgetButtons;
    const QRect place = bar->geometry();
    container->show();
    QVERIFY(QTest::qWaitForWindowExposed(container.get()));
    bar->show();
    QVERIFY(bar->formBuilt());
    QCOMPARE(bar->geometry(), place);
    QCOMPARE(bar->minimumSize(), QSize(10, 10));
    QCOMPARE(bar->maximumSize(), QSize(700, 310));
    QVERIFY(bar->btnConnect->isVisible());
    FormDeviceSetup* setup = container->QFormDeviceSetup;
    QVERIFY(setup->isHidden());
    QVERIFY(!setup->formBuilt());
    const QObjectList children = bar->children();
    QCOMPARE(children.indexOf(setup), children.size() - 1);
    setup->show();
    QVERIFY(setup->formBuilt());
    QCOMPARE(setup->geometry(), QRect(440, 140, 141, 171));
}

void TestWidgetDevice::refreshCodesOfTheContainer()
{
    IDEVICE& dev = ctl->device;
    // Set-page-id only records the page.
    dev.notify(NOTIFY_SET_PAGE_ID, PAGE_CENTER, 0);
    QCOMPARE(int(container->currentPageId), PAGE_CENTER);
    QVERIFY(shown("formmainparams")); // still the music layout of construction
    QVERIFY(!shown("formcenterparams"));
    // Show-page records it and lays it out.
    dev.notify(NOTIFY_SHOW_PAGE, PAGE_SUB, 0);
    QCOMPARE(int(container->currentPageId), PAGE_SUB);
    QVERIFY(shown("formsubparams"));
    // Other codes leave the container alone.
    dev.notify(NOTIFY_CHANNEL_SELECTED, PAGE_ECHO, 0);
    dev.notify(2, PAGE_ECHO, 0);
    QCOMPARE(int(container->currentPageId), PAGE_SUB);
    QVERIFY(shown("formsubparams"));
}

void TestWidgetDevice::layoutForPage_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("parameterPage"); // empty: the pages of the previous layout stay
    QTest::addColumn<bool>("editor");
    QTest::addColumn<bool>("modePanel");
    QTest::addColumn<bool>("recorder");
    QTest::addColumn<bool>("delay");

    QTest::newRow("mic A") << PAGE_MIC_A << "formmikeparams" << true << false << false << false;
    QTest::newRow("mic B") << PAGE_MIC_B << "formmikeparams" << true << false << false << false;
    QTest::newRow("music L") << PAGE_MUSIC_L << "formmainparams" << true << false << false << false;
    QTest::newRow("music R") << PAGE_MUSIC_R << "formmainparams" << true << false << false << false;
    QTest::newRow("sub") << PAGE_SUB << "formsubparams" << true << true << false << false;
    QTest::newRow("center") << PAGE_CENTER << "formcenterparams" << true << true << false << false;
    QTest::newRow("echo") << PAGE_ECHO << "formmikeeffect" << true << false << false << false;
    QTest::newRow("main L") << PAGE_MAIN_L << "formcinemavol" << true << true << false << false;
    QTest::newRow("main R") << PAGE_MAIN_R << "formcinemavol" << true << true << false << false;
    QTest::newRow("surround L") << PAGE_SURROUND_L << "formsurroundparams" << true << true << false << false;
    QTest::newRow("surround R") << PAGE_SURROUND_R << "formsurroundparams" << true << true << false << false;
    QTest::newRow("reverb") << PAGE_REVERB << "formmikeeffect" << true << false << false << false;
    QTest::newRow("recorder") << PAGE_RECORD << QString() << false << true << true << false;
    QTest::newRow("delay") << PAGE_DELAY_COMPRESS << QString() << false << true << false << true;
    QTest::newRow("beyond 13") << 14 << QString() << true << true << false << false;
}

void TestWidgetDevice::layoutForPage()
{
    QFETCH(int, pageId);
    QFETCH(QString, parameterPage);
    QFETCH(bool, editor);
    QFETCH(bool, modePanel);
    QFETCH(bool, recorder);
    QFETCH(bool, delay);

    // Start from the subwoofer page with a group page open.
    container->layoutForPage(PAGE_SUB);
    ctl->device.notify(NOTIFY_VIEW_GROUP, VIEW_GROUP_PROGRAMS, 0);
    ctl->device.notify(NOTIFY_SHOW_PAGE, PAGE_SUB, 0);
    container->formsystemlocka->show();
    for (const QString& panel : VOLUME_PANELS)
        page(panel)->show();

    container->layoutForPage(pageId);

    QCOMPARE(shown("widget_curve"), editor);
    QCOMPARE(shown("widget_3"), editor);
    // The mode panel lies in the editor: unchanged (and unseen) while the editor is hidden.
    QCOMPARE(container->formchtool_2->isVisibleTo(container->widget_3), modePanel);
    QCOMPARE(shown("formrecorder"), recorder);
    QCOMPARE(shown("formdelaycompress"), delay);
    const QString stays = parameterPage.isEmpty() ? QStringLiteral("formsubparams") : parameterPage;
    for (const QString& name : PARAMETER_PAGES)
        QCOMPARE(page(name)->isVisibleTo(container->widget_3), name == stays);
    if (!parameterPage.isEmpty())
        QVERIFY(!shown("formeffectpar"));
    for (const QString& name : VOLUME_PANELS + GROUP_PAGES + QStringList{"formsystemlocka"})
        QVERIFY2(!shown(name), qPrintable(name));
    if (pageId == PAGE_ECHO || pageId == PAGE_REVERB)
        QCOMPARE(container->formmikeeffect->geometry(), QRect(631, pageId == PAGE_ECHO ? 15 : 190, 485, 380));
}

void TestWidgetDevice::layoutPlacesThePages()
{
    container->layoutForPage(PAGE_MIC_A);
    QCOMPARE(container->formrecorder->geometry(), QRect(105, 83, 910, 554));
    QCOMPARE(container->formdelaycompress->geometry(), QRect(105, 83, 910, 630));
    for (const QString& name : VOLUME_PANELS)
        QCOMPARE(page(name)->geometry(), QRect(588, 522, 415, 178));
    for (const char* name : {"formsubparams", "formcenterparams", "formsurroundparams", "formcinemavol"})
        QCOMPARE(page(name)->geometry(), QRect(635, 16, 305, 350));
    QCOMPARE(container->formmainparams->geometry(), QRect(520, 315, 400, 100));
    QCOMPARE(container->formmikeparams->geometry(), QRect(525, 315, 400, 100));
    QCOMPARE(container->formeffectpar->geometry(), QRect(525, 338, 115, 100));
    QCOMPARE(container->formmikeeffect->geometry(), QRect(631, 16, 485, 380));
    // Pages of the same pair share one object; the channel bar selects the channel.
    QCOMPARE(container->formmikeparams->parentWidget(), static_cast<QWidget*>(container->widget_3));
}

void TestWidgetDevice::groupToggleOpensAndCloses()
{
    container->layoutForPage(PAGE_SUB);
    for (int group : {VIEW_GROUP_DEVICE_SETUP, VIEW_GROUP_PROGRAMS, VIEW_GROUP_SYSTEM_SETUP}) {
        const QString target = GROUP_PAGES.at(group);
        ctl->device.notify(NOTIFY_VIEW_GROUP, group, 0);
        QVERIFY(shown(target));
        QVERIFY(!shown("widget_curve"));
        QVERIFY(!shown("widget_3"));
        QVERIFY(!shown("formchtool_2"));
        QVERIFY(!shown("formrecorder"));
        QVERIFY(!shown("formdelaycompress"));
        QCOMPARE(page(target)->geometry(),
                 group == VIEW_GROUP_DEVICE_SETUP ? QRect(105, 85, 930, 800) : QRect(105, 85, 930, 650));

        ctl->device.notify(NOTIFY_VIEW_GROUP, group, 0);
        QVERIFY(!shown(target));
        QVERIFY(shown("widget_curve"));
        QVERIFY(shown("widget_3"));
        QVERIFY(!shown("formchtool_2"));
        QVERIFY(!shown("formrecorder"));
        QVERIFY(!shown("formdelaycompress"));
    }
}

void TestWidgetDevice::groupSwitchAndPageChoiceCloseGroups()
{
    ctl->device.notify(NOTIFY_VIEW_GROUP, VIEW_GROUP_DEVICE_SETUP, 0);
    ctl->device.notify(NOTIFY_VIEW_GROUP, VIEW_GROUP_PROGRAMS, 0);
    QVERIFY(!shown("Formdevicesetup"));
    QVERIFY(shown("formprog"));
    QVERIFY(!shown("widget_curve"));
    QVERIFY(!shown("widget_3"));

    ctl->device.notify(NOTIFY_SHOW_PAGE, PAGE_CENTER, 0);
    for (const QString& name : GROUP_PAGES)
        QVERIFY(!shown(name));
    QVERIFY(shown("widget_3"));
    QVERIFY(shown("formcenterparams"));
}

void TestWidgetDevice::unknownGroupOnlyHidesModePanel()
{
    container->layoutForPage(PAGE_MAIN_L);
    ctl->device.notify(NOTIFY_VIEW_GROUP, 7, 0);
    QVERIFY(!shown("formchtool_2"));
    QVERIFY(shown("widget_3"));
    QVERIFY(shown("formcinemavol"));
    for (const QString& name : GROUP_PAGES)
        QVERIFY(!shown(name));
    QCOMPARE(container->formprog->geometry(), QRect(105, 85, 930, 650));
}

void TestWidgetDevice::lampsFollowTheConnection()
{
    const QString offlinePicture = QStringLiteral("background:url(:/n4/N4/konline1.png);");
    const QString onlinePicture = QStringLiteral("background:url(:/n4/N4/konline2.png);");
    QCOMPARE(container->lastConnected, -5);
    ctl->device.tick(); // the first tick paints both, also offline
    QCOMPARE(container->widget_online->styleSheet(), offlinePicture);
    QCOMPARE(container->widget_online_2->styleSheet(), QStringLiteral("background:url(:/n4/N4/led01.png);"));

    ctl->device.setConnected(1);
    ctl->device.tick();
    QCOMPARE(container->widget_online->styleSheet(), onlinePicture);
    QCOMPARE(container->widget_online_2->styleSheet(), QStringLiteral("background:url(:/n4/N4/led02.png);"));

    // An unchanged state sets nothing again.
    container->widget_online->setStyleSheet(QString());
    ctl->device.tick();
    QCOMPARE(container->widget_online->styleSheet(), QString());
}

namespace
{
// Whether a line edit of this platform claims Control and the key for itself (select-all
// and the platform's editing bindings), asked of the line edit rather than assumed.
bool lineEditClaims(int key)
{
    QLineEdit edit(QStringLiteral("12.5"));
    QKeyEvent override(QEvent::ShortcutOverride, key, Qt::ControlModifier, controlKeyText(Qt::Key(key)));
    override.ignore();
    QApplication::sendEvent(&edit, &override);
    return override.isAccepted();
}

QLineEdit* editOf(QWidget* w)
{
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit;
    return w->findChild<QLineEdit*>();
}
} // namespace

// A focused control that uses a key keeps it; the keys it passes on (and the keys of a
// button, slider or combo) step the strip once per press, auto-repeat included.
void TestWidgetDevice::hotKeysWithAFocusedControl_data()
{
    QTest::addColumn<QString>("focus"); // object name of the focused control
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("row"); // the row a step reaches: music, mic or effect

    // A spin box of the channel editor with each key; its slider, combo and button and the
    // graph with Ctrl+A, the key a text field would keep.
    const struct {
        Qt::Key key;
        const char* name;
        const char* row;
    } keys[] = {{Qt::Key_Q, "Q", "music"}, {Qt::Key_A, "A", "music"},  {Qt::Key_W, "W", "mic"},
                {Qt::Key_S, "S", "mic"},   {Qt::Key_E, "E", "effect"}, {Qt::Key_D, "D", "effect"}};
    for (const auto& k : keys)
        QTest::addRow("spin box ctrl+%s", k.name) << "spbxOutHPFFreq" << int(k.key) << k.row;
    for (const char* control : {"sldrOutHPFFreq", "cbxHPFSlope", "btnBypass", "widgetCurve"})
        QTest::addRow("%s ctrl+A", control) << control << int(Qt::Key_A) << "music";
}

void TestWidgetDevice::hotKeysWithAFocusedControl()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, row);

    container->show();
    container->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(container.get()));
    container->layoutForPage(PAGE_MUSIC_L);
    QWidget* control = container->widget_3->findChild<QWidget*>(focus);
    if (!control)
        control = container->widget_curve->findChild<QWidget*>(focus);
    QVERIFY2(control, qPrintable(focus));
    control->setFocus();
    QVERIFY(control->hasFocus());
    QLineEdit* edit = editOf(control);
    if (edit)
        edit->deselect();
    const QString textBefore = edit ? edit->text() : QString();
    const bool kept = edit && lineEditClaims(key);

    controlKeyClick(control, Qt::Key(key));
    // A held key: the auto-repeated press goes the same way.
    controlKeyRepeat(control, Qt::Key(key));

    Form3Vol* volumes = container->widget_2;
    const int up = (key == Qt::Key_A || key == Qt::Key_S || key == Qt::Key_D) ? 1 : -1;
    const int steps = kept ? 0 : 2 * up;
    QCOMPARE(int(volumes->musicVolume), 21 + (row == "music" ? steps : 0));
    QCOMPARE(int(volumes->mikeVolume), 21 + (row == "mic" ? steps : 0));
    QCOMPARE(int(volumes->effectVolume), 21 + (row == "effect" ? steps : 0));
    if (key == Qt::Key_A && edit) {
        QVERIFY(kept); // select-all everywhere
        QVERIFY(edit->hasSelectedText());
        QVERIFY(textBefore.startsWith(edit->selectedText())); // the number, without the suffix
    }
    if (edit)
        QCOMPARE(edit->text(), textBefore);
}

// The volume keys work in the whole window: with nothing focused, and with a focused
// widget outside the container.
void TestWidgetDevice::hotKeysWorkInTheWholeWindow()
{
    QWidget window;
    QPushButton outside(QStringLiteral("outside"), &window);
    container->setParent(&window);
    const auto giveBack = qScopeGuard([this] { container->setParent(nullptr); });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Form3Vol* volumes = container->widget_2;

    // Nothing focused: the window itself receives the key.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    QVERIFY(!QApplication::focusWidget());
    controlKeyClick(&window, Qt::Key_A);
    QCOMPARE(int(volumes->musicVolume), 22);
    QTest::keyClick(&window, Qt::Key_A); // without Control nothing
    QCOMPARE(int(volumes->musicVolume), 22);

    // A button outside the container has no use for the key.
    outside.setFocus();
    QVERIFY(outside.hasFocus());
    controlKeyClick(&outside, Qt::Key_W);
    QCOMPARE(int(volumes->mikeVolume), 20);
    QCOMPARE(int(volumes->musicVolume), 22);
}

void TestWidgetDevice::hotKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("staleControl"); // a Control press whose release went elsewhere
    QTest::addColumn<bool>("musicCovered");
    QTest::addColumn<int>("music");
    QTest::addColumn<int>("mike");
    QTest::addColumn<int>("effect");

    QTest::newRow("ctrl+Q music down") << int(Qt::Key_Q) << true << false << false << 20 << 21 << 21;
    QTest::newRow("ctrl+A music up") << int(Qt::Key_A) << true << false << false << 22 << 21 << 21;
    QTest::newRow("ctrl+W mic down") << int(Qt::Key_W) << true << false << false << 21 << 20 << 21;
    QTest::newRow("ctrl+S mic up") << int(Qt::Key_S) << true << false << false << 21 << 22 << 21;
    QTest::newRow("ctrl+E effect down") << int(Qt::Key_E) << true << false << false << 21 << 21 << 20;
    QTest::newRow("ctrl+D effect up") << int(Qt::Key_D) << true << false << false << 21 << 21 << 22;
    QTest::newRow("Q alone") << int(Qt::Key_Q) << false << false << false << 21 << 21 << 21;
    QTest::newRow("D alone") << int(Qt::Key_D) << false << false << false << 21 << 21 << 21;
    QTest::newRow("A after a missed release") << int(Qt::Key_A) << false << true << false << 21 << 21 << 21;
    QTest::newRow("music row covered") << int(Qt::Key_A) << true << false << true << 21 << 21 << 21;
    QTest::newRow("mic row free") << int(Qt::Key_S) << true << false << true << 21 << 22 << 21;
}

void TestWidgetDevice::hotKeys()
{
    QFETCH(int, key);
    QFETCH(bool, control);
    QFETCH(bool, staleControl);
    QFETCH(bool, musicCovered);
    QFETCH(int, music);
    QFETCH(int, mike);
    QFETCH(int, effect);

    Form3Vol* volumes = container->widget_2;
    volumes->ui->THR_music->setVisible(musicCovered);
    if (staleControl)
        QTest::keyPress(container.get(), Qt::Key_Control);
    QTest::keyClick(container.get(), Qt::Key(key), control ? Qt::ControlModifier : Qt::NoModifier);

    QCOMPARE(int(volumes->musicVolume), music);
    QCOMPARE(int(volumes->mikeVolume), mike);
    QCOMPARE(int(volumes->effectVolume), effect);
    QCOMPARE(volumes->ui->sldrmusicvol->value(), music);
    QCOMPARE(volumes->ui->spinBox_mikevol->value(), mike * 0.5 - 30.5);

    // The page's next tick sends exactly the stepped volume.
    ctl->device.sent.clear();
    ctl->device.tick();
    QList<Sent> expected;
    if (music != 21)
        expected << Sent{QStringLiteral("music"), 0, music};
    if (effect != 21)
        expected << Sent{QStringLiteral("effect"), 0, effect};
    if (mike != 21)
        expected << Sent{QStringLiteral("mic"), 32, mike};
    QCOMPARE(ctl->device.sent, expected);
}

void TestWidgetDevice::f12RunsAFreshAuxDialog()
{
    const int observersBefore = ctl->device.observers.size();
    for (int round = 0; round < 2; ++round) {
        const int registeredBefore = ctl->device.registered.size();
        QPointer<QWidget> seen;
        rejectNextModal([&](QWidget* dialog) {
            QVERIFY(qobject_cast<AuxDialog*>(dialog));
            QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(container.get()));
            QCOMPARE(ctl->device.observers.size(), observersBefore + 1);
            seen = dialog;
        });
        // Offline and with or without Control alike.
        QTest::keyClick(container.get(), Qt::Key_F12, round == 0 ? Qt::NoModifier : Qt::ControlModifier);
        QCOMPARE(ctl->device.registered.size(), registeredBefore + 1);
        QCOMPARE(ctl->device.observers.size(), observersBefore);
        QVERIFY(seen.isNull()); // destroyed after it closed
    }
}

void TestWidgetDevice::offlineButton_data()
{
    QTest::addColumn<int>("connected");
    QTest::addColumn<int>("transport");
    QTest::addColumn<bool>("disconnects");
    QTest::addColumn<QStringList>("portCalls");

    QTest::newRow("offline") << 0 << int(TRANSPORT_SERIAL) << false << QStringList();
    QTest::newRow("serial") << 1 << int(TRANSPORT_SERIAL) << true
                            << QStringList{"setPort 0", "open", "close"};
    QTest::newRow("usb") << 1 << int(TRANSPORT_USB_HID) << true << QStringList();
    QTest::newRow("unknown transport") << 1 << 9 << false << QStringList();
}

void TestWidgetDevice::offlineButton()
{
    QFETCH(int, connected);
    QFETCH(int, transport);
    QFETCH(bool, disconnects);
    QFETCH(QStringList, portCalls);

    ctl->device.setConnected(connected);
    ctl->protocol.code = static_cast<uint8_t>(transport);
    container->widget_online->click();
    QCOMPARE(ctl->device.sent.contains(Sent{QStringLiteral("disconnect")}), disconnects);
    QCOMPARE(ctl->serialPort.calls, portCalls);
}

void TestWidgetDevice::inputBlocking()
{
    QWidget* child = container->widget_2->ui->sldrmusicvol;
    container->setInputEnabled(false);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QKeyEvent keyPress(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QKeyEvent keyRelease(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QVERIFY(container->inputFilter.eventFilter(child, &press));
    QVERIFY(container->inputFilter.eventFilter(child, &keyPress));
    QVERIFY(!container->inputFilter.eventFilter(child, &keyRelease));
    const int before = container->widget_2->ui->sldrmusicvol->value();
    QApplication::sendEvent(child, &keyPress);
    QCOMPARE(container->widget_2->ui->sldrmusicvol->value(), before);
    container->setInputEnabled(true);
    QApplication::sendEvent(child, &keyPress);
    QCOMPARE(container->widget_2->ui->sldrmusicvol->value(), before + 1);
}

QTEST_MAIN(TestWidgetDevice)
#include "tst_widgetdevice.moc"
