// The channel bar on a recording model: the page highlight, the lock covers, the link
// boxes and their sends, and the order of link flows that meet.

#include "recordingdevice.h"

#include "commands.h"
#include "pageglobals.h"
#include "pageids.h"
#include "programimage.h"
#include "programs/formprog.h"
#include "volume/formchtool.h"

#include "ui_FormChTool.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace
{

// Expected group-box style sheets: PAIR_BOX for the shown box of a pair page and for its partner
// while linked, SINGLE_BOX for the shown box of a page without a partner. Any other box must have
// an empty style sheet.
const QString PAIR_BOX = QStringLiteral("background-image: url(:/n4/N4/groupBox.png);");
const QString SINGLE_BOX = QStringLiteral("background-image: url(:/n4/N4/groupBox2.png);");
// Side-button style sheets: SIDE_SHOWN for the one button of the shown page, SIDE_OTHER for every
// other button. They are compared as exact text, so the spacing and the newline must match what
// the bar sets.
const QString SIDE_SHOWN = QStringLiteral("background-color: rgb(162, 162, 162);\ncolor: rgb(255, 255,255);");
const QString SIDE_OTHER = QStringLiteral("background-color: rgb(162, 162, 162);\ncolor: rgb(80, 80,80);");

// Every side button the highlight sets or clears. highlight() checks each of them on every page,
// so a side button missing here goes unchecked.
const QStringList SIDE_BUTTONS{"Button_MIC_A",  "Button_MIC_B",  "Button_MUS_L",  "Button_MUS_R",
                               "Button_MAIN_L", "Button_MAIN_R", "Button_SURR_L", "Button_SURR_R",
                               "echoButton",    "revButton"};
// Every group box whose style sheet highlight() compares, including the boxes that must stay
// empty.
const QStringList GROUP_BOXES{"groupBox_mus_l", "groupBox_mus_r", "groupBox_MIC_A",  "groupBox_MIC_B",
                              "groupBox_eff",   "groupBox_rev",   "groupBox_MAIN_L", "groupBox_MAIN_R",
                              "groupBox_cent",  "groupBox_sub",   "groupBox_SURR_L", "groupBox_SURR_R",
                              "groupBox_decom", "groupBox_record"};

// The expected send of one link change: the group's parameter at PARAM_LINK_INDEX, with 1 for
// linked and 0 for unlinked. For example, linkWrite("music", 1) is what a tick sends after the
// music pair is linked online.
SentOp linkWrite(const QString& group, int value)
{
    return SentOp{group, PARAM_LINK_INDEX, value};
}

} // namespace

// Tests FormChTool against a recording model, with a fresh model and bar built for each test
// function by init().
class TestChannelBar : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelScope> model;
    std::unique_ptr<FormChTool> bar;

    // The recording device held by the model scope, where the bar's sends and notifications land.
    RecordingDevice& dev() { return *model->device; }
    // Filters the device's sends down to those caused by the link boxes. Program reads and
    // "system" sends come from the program page's flows, so leaving them in would make the
    // expected lists depend on that page.
    QList<SentOp> linkSends() const
    {
        QList<SentOp> r;
        for (const SentOp& s : model->device->sent)
            if (s.op != QLatin1String("readProgram") && s.op != QLatin1String("system"))
                r << s;
        return r;
    }
    // Finds a named child of the bar; the result is null when the name or the type does not match.
    template <class W> W* child(const QString& name) const { return bar->findChild<W*>(name); }
    // Everything the highlight may touch, as one comparable text.
    QString marks() const
    {
        QString s;
        for (QPushButton* b : bar->findChildren<QPushButton*>())
            s += b->objectName() + (b->isChecked() ? "+" : "-") + b->styleSheet() + ";";
        for (QGroupBox* g : bar->findChildren<QGroupBox*>())
            s += g->objectName() + g->styleSheet() + ";";
        return s;
    }

private slots:
    void init()
    {
        // The model comes first and the bar second, and cleanup tears them down in the reverse
        // order.
        model = std::make_unique<ModelScope>();
        bar = std::make_unique<FormChTool>();
    }
    void cleanup()
    {
        // The bar is reset before the model, so it never outlives the device it was built against.
        bar.reset();
        model.reset();
    }

    void highlight_data();
    void highlight();
    void highlightIgnoresOtherIds();
    void covers_data();
    void covers();
    void linkClicks_data();
    void linkClicks();
    void pendingMicLinkOfflineHoldsBackLaterGroups();
    void programLoadSetsTheBoxes();
    void linkClickedDuringAnotherReread();
    void linksWaitForAProgramFlow();
    void surroundGroup();
    void otherPagesLinkRules();
};

// One row per page id from 0 to 13. Each row gives the page button that must end checked and the
// side button, if any. It also gives the page's group box, its pair partner, and the program byte
// holding the pair's link flag, which is 0 when the page has no pair.
void TestChannelBar::highlight_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("pageButton");
    QTest::addColumn<QString>("side");    // empty: none
    QTest::addColumn<QString>("box");     // the page's group box
    QTest::addColumn<QString>("partner"); // empty: not a pair page
    QTest::addColumn<int>("linkByte");
    QTest::newRow("mic A") << 0 << "btnmike"
                           << "Button_MIC_A"
                           << "groupBox_MIC_A"
                           << "groupBox_MIC_B" << 20;
    QTest::newRow("mic B") << 1 << "btnmike"
                           << "Button_MIC_B"
                           << "groupBox_MIC_B"
                           << "groupBox_MIC_A" << 20;
    QTest::newRow("music L") << 2 << "btnmusic"
                             << "Button_MUS_L"
                             << "groupBox_mus_l"
                             << "groupBox_mus_r" << 186;
    QTest::newRow("music R") << 3 << "btnmusic"
                             << "Button_MUS_R"
                             << "groupBox_mus_r"
                             << "groupBox_mus_l" << 186;
    QTest::newRow("sub") << 4 << "btnsub"
                         << ""
                         << "groupBox_sub"
                         << "" << 0;
    QTest::newRow("center") << 5 << "btncenter"
                            << ""
                            << "groupBox_cent"
                            << "" << 0;
    // Echo (6) and reverb (11) share the btnsurround page button; they differ only in their side
    // button and group box.
    QTest::newRow("echo") << 6 << "btnsurround"
                          << "echoButton"
                          << "groupBox_eff"
                          << "" << 0;
    QTest::newRow("main L") << 7 << "btnmain"
                            << "Button_MAIN_L"
                            << "groupBox_MAIN_L"
                            << "groupBox_MAIN_R" << 269;
    QTest::newRow("main R") << 8 << "btnmain"
                            << "Button_MAIN_R"
                            << "groupBox_MAIN_R"
                            << "groupBox_MAIN_L" << 269;
    QTest::newRow("surround L") << 9 << "Button_SURR"
                                << "Button_SURR_L"
                                << "groupBox_SURR_L"
                                << "groupBox_SURR_R" << 435;
    QTest::newRow("surround R") << 10 << "Button_SURR"
                                << "Button_SURR_R"
                                << "groupBox_SURR_R"
                                << "groupBox_SURR_L" << 435;
    QTest::newRow("reverb") << 11 << "btnsurround"
                            << "revButton"
                            << "groupBox_rev"
                            << "" << 0;
    QTest::newRow("recorder") << 12 << "Button_record"
                              << ""
                              << "groupBox_record"
                              << "" << 0;
    QTest::newRow("delay") << 13 << "pushButton_delay_compress"
                           << ""
                           << "groupBox_decom"
                           << "" << 0;
}

void TestChannelBar::highlight()
{
    QFETCH(int, page);
    QFETCH(QString, pageButton);
    QFETCH(QString, side);
    QFETCH(QString, box);
    QFETCH(QString, partner);
    QFETCH(int, linkByte);

    // Start from another page with every side button checked, so that each must be cleared.
    for (const QString& name : SIDE_BUTTONS)
        child<QPushButton>(name)->setChecked(true);
    // The delay button is checked too, so every page but 13 must clear it.
    bar->ui->pushButton_delay_compress->setChecked(true);

    // Each page is shown twice, unlinked and then linked. The first pass catches a partner box
    // highlighted without a link; the second requires it. Pages with linkByte 0 leave the program
    // untouched, so both passes expect the same marks.
    for (const bool linked : {false, true}) {
        if (linkByte)
            g_currentProgram[linkByte] = linked ? 1 : 0;
        dev().notify(NOTIFY_SHOW_PAGE, page, 0);
        QVERIFY(child<QPushButton>(pageButton)->isChecked());
        // btnsurround is the page button of pages 6 and 11 only, and the delay button is that of
        // page 13 only. On every other page both must end unchecked.
        if (page != 6 && page != 11)
            QVERIFY(!bar->ui->btnsurround->isChecked());
        if (page != 13)
            QVERIFY(!bar->ui->pushButton_delay_compress->isChecked());
        for (const QString& name : SIDE_BUTTONS) {
            QPushButton* b = child<QPushButton>(name);
            QCOMPARE(b->isChecked(), name == side);
            QCOMPARE(b->styleSheet(), name == side ? SIDE_SHOWN : SIDE_OTHER);
        }
        for (const QString& name : GROUP_BOXES) {
            QString expected;
            // For example, on music L linked, groupBox_mus_l and groupBox_mus_r both get PAIR_BOX.
            // Unlinked, only groupBox_mus_l gets PAIR_BOX, because a pair page keeps the pair
            // picture even without the link.
            if (name == box)
                expected = partner.isEmpty() ? SINGLE_BOX : PAIR_BOX;
            else if (name == partner && linked)
                expected = PAIR_BOX;
            QCOMPARE(child<QGroupBox>(name)->styleSheet(), expected);
        }
    }
}

void TestChannelBar::highlightIgnoresOtherIds()
{
    // The linked music pair is shown first, so the marks include a partner highlight as well as a
    // page highlight.
    g_currentProgram[ProgramImage::linkMusicLR] = 1;
    dev().notify(NOTIFY_SHOW_PAGE, PAGE_MUSIC_R, 0);
    const QString before = marks();
    // Ids just past 13 and below 0 must change no button check, no button style and no box style.
    dev().notify(NOTIFY_SHOW_PAGE, 14, 0);
    dev().notify(NOTIFY_SHOW_PAGE, -1, 0);
    QCOMPARE(marks(), before);
}

void TestChannelBar::covers_data()
{
    // Each row sets the four lock bytes, and "shown" lists the covers expected visible in the
    // fixed order i, u, m, s.
    QTest::addColumn<QByteArray>("lockBytes"); // device information bytes 0..3
    QTest::addColumn<QString>("shown");        // the covers shown: i mic, u music, m main, s surround
    QTest::newRow("not locked") << QByteArray::fromHex("00FFFFFF") << "";
    QTest::newRow("surround volume only") << QByteArray::fromHex("01400000") << "";
    QTest::newRow("microphone") << QByteArray::fromHex("01020000") << "i";
    QTest::newRow("music") << QByteArray::fromHex("01000200") << "u";
    QTest::newRow("main") << QByteArray::fromHex("01000001") << "m";
    QTest::newRow("surround") << QByteArray::fromHex("01800000") << "s";
    QTest::newRow("all") << QByteArray::fromHex("01FFFFFF") << "iums";
}

void TestChannelBar::covers()
{
    QFETCH(QByteArray, lockBytes);
    QFETCH(QString, shown);
    // From all shown, so that a cover left shown is caught.
    for (QWidget* w : {bar->ui->HRT_mic, bar->ui->HRT_mus, bar->ui->HRT_main, bar->ui->HRT_surr})
        w->show();
    // Writes the row's bytes to the device and then notifies with code 2. The covers must end
    // shown or hidden according to those bytes alone, since all four were shown beforehand.
    for (int i = 0; i < 4; ++i)
        dev().setDeviceInfoByte(i, uint8_t(lockBytes.at(i)));
    dev().notify(2, 0, 0);
    QString actual;
    // isVisibleTo checks each cover's own shown state relative to the bar, which itself is never
    // shown in this test.
    if (bar->ui->HRT_mic->isVisibleTo(bar.get()))
        actual += 'i';
    if (bar->ui->HRT_mus->isVisibleTo(bar.get()))
        actual += 'u';
    if (bar->ui->HRT_main->isVisibleTo(bar.get()))
        actual += 'm';
    if (bar->ui->HRT_surr->isVisibleTo(bar.get()))
        actual += 's';
    QCOMPARE(actual, shown);
}

// Each row clicks one box a given number of times, online or offline, starting unlinked. "linked"
// is the state after the last click, and "ticks" is the list of link sends each successive tick
// must make.
void TestChannelBar::linkClicks_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QList<QList<SentOp>>>("ticks"); // the link sends of each tick
    const QList<SentOp> none;
    QTest::newRow("music R on") << "checkBox_mus_R" << 1 << true << true
                                << QList<QList<SentOp>>{{linkWrite("music", 1)}, none};
    // On, off, on ends linked: two ticks each send a write of 1, and a third tick sends nothing.
    QTest::newRow("on off on") << "checkBox_mus_L" << 3 << true << true
                               << QList<QList<SentOp>>{
                                      {linkWrite("music", 1)}, {linkWrite("music", 1)}, none};
    // On, off ends unlinked: two ticks each send a write of 0.
    QTest::newRow("on off") << "checkBox_main_L" << 2 << true << false
                            << QList<QList<SentOp>>{{linkWrite("main", 0)}, {linkWrite("main", 0)}, none};
    QTest::newRow("microphone B") << "checkBox_mic_B" << 1 << true << true
                                  << QList<QList<SentOp>>{{linkWrite("mic", 1)}, none};
    QTest::newRow("surround R") << "checkBox_surr_R" << 1 << true << true
                                << QList<QList<SentOp>>{{linkWrite("surround", 1)}, none};
    // Offline, no tick sends anything, however many clicks were made.
    QTest::newRow("offline") << "checkBox_surr_L" << 3 << false << true
                             << QList<QList<SentOp>>{none, none, none};
}

void TestChannelBar::linkClicks()
{
    QFETCH(QString, box);
    QFETCH(int, clicks);
    QFETCH(bool, online);
    QFETCH(bool, linked);
    QFETCH(QList<QList<SentOp>>, ticks);

    // For each box: its partner box, the program byte of the pair's link flag, and the pair's
    // first page, which each click shows.
    struct Pair {
        QString partner;
        int byte;
        int firstPage;
    };
    const QMap<QString, Pair> pairs{{"checkBox_mus_L", {"checkBox_mus_R", 186, PAGE_MUSIC_L}},
                                    {"checkBox_mus_R", {"checkBox_mus_L", 186, PAGE_MUSIC_L}},
                                    {"checkBox_mic_B", {"checkBox_mic_A", 20, PAGE_MIC_A}},
                                    {"checkBox_main_L", {"checkBox_main_R", 269, PAGE_MAIN_L}},
                                    {"checkBox_surr_L", {"checkBox_surr_R", 435, PAGE_SURROUND_L}},
                                    {"checkBox_surr_R", {"checkBox_surr_L", 435, PAGE_SURROUND_L}}};
    // Every box used in linkClicks_data has an entry in pairs. An unknown box would give an empty
    // partner name and a null child.
    const Pair pair = pairs.value(box);

    dev().setConnected(online ? 1 : 0);
    // Records the notifications the clicks cause, in order, so the test can check both their
    // counts and which one comes last.
    RecordingObserver recorder(&dev());
    for (int i = 0; i < clicks; ++i)
        child<QCheckBox>(box)->click();
    QCOMPARE(child<QCheckBox>(box)->isChecked(), linked);
    QCOMPARE(child<QCheckBox>(pair.partner)->isChecked(), linked);
    // A click writes the link flag straight into the current program image, before anything is
    // sent.
    QCOMPARE(g_currentProgram[pair.byte], uint8_t(linked ? 1 : 0));
    // Each click shows the pair's first page, with the partner's picture already following
    // the link, then announces the link change.
    QCOMPARE(firstArgsOf(recorder, NOTIFY_SHOW_PAGE), QList<int>(clicks, pair.firstPage));
    QCOMPARE(recorder.count(NOTIFY_LINK_CHANGED), clicks);
    QCOMPARE(recorder.all().last().code, NOTIFY_LINK_CHANGED);
    // The partner box follows from the pair byte, as the box of the pair's second page. For
    // example, byte 186 gives groupBox_mus_r while PAGE_MUSIC_L is shown.
    const QString partnerBox = pair.byte == 186   ? "groupBox_mus_r"
                               : pair.byte == 20  ? "groupBox_MIC_B"
                               : pair.byte == 269 ? "groupBox_MAIN_R"
                                                  : "groupBox_SURR_R";
    QCOMPARE(child<QGroupBox>(partnerBox)->styleSheet(), linked ? PAIR_BOX : QString());

    for (const QList<SentOp>& expected : ticks) {
        // Clearing before each tick makes each comparison cover that tick's sends only.
        dev().sent.clear();
        dev().tick();
        QCOMPARE(linkSends(), expected);
    }
    // Connecting afterwards and ticking must still send nothing, because an offline change was
    // already consumed.
    if (!online) {
        // A change made offline is never sent, also not after a connection.
        dev().setConnected(1);
        dev().tick();
        QVERIFY(dev().sent.isEmpty());
    }
    // The progress window may never have been created; if it exists, it must be hidden.
    QVERIFY(!bar->links.progressWindow() || !bar->links.progressWindow()->isVisible());
}

void TestChannelBar::pendingMicLinkOfflineHoldsBackLaterGroups()
{
    // All three boxes are clicked offline, mic last. The tick consumes the mic link (count 0) and
    // ends, so main and surround stay pending at count 1 with nothing sent.
    bar->ui->checkBox_surr_L->click();
    bar->ui->checkBox_main_R->click();
    bar->ui->checkBox_mic_A->click();
    dev().tick();
    QCOMPARE(bar->links.link(LINK_MIC).count, quint8(0));
    QCOMPARE(bar->links.link(LINK_MAIN).count, quint8(1));
    QCOMPARE(bar->links.link(LINK_SURROUND).count, quint8(1));
    QVERIFY(dev().sent.isEmpty());
}

void TestChannelBar::programLoadSetsTheBoxes()
{
    bar->ui->checkBox_mic_A->setChecked(true);
    bar->ui->checkBox_mic_B->setChecked(true);
    g_currentProgram[ProgramImage::linkMusicLR] = 1;
    // A value of 2 is neither linked nor unlinked. The mic boxes keep their current checks, and
    // the link value still stores 2.
    g_currentProgram[ProgramImage::linkMicAB] = 2; // neither 0 nor 1: the boxes stay
    g_currentProgram[ProgramImage::linkMainLR] = 1;
    dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
    QVERIFY(bar->ui->checkBox_mus_L->isChecked() && bar->ui->checkBox_mus_R->isChecked());
    QVERIFY(bar->ui->checkBox_mic_A->isChecked() && bar->ui->checkBox_mic_B->isChecked());
    QVERIFY(bar->ui->checkBox_main_L->isChecked() && bar->ui->checkBox_main_R->isChecked());
    QVERIFY(!bar->ui->checkBox_surr_L->isChecked());
    QCOMPARE(bar->links.link(LINK_MIC).value, quint8(2));
    // The group box pictures follow only at the next selection.
    QCOMPARE(bar->ui->groupBox_mus_r->styleSheet(), QString());
    bar->selectChannelPage(PAGE_MUSIC_L);
    QCOMPARE(bar->ui->groupBox_mus_r->styleSheet(), PAIR_BOX);

    // A load while a click is still unsent keeps the click: the box, the flag and the image.
    g_currentProgram[ProgramImage::linkSurroundLR] = 0;
    bar->ui->checkBox_surr_R->click();
    g_currentProgram[ProgramImage::linkSurroundLR] = 0;
    // The load must keep the click: surr_L stays checked and the flag is put back to 1.
    dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
    QVERIFY(bar->ui->checkBox_surr_L->isChecked());
    QCOMPARE(g_currentProgram[ProgramImage::linkSurroundLR], uint8_t(1));
    // Once online, a single tick sends the kept click as a write of 1.
    dev().setConnected(1);
    dev().tick();
    QCOMPARE(linkSends(), (QList<SentOp>{linkWrite("surround", 1)}));
}

// The waits of a link flow process events, so the user can click another link box while
// a re-read runs. That link waits for the running flow and then gets its own write and
// re-read; the music link's second write (count 2) comes on the next tick.
void TestChannelBar::linkClickedDuringAnotherReread()
{
    FormProg prog;
    // With a single wait cycle, each read gives up quickly, so every re-read ends in two read
    // attempts.
    prog.fetchWaitCycles = 1; // the recording model delivers no chunks: each read gives up
    g_formProg = &prog;
    dev().setConnected(1);
    QTimer mainTick;
    mainTick.setInterval(50);
    // mainTick plays the main window's tick. The user timer clicks mic B once, as soon as the
    // first program read has gone out, that is, inside the music flow's re-read.
    connect(&mainTick, &QTimer::timeout, this, [this] { dev().tick(); });
    bool micClicked = false;
    QTimer user;
    user.setInterval(5);
    connect(&user, &QTimer::timeout, this, [&] {
        if (!micClicked && dev().sentOf("readProgram").size() == 1) {
            micClicked = true;
            bar->ui->checkBox_mic_B->click();
        }
    });

    bar->ui->checkBox_mus_L->click();
    bar->ui->checkBox_mus_L->click();
    bar->ui->checkBox_mus_L->click(); // on, off, on: two writes of 1
    mainTick.start();
    user.start();
    // Three flows at two reads each give six reads: music, then mic, then music's second write.
    QVERIFY(QTest::qWaitFor([this] { return dev().sentOf("readProgram").size() == 6; }, 10000));
    // Waits until the last flow has finished as well, not only until its reads have been sent.
    QTRY_VERIFY(!LinkSender::isFlowRunning());
    mainTick.stop();
    QVERIFY(micClicked);

    QStringList order;
    for (const SentOp& s : dev().sent)
        if (s.op != QLatin1String("system")) // the program page's own mode panel
            order << (s.op == QLatin1String("readProgram") ? QStringLiteral("read")
                                                           : QStringLiteral("%1 %2").arg(s.op).arg(s.b));
    // Each re-read is tried twice (the first read does not complete here).
    QCOMPARE(order,
             (QStringList{"music 1", "read", "read", "mic 1", "read", "read", "music 1", "read", "read"}));
    // The progress window shown by the flows must be closed once all of them are done.
    QVERIFY(!bar->links.progressWindow()->isVisible());
    // prog is local, so the global pointer is cleared before prog is destroyed.
    g_formProg = nullptr;
}

// While the program page reads a program, ticks that run inside its waits leave the links
// pending; they go out once the read is over.
void TestChannelBar::linksWaitForAProgramFlow()
{
    FormProg prog;
    prog.fetchWaitCycles = 2;
    g_formProg = &prog;
    dev().setConnected(1);
    // The main link is clicked online before the read starts, so it is pending while the program
    // flow runs.
    bar->ui->checkBox_main_L->click();
    QTimer mainTick;
    mainTick.setInterval(20);
    int ticksInRead = 0;
    connect(&mainTick, &QTimer::timeout, this, [&] {
        // Counts the ticks that fire while the program read runs. A nonzero count proves the links
        // really were tried inside the read and held back.
        ticksInRead += prog.isFlowRunning() ? 1 : 0;
        dev().tick();
    });
    mainTick.start();
    // fetchProgram waits inside itself, and those waits process events, so mainTick fires during
    // the call.
    prog.fetchProgram(0);
    mainTick.stop();
    QVERIFY(ticksInRead > 0);
    QCOMPARE(linkSends(), QList<SentOp>());
    QCOMPARE(bar->links.link(LINK_MAIN).count, quint8(1));
    // The first tick after the read sends the pending main link.
    dev().tick();
    QCOMPARE(linkSends(), (QList<SentOp>{linkWrite("main", 1)}));
    g_formProg = nullptr;
}

void TestChannelBar::surroundGroup()
{
    // The bar is shown so that isVisible reflects the hide and show notifications rather than an
    // unshown parent.
    bar->show();
    dev().notify(NOTIFY_HIDE_SURROUND, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{bar->ui->Button_SURR, bar->ui->Button_SURR_L,
                                                      bar->ui->checkBox_surr_R, bar->ui->groupBox_SURR_L})
        QVERIFY(!w->isVisible());
    // Hiding the surround group must leave the other page buttons visible.
    QVERIFY(bar->ui->btnmain->isVisible());
    dev().notify(NOTIFY_SHOW_SURROUND, 0, 0);
    QVERIFY(bar->ui->Button_SURR_R->isVisible() && bar->ui->groupBox_SURR_R->isVisible());
}

// The rules the delay and compressor page and the auxiliary dialog use: their order, the
// delay page keeping an offline link for after the connection, and the dialog's reload
// before its progress window closes.
void TestChannelBar::otherPagesLinkRules()
{
    // Parent widget for the link senders and their progress windows.
    QWidget owner;
    LinkSender delay(&owner, LinkFlowRules::delayPage());
    // Under the delay page's rules, mic and music are recorded offline. The first serve ends the
    // tick but keeps music pending, so nothing is sent.
    delay.record(LINK_MIC, true);
    delay.record(LINK_MUSIC, false);
    QCOMPARE(delay.serve(), LinkSender::Step::EndTick);
    QCOMPARE(delay.link(LINK_MUSIC).count, quint8(1));
    QVERIFY(linkSends().isEmpty());
    dev().setConnected(1);
    // After connecting, one serve sends music before mic, which is the delay page's order, and
    // leaves the progress window hidden.
    QCOMPARE(delay.serve(), LinkSender::Step::Continue);
    QCOMPARE(linkSends(), (QList<SentOp>{linkWrite("music", 0), linkWrite("mic", 1)}));
    QVERIFY(!delay.progressWindow()->isVisible());

    dev().sent.clear();
    bool shownAtReload = false;
    // The reload callback records whether the progress window is still visible at value 90 when
    // the reload runs, that is, before the window closes.
    LinkSender aux(&owner, LinkFlowRules::auxDialog(), [&] {
        shownAtReload = aux.progressWindow()->isVisible() && aux.progressWindow()->value() == 90;
    });
    aux.record(LINK_MIC, true);
    aux.record(LINK_SURROUND, true);
    // The auxiliary dialog's order sends surround before mic within one serve.
    QCOMPARE(aux.serve(), LinkSender::Step::Continue);
    QCOMPARE(linkSends(), (QList<SentOp>{linkWrite("surround", 1), linkWrite("mic", 1)}));
    QVERIFY(shownAtReload);
    QVERIFY(!aux.progressWindow()->isVisible());
    // Offline, the auxiliary dialog consumes a recorded link without sending it, unlike the delay
    // page, which kept its link.
    dev().setConnected(0);
    aux.record(LINK_MAIN, true);
    QCOMPARE(aux.serve(), LinkSender::Step::EndTick);
    QCOMPARE(aux.link(LINK_MAIN).count, quint8(0)); // consumed, never sent
}

// Each test function runs with its own model and bar, built by init() and torn down by cleanup().
QTEST_MAIN(TestChannelBar)
#include "tst_channelbar.moc"
