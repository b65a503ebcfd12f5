// The system setup page on the recording model: its form, showing and collecting the
// three tables, the duplicate-code check with its labels, the downloads and the table
// files.

#include "filesizelimit.h"
#include "recordingdevice.h"
#include "setup/formsystemsetup.h"
#include "spinboxes.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

namespace
{

// One message box the page asked to run, captured by the runMessageBox hook in init instead of
// being shown, so a test can compare what the page said in order.
struct Shown {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Key bytes whose boxes lie below the page.
bool parked(int byte)
{
    // Seven bytes: 14, 20 and 48 to 52. Of the 69 key boxes (bytes 0 to 68) this leaves the 62
    // that keyMapShowAndCollect counts. Parked bytes keep the form's 0x50 when shown, and a
    // collect writes 0x50 back into them.
    return byte == 14 || byte == 20 || (byte >= 48 && byte <= 52);
}

// Copies n raw bytes so table arrays can be compared and concatenated as byte arrays. n must not
// exceed the table's length; the callers pass 70 for the key and RS-232 tables and 20 or 5 for the
// step parameters.
QByteArray bytesOf(const uint8_t* data, int n)
{
    return QByteArray(reinterpret_cast<const char*>(data), n);
}

// A file that cannot be opened reads as an empty array, so it compares unequal to every non-empty
// expectation instead of failing here.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The QtTest macros return only from this helper. A failed open or a short write marks the test
// failed while the caller runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

// Each test gets a fresh temporary folder, model scope and page. The page's modal message boxes
// and file dialogs are replaced by hooks that record what was asked and answer from dialogAnswers.
class TestSystemSetup : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelScope> model;
    std::unique_ptr<FormSystemSetup> page;
    QList<Shown> shown;
    QStringList dialogAnswers; // what the file dialogs return, in turn
    // Counts every file dialog run, including those answered with an empty string. In
    // fileFailuresAndCancel four dialogs run before the refused RS-232 save, and that save opens
    // none, so the count stays 4.
    int dialogsRun = 0;
    // These three hold the settings of the most recent dialog only; each run overwrites them.
    QString lastSuffix;
    QFileDialog::AcceptMode lastMode = QFileDialog::AcceptOpen;
    QStringList lastFilters;
    std::unique_ptr<QTemporaryDir> folder; // one per test
    // Valid only between init and cleanup, while folder exists.
    QString filePath(const QString& name) const { return folder->filePath(name); }

    // Dereferences the model scope's device, so it is usable only while model is set, that is,
    // between init and cleanup.
    RecordingDevice& device() { return *model->device; }

    // The page's three tables as one image.
    QByteArray tables() const
    {
        // 70 key-map bytes, then 20 step-parameter bytes, then 70 RS-232 bytes: 160 bytes in all.
        // Tests snapshot this before a check or a refused load to prove the page's tables did not
        // change.
        return bytesOf(page->remoteKeyMap.data(), 70) + bytesOf(page->irAdvanced.data(), 20) +
               bytesOf(page->rs232Table.data(), 70);
    }

    // Texts of every hex box in findChildren order. Comparing two calls works because that order
    // does not change between them, so a changed entry means a box now shows something else.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (CHEXSpinBox* box : page->findChildren<CHEXSpinBox*>())
            texts << box->text();
        return texts;
    }

private slots:
    // The folder, model and page are built in this order. ensureForm builds the form at once,
    // because a page otherwise has no widgets until its first show (see formWaitsForTheFirstShow).
    // The hooks are reinstalled for every test, so no queued answer or record carries over.
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        model = std::make_unique<ModelScope>();
        page = std::make_unique<FormSystemSetup>();
        page->ensureForm();
        shown.clear();
        dialogAnswers.clear();
        dialogsRun = 0;
        // Records the box and returns no button without showing anything, so a test never blocks
        // on a modal dialog.
        page->runMessageBox = [this](QMessageBox& box) {
            shown << Shown{box.windowTitle(), box.text(), box.icon()};
            return static_cast<QAbstractButton*>(nullptr);
        };
        // Answers with the next queued path. With the queue empty it returns an empty string,
        // which the page handles as a cancelled dialog: fileFailuresAndCancel sees false returned
        // and nothing said.
        page->runFileDialog = [this](QFileDialog& dlg) {
            ++dialogsRun;
            lastSuffix = dlg.defaultSuffix();
            lastMode = dlg.acceptMode();
            lastFilters = dlg.nameFilters();
            return dialogAnswers.isEmpty() ? QString() : dialogAnswers.takeFirst();
        };
    }
    // Teardown runs in the reverse of init's order: the page goes before the model scope it was
    // built under, and the folder goes last, after everything that could write into it.
    void cleanup()
    {
        page.reset();
        model.reset();
        folder.reset();
    }

    void formAlone();
    void newPageDefaults();
    void formWaitsForTheFirstShow();
    void selectAllBoxStandsBetweenTheBrackets();
    void keyMapShowAndCollect();
    // Each _data function supplies the rows its same-named test runs once per row.
    void stepParameters_data();
    void stepParameters();
    void enableBoxFollowsOnlyTheClick();
    void rs232ShowAndCollect();
    void userCodeComplementFollowsTyping();
    void duplicateCheck_data();
    void duplicateCheck();
    void parkedBytesJoinTheLabels();
    void downloads();
    void readButtons();
    void savedDefaultsAndSuffix();
    void loadThenSave();
    void wrongSizedFilesAreRefused_data();
    void wrongSizedFilesAreRefused();
    void fileFailuresAndCancel();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
};

// Builds the generated form on a bare widget with no page class around it, so the counts and
// defaults below are the form's alone, before any constructor logic.
void TestSystemSetup::formAlone()
{
    QWidget host;
    SystemSetupForm form;
    form.setupUi(&host);
    QCOMPARE(host.objectName(), QStringLiteral("FormSystemSetup"));
    QCOMPARE(host.size(), QSize(930, 775));
    // 156 hex boxes: 155 of them show 50 and spinbox_IR1 shows 52, as the checks below confirm.
    QCOMPARE(host.findChildren<CHEXSpinBox*>().size(), 156);
    QCOMPARE(host.findChildren<QLabel*>().size(), 171);
    QCOMPARE(host.findChildren<QCheckBox*>().size(), 29);
    QCOMPARE(host.findChildren<QPushButton*>().size(), 12);
    QCOMPARE(host.findChildren<QGroupBox*>().size(), 10);
    QCOMPARE(host.findChildren<QDoubleSpinBox*>().size(), 3);
    QCOMPARE(host.findChildren<QRadioButton*>().size(), 3);
    // Each spin box, hex or not, owns an inner QLineEdit. Subtracting the spin-box count from the
    // recursive line-edit count therefore leaves the form's 2 stand-alone edits.
    QCOMPARE(host.findChildren<QLineEdit*>(Qt::FindChildrenRecursively).size() -
                 host.findChildren<QAbstractSpinBox*>().size(),
             2); // every spin box has a line edit of its own
    // Every code box shows 50, the user code 52; no arrows.
    QStringList texts;
    // Every hex box holds one byte (maximum 255) and has no up or down arrows.
    for (CHEXSpinBox* box : host.findChildren<CHEXSpinBox*>()) {
        texts << box->text();
        QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QCOMPARE(box->maximum(), 255);
    }
    QCOMPARE(texts.count(QStringLiteral("50")), 155);
    QCOMPARE(form.spinbox_IR1->text(), QStringLiteral("52"));
    // Object names are unique.
    QStringList names;
    // Unnamed objects and the qt_-prefixed children Qt creates internally are left out, because
    // they repeat by design.
    for (QObject* o : host.findChildren<QObject*>())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")))
            names << o->objectName();
    // The set is as large as the list only if no name occurs twice.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    // keyBox and rs232Box are indexed by table byte. These spot checks pin which named box shows a
    // given byte, including parked byte 14.
    QCOMPARE(form.keyBox[14]->objectName(), QStringLiteral("spinbox_IR15"));
    QCOMPARE(form.keyBox[55]->objectName(), QStringLiteral("spinbox_mic1inc"));
    QCOMPARE(form.keyBox[64]->objectName(), QStringLiteral("spinbox_IRs8"));
    QCOMPARE(form.rs232Box[53]->objectName(), QStringLiteral("spinbox_gusnwisn"));
    QCOMPARE(form.rs232Box[64]->objectName(), QStringLiteral("spinbox_pitch_b12"));
    // Opens on the lock tab; the steps offer 0.5 to 3.0 dB and pitch 1 to 2.
    QCOMPARE(form.setuptabWidget->currentIndex(), 2);
    QCOMPARE(form.setuptabWidget->tabText(0), QStringLiteral("扩展串口通讯协议"));
    QCOMPARE(form.setuptabWidget->tabText(1), QStringLiteral("红外遥控编码"));
    QCOMPARE(form.setuptabWidget->tabText(2), QStringLiteral("锁"));
    QCOMPARE(form.setuptabWidget->tabShape(), QTabWidget::Triangular);
    // The microphone step ranges from 0.5 to 3.0 in 0.5 steps, six settings. These match the
    // collected step bytes 1 to 6 in stepParameters, where byte = value / 0.5 (2.5 dB collects as
    // 5).
    QCOMPARE(form.doubleSpinBox_Mike->minimum(), 0.5);
    QCOMPARE(form.doubleSpinBox_Mike->maximum(), 3.0);
    QCOMPARE(form.doubleSpinBox_Mike->singleStep(), 0.5);
    QCOMPARE(form.doubleSpinBox_Effic->suffix(), QStringLiteral(" dB"));
    // The pitch spin box runs from 1 to 2, so a pitch byte of 9 collects as 2 and a pitch byte of
    // 0 collects as 1.
    QCOMPARE(form.spinBox_Pitch->maximum(), 2);
    // The lock password is at most four characters and masked on screen.
    QCOMPARE(form.lineEdit->maxLength(), 4);
    QCOMPARE(form.lineEdit->echoMode(), QLineEdit::Password);
    QCOMPARE(form.groupBox_2->title(), QStringLiteral("加锁项（        ）"));
    QCOMPARE(form.checkBox_survol->text(), QStringLiteral("环绕音量 "));
    QCOMPARE(form.label_Lock->text(), QStringLiteral("           LOCK"));
    QVERIFY(form.label_Lock->styleSheet().contains(QLatin1String("72pt")));
    // The second close button lies just beyond the lock widget's right edge, wholly out of view.
    QVERIFY(!form.lockwidget->rect().intersects(form.btnclose_2->geometry()));
    QCOMPARE(form.btnclose_2->x(), form.lockwidget->width());
    // The read buttons and the parked boxes lie below what can be seen.
    QVERIFY(form.btn_read->y() > 432);
    QVERIFY(form.btn_read_rs232->y() > 432);
    // 775 is the form height checked above, so these lie wholly below the form.
    QVERIFY(form.keyBox[20]->y() > 775);
    QVERIFY(form.widget_2->y() > 775);
}

// On the lock items' title line the select-all box covers neither bracket, in the font the
// title is drawn with, also where the blanks between the brackets are narrow.
void TestSystemSetup::selectAllBoxStandsBetweenTheBrackets()
{
    // The style sheet sets the font the group-box title is drawn with. The window must be exposed
    // so that the layout and the style's geometry are final before anything is measured.
    page->setStyleSheet(QStringLiteral("QGroupBox { font-size: 9pt; }"));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    const Ui::FormSystemSetup& form = page->ui;
    const QString title = form.groupBox_2->title();
    QCOMPARE(title, QStringLiteral("加锁项（        ）"));

    // Where the title's brackets are drawn, in lock widget pixels.
    QStyleOptionGroupBox opt;
    opt.initFrom(form.groupBox_2);
    opt.text = title;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = form.groupBox_2->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                                 QStyle::SC_GroupBoxLabel, form.groupBox_2);
    const QFontMetrics m(form.groupBox_2->font());
    // Geometries are relative to their parent. The label's corner is mapped into lock-widget
    // pixels so that it and the select-all box's geometry are compared in one frame.
    const int left = form.groupBox_2->mapTo(form.lockwidget, label.topLeft()).x();
    // openEnd is the label's left plus the advance of everything up to and including the opening
    // bracket. closeStart is the advance of the whole title without its last character, which is
    // where the closing bracket begins. The blanks between the brackets set the room available.
    const int openEnd = left + m.horizontalAdvance(QStringLiteral("加锁项（"));
    const int closeStart = left + m.horizontalAdvance(title.chopped(1));
    const QRect box = form.checkBox_SelectAll->geometry();
    // QRect::right() is inclusive (left + width - 1), so the box's last pixel must lie strictly
    // before closeStart.
    QVERIFY2(box.left() >= openEnd && box.right() < closeStart,
             qPrintable(QStringLiteral("box %1..%2, brackets end %3, start %4")
                            .arg(box.left())
                            .arg(box.right())
                            .arg(openEnd)
                            .arg(closeStart)));
    // Guards against satisfying the bracket check by squeezing the box below the width it needs.
    QVERIFY(box.width() >= form.checkBox_SelectAll->sizeHint().width());
    // The lock items inside keep their plain spacing.
    QCOMPARE(form.checkBox_micvol->font().letterSpacing(), 0.0);
    QCOMPARE(form.groupBox_7->font().letterSpacing(), 0.0);
}

// The page from init was never shown, yet ensureForm built its form. The constructor sets
// spinbox_IR1 to 00, not the form's 52, and the disabled complement box shows FF = 255 - 0.
void TestSystemSetup::newPageDefaults()
{
    FormSystemSetup& p = *page;
    QVERIFY(p.isHidden());
    QCOMPARE(p.ui.spinbox_IR1->text(), QStringLiteral("00"));
    QCOMPARE(p.ui.spinbox_des_user->text(), QStringLiteral("FF"));
    QVERIFY(!p.ui.spinbox_des_user->isEnabled());
    // Byte 0 is left out here; it is the user code, shown as 00 above. Every other key byte
    // defaults to its own index, except parked bytes, which show 0x50.
    for (int i = 1; i < 69; ++i)
        QCOMPARE(p.ui.keyBox[i]->value(), parked(i) ? 0x50 : i);
    // The first seven RS-232 bytes are fixed frame values. From byte 7 on, byte i defaults to i -
    // 6, so byte 69 holds 63, which shows as 3F.
    const QStringList frame{"99", "AA", "BB", "55", "66", "77", "FA"};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(p.ui.rs232Box[i]->text(), frame[i]);
    for (int i = 7; i < 70; ++i)
        QCOMPARE(p.ui.rs232Box[i]->value(), i - 6);
    QCOMPARE(p.ui.rs232Box[69]->text(), QStringLiteral("3F"));
    // The enable box starts off, and all four step controls are disabled at their minimums.
    QVERIFY(!p.ui.checkBox_13->isChecked());
    for (QWidget* w :
         {static_cast<QWidget*>(p.ui.doubleSpinBox_Mike), static_cast<QWidget*>(p.ui.doubleSpinBox_Music),
          static_cast<QWidget*>(p.ui.doubleSpinBox_Effic), static_cast<QWidget*>(p.ui.spinBox_Pitch)})
        QVERIFY(!w->isEnabled());
    QCOMPARE(p.ui.doubleSpinBox_Mike->value(), 0.5);
    QCOMPARE(p.ui.doubleSpinBox_Music->value(), 0.5);
    QCOMPARE(p.ui.doubleSpinBox_Effic->value(), 0.5);
    QCOMPARE(p.ui.spinBox_Pitch->value(), 1);
    // What the constructor hides, disables and shows.
    for (QWidget* w :
         {static_cast<QWidget*>(p.ui.btnclose), static_cast<QWidget*>(p.ui.checkBox_9),
          static_cast<QWidget*>(p.ui.checkBox_flagg), p.ui.widget_lock,
          static_cast<QWidget*>(p.ui.label_Lock), static_cast<QWidget*>(p.ui.btn_unlock),
          static_cast<QWidget*>(p.ui.label_228), static_cast<QWidget*>(p.ui.label_228a),
          static_cast<QWidget*>(p.ui.spinbox_power), static_cast<QWidget*>(p.ui.spinbox_power_2)})
        QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
    QVERIFY(!p.ui.widget_Unlock->isHidden());
    QVERIFY(!p.ui.comm_edit->isEnabled());
    QCOMPARE(p.ui.setuptabWidget->currentIndex(), 2);
    // The spare boxes keep the form's value.
    QCOMPARE(p.ui.spareBox[0]->value(), 0x50);
}

// A page nobody has shown yet has no form. The table replies and the lock state that arrive
// meanwhile are kept (a waiting flow sees each reply handled), and the form built on the first
// show looks as that of a page built at once that followed the same notifications.
void TestSystemSetup::formWaitsForTheFirstShow()
{
    // The page is created as a child and never shown, so it has no widgets yet. It already carries
    // the built page's object name and size, so a container can lay it out.
    QWidget window;
    window.resize(1100, 800);
    auto* later = new FormSystemSetup(&window);
    QVERIFY(!later->formBuilt());
    QVERIFY(later->findChildren<QWidget*>().isEmpty());
    QCOMPARE(later->objectName(), QStringLiteral("FormSystemSetup"));
    QCOMPARE(later->size(), page->size());

    RemoteKeyMap keys;
    Rs232CodeTable codes;
    IrAdvancedParams steps;
    // keys[i] = 0xC0 - i, so byte 1 shows as 0xBF. codes[i] = 2i + 5, so byte 69 is 143, which
    // fits a byte.
    for (int i = 0; i < 70; ++i) {
        keys[i] = uint8_t(0xC0 - i);
        codes[i] = uint8_t(2 * i + 5);
    }
    // Step byte 0 set to 1 turns the enable box on, as the built form shows below.
    steps.fill(3);
    steps[0] = 1;
    // The qualified calls use the CLocalDevice versions to store each table as if the device had
    // sent it. downloads shows that stores made this way add nothing to sent.
    device().CLocalDevice::writeRemoteKeyMap(keys.data());
    device().CLocalDevice::writeRs232Table(codes.data());
    device().CLocalDevice::writeIrAdvanced(steps.data());
    // 213, 215 and 221 deliver the key map, the RS-232 table and the step parameters. replyArrived
    // is cleared first, so reading 100 proves this notification was handled even though the page
    // has no form.
    for (int code : {213, 215, 221}) {
        model->top.replyArrived = 0;
        device().notify(code, 0, 0);
        QCOMPARE(int(model->top.replyArrived), 100);
    }
    const uint8_t lockState[4] = {0x01, 0x21, 0x04, 0x10}; // locked: two volumes, the pitch, the settings
    for (int i = 0; i < 4; ++i)
        device().setDeviceInfoByte(i, lockState[i]);
    // Notification 2 delivers the lock state written just above. The unbuilt page counts it in
    // stateReports and still builds no form.
    device().notify(2, 0, 0);
    QVERIFY(!later->formBuilt());
    QCOMPARE(later->remoteKeyMap, keys);
    QCOMPARE(later->rs232Table, codes);
    QCOMPARE(later->irAdvanced, steps);
    QCOMPARE(later->stateReports, 1u);

    // The container places the page before it opens the group.
    const QRect place(105, 85, 930, 650);
    later->setGeometry(place);
    window.show();
    QVERIFY(!later->formBuilt());
    // The first show builds the form. The geometry the container set beforehand must survive that
    // build.
    later->show();
    page->show();
    QVERIFY(later->formBuilt());
    QCOMPARE(later->geometry(), place);
    QCOMPARE(later->ui.keyBox[1]->value(), 0xBF);
    QCOMPARE(later->ui.rs232Box[69]->value(), 2 * 69 + 5);
    QVERIFY(later->ui.checkBox_13->isChecked());
    QVERIFY(!later->ui.widget_lock->isHidden());
    QVERIFY(later->ui.checkBox_effvol->isChecked());

    // Every control as on the page built at once.
    const auto state = [](const QWidget& p) {
        QStringList lines;
        for (const QWidget* w : p.findChildren<QWidget*>()) {
            QString line = w->objectName() + QLatin1Char(' ') + QString::number(w->isHidden()) +
                           QString::number(w->isEnabled()) + QLatin1Char(' ') +
                           QString::number(w->geometry().x()) + QLatin1Char(',') +
                           QString::number(w->geometry().y()) + QLatin1Char(',') +
                           QString::number(w->width()) + QLatin1Char(',') + QString::number(w->height());
            if (const auto* box = qobject_cast<const QAbstractSpinBox*>(w))
                line += QLatin1Char(' ') + box->text();
            if (const auto* button = qobject_cast<const QAbstractButton*>(w))
                line += QLatin1Char(' ') + QString::number(button->isChecked());
            if (const auto* edit = qobject_cast<const QLineEdit*>(w))
                line += QLatin1Char(' ') + edit->text();
            lines << line;
        }
        return lines;
    };
    QCOMPARE(state(*later), state(*page));
}

void TestSystemSetup::keyMapShowAndCollect()
{
    // A read reply: every byte differs from its default and from 0x50.
    RemoteKeyMap reply;
    // 0xF0 - i runs from 0xF0 down to 0xAA for i = 0 to 69, so no byte equals its default i or the
    // parked value 0x50. A box showing its default is therefore caught.
    for (int i = 0; i < 70; ++i)
        reply[i] = uint8_t(0xF0 - i);
    device().CLocalDevice::writeRemoteKeyMap(reply.data());
    model->top.replyArrived = 0;
    device().notify(213, 0, 0);
    QCOMPARE(int(model->top.replyArrived), 100);
    // The page keeps all 70 bytes, although the boxes cover only bytes 0 to 68.
    QCOMPARE(page->remoteKeyMap, reply); // the whole table, unshown bytes included

    // 62 boxes show their byte; the parked ones keep the form's 50.
    int shownBoxes = 0;
    for (int i = 0; i < 69; ++i) {
        const int expected = parked(i) ? 0x50 : 0xF0 - i;
        QCOMPARE(page->ui.keyBox[i]->value(), expected);
        shownBoxes += parked(i) ? 0 : 1;
    }
    QCOMPARE(shownBoxes, 62);
    // The complement box shows 255 - byte 0 = 255 - 0xF0 = 0x0F.
    QCOMPARE(page->ui.spinbox_des_user->value(), 255 - 0xF0);

    // Collecting copies the boxes back into the table. Parked bytes take their boxes' 0x50 instead
    // of the reply, and byte 69, which has no box, keeps 0xF0 - 69 = 0xAB.
    page->collectKeyMap();
    for (int i = 0; i < 70; ++i)
        QCOMPARE(int(page->remoteKeyMap[i]), parked(i) ? 0x50 : 0xF0 - i); // byte 69 kept
}

void TestSystemSetup::stepParameters_data()
{
    QTest::addColumn<QByteArray>("reply");     // step bytes 0..4
    QTest::addColumn<bool>("checked");         // the enable box shown
    QTest::addColumn<QByteArray>("collected"); // step bytes 0..4 after a collect
    // Each step byte is clamped into its control's range when collected. In "above range", enable
    // 0 stays 0, 0x07 and 0xFF become 6, 0x03 stays 3, and pitch 0x09 becomes 2. In "enable 2,
    // zeros", 2 shows unchecked and collects as 0, and zeros rise to the minimum 1.
    QTest::newRow("in range") << QByteArray("\x01\x02\x04\x06\x02", 5) << true
                              << QByteArray("\x01\x02\x04\x06\x02", 5);
    QTest::newRow("enable 2, zeros") << QByteArray("\x02\x00\x00\x00\x00", 5) << false
                                     << QByteArray("\x00\x01\x01\x01\x01", 5);
    QTest::newRow("above range") << QByteArray("\x00\x07\xFF\x03\x09", 5) << false
                                 << QByteArray("\x00\x06\x06\x03\x02", 5);
}

void TestSystemSetup::stepParameters()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, checked);
    QFETCH(QByteArray, collected);

    IrAdvancedParams ir;
    // Bytes 5 to 19 are filled with 0x5A and the five step bytes are copied in, so the collect can
    // be shown to leave the bytes without a control as read.
    ir.fill(0x5A); // bytes 5..19: no control, kept as read
    ir.copyFrom(0, reinterpret_cast<const uint8_t*>(reply.constData()), 5);
    device().CLocalDevice::writeIrAdvanced(ir.data());
    model->top.replyArrived = 0;
    device().notify(221, 0, 0);
    QCOMPARE(int(model->top.replyArrived), 100);
    QCOMPARE(page->irAdvanced, ir);
    QCOMPARE(page->ui.checkBox_13->isChecked(), checked);
    QVERIFY(!page->ui.doubleSpinBox_Mike->isEnabled()); // showing changes no enabled state

    // collectKeyMap also collects the step controls into irAdvanced; this test checks only that
    // part.
    page->collectKeyMap();
    QCOMPARE(bytesOf(page->irAdvanced.data(), 5), collected);
    for (int i = 5; i < 20; ++i)
        QCOMPARE(int(page->irAdvanced[i]), 0x5A);
}

void TestSystemSetup::enableBoxFollowsOnlyTheClick()
{
    // The table is set directly and shown. Showing checks the box but leaves the step controls
    // disabled; only a click on the enable box changes their enabled state.
    page->irAdvanced[0] = 1;
    page->showIrAdvanced();
    QVERIFY(page->ui.checkBox_13->isChecked());
    QVERIFY(!page->ui.spinBox_Pitch->isEnabled());
    page->ui.checkBox_13->click(); // off
    QVERIFY(!page->ui.doubleSpinBox_Music->isEnabled());
    page->ui.checkBox_13->click(); // on
    for (QWidget* w :
         {static_cast<QWidget*>(page->ui.doubleSpinBox_Mike),
          static_cast<QWidget*>(page->ui.doubleSpinBox_Music),
          static_cast<QWidget*>(page->ui.doubleSpinBox_Effic), static_cast<QWidget*>(page->ui.spinBox_Pitch)})
        QVERIFY(w->isEnabled());
    page->ui.doubleSpinBox_Music->setValue(2.5);
    page->collectKeyMap();
    QCOMPARE(int(page->irAdvanced[0]), 1);
    // 2.5 dB collects as 2.5 / 0.5 = 5 in byte 2, the music step.
    QCOMPARE(int(page->irAdvanced[2]), 5);
}

void TestSystemSetup::rs232ShowAndCollect()
{
    // 3i + 1 reaches 208 at byte 69, so it fits a byte. The seven frame bytes change too, showing
    // that the RS-232 boxes cover all 70 bytes.
    Rs232CodeTable reply;
    for (int i = 0; i < 70; ++i)
        reply[i] = uint8_t(3 * i + 1);
    device().CLocalDevice::writeRs232Table(reply.data());
    model->top.replyArrived = 0;
    device().notify(215, 0, 0);
    QCOMPARE(int(model->top.replyArrived), 100);
    for (int i = 0; i < 70; ++i)
        QCOMPARE(page->ui.rs232Box[i]->value(), 3 * i + 1);
    // The table is reset to its default-constructed value before the collect, so equality
    // afterwards proves the collect filled every byte from the boxes.
    page->rs232Table = Rs232CodeTable();
    page->collectRs232Table();
    QCOMPARE(page->rs232Table, reply);
}

void TestSystemSetup::userCodeComplementFollowsTyping()
{
    CHEXSpinBox* user = page->ui.spinbox_IR1;
    // Selecting first makes the typed digits replace the shown 00 rather than add to it.
    user->selectAll();
    QTest::keyClicks(user, QStringLiteral("3c"));
    QCOMPARE(user->value(), 0x3C);
    // The complement follows each keystroke: 0xFF - 0x3C = 0xC3, shown in upper-case hex.
    QCOMPARE(page->ui.spinbox_des_user->text(), QStringLiteral("C3"));
}

void TestSystemSetup::duplicateCheck_data()
{
    // The table changed ("key" or "rs"), the bytes set to one code, the language, and the
    // message expected (empty: the check passes).
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<int>>("bytes");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString keyZh = QStringLiteral("红外控制");
    const QString rsZh = QStringLiteral("扩展RS232控制");
    const QString en = QStringLiteral("Remote Control");
    const QString wrongZh = QStringLiteral("数据出错.");
    const QString wrongEn = QStringLiteral("Data is wrong.");

    // Language 23 gives Chinese text and 0 gives English, as the rows show. Each error lists one
    // entry per repeated code, formed as "\n\r", two upper-case hex digits, a colon, then the
    // names of the bytes holding that code.
    QTest::newRow("key defaults") << "key" << QList<int>{} << QList<int>{} << 23 << QString() << QString();
    QTest::newRow("rs defaults") << "rs" << QList<int>{} << QList<int>{} << 0 << QString() << QString();
    QTest::newRow("mic and effect up, Chinese")
        << "key" << QList<int>{3, 5} << QList<int>{0x60, 0x60} << 23 << keyZh
        << wrongZh + QStringLiteral("\n\r60: 麦克风音量加 效果音量加");
    // Byte 0 (the user code) counts as a repeat but adds no name of its own, so the entry names
    // only byte 7.
    QTest::newRow("user code repeats a key") << "key" << QList<int>{0, 7} << QList<int>{0xA1, 0xA1} << 0 << en
                                             << wrongEn + QStringLiteral("\n\rA1: Sub Vol Inc");
    // Entries are sorted by code, so 80 comes before 90 even though its bytes (5 and 6) come after
    // 1 and 2.
    QTest::newRow("two codes in code order")
        << "key" << QList<int>{1, 2, 5, 6} << QList<int>{0x90, 0x90, 0x80, 0x80} << 0 << en
        << wrongEn +
               QStringLiteral("\n\r80: Effect Vol Inc Effect Vol Dec\n\r90: Music Vol Inc Music Vol Dec");
    // Names carry their own leading blank, except the balance keys, whose names are joined with
    // nothing between them.
    QTest::newRow("balance keys, no leading blank")
        << "key" << QList<int>{11, 12} << QList<int>{0xB0, 0xB0} << 0 << en
        << wrongEn + QStringLiteral("\n\rB0:Balance IncBalance Dec");
    QTest::newRow("code below 16, upper-case digit")
        << "key" << QList<int>{30} << QList<int>{0x0A} << 0 << en
        << wrongEn + QStringLiteral("\n\r0A: Cent Vol Dec Pitch Reset");
    // Byte 14 is parked. Setting it to 1 repeats key 1's default, yet the check passes because
    // parked bytes are skipped.
    QTest::newRow("parked key not counted")
        << "key" << QList<int>{14} << QList<int>{1} << 0 << QString() << QString();
    QTest::newRow("three RS-232 bytes, one entry")
        << "rs" << QList<int>{7, 9, 60} << QList<int>{0xC0, 0xC0, 0xC0} << 0 << en
        << wrongEn + QStringLiteral("\n\rC0: Music Vol Inc Mic Vol Inc b8");
    QTest::newRow("RS-232 FF, Chinese") << "rs" << QList<int>{8, 13} << QList<int>{0xFF, 0xFF} << 23 << rsZh
                                        << wrongZh + QStringLiteral("\n\rFF: 音乐音量减 超低音音量加");
    // Bytes 0, 3 and 6 are set to 1, 2 and 3, the defaults of bytes 7, 8 and 9. The check passes
    // because the seven frame bytes are skipped.
    QTest::newRow("frame bytes not counted")
        << "rs" << QList<int>{0, 3, 6} << QList<int>{1, 2, 3} << 0 << QString() << QString();
    // Byte 53 set to 1 repeats byte 7's default. It is counted, but it contributes no name, so
    // only byte 7's name appears.
    QTest::newRow("RS-232 byte 53 has no label") << "rs" << QList<int>{53} << QList<int>{1} << 0 << en
                                                 << wrongEn + QStringLiteral("\n\r01: Music Vol Inc");
    QTest::newRow("RS-232 renamed inputs") << "rs" << QList<int>{21, 52} << QList<int>{0x70, 0x70} << 23
                                           << rsZh << wrongZh + QStringLiteral("\n\r70: DVD 预置程式5");
}

void TestSystemSetup::duplicateCheck()
{
    QFETCH(QString, table);
    QFETCH(QList<int>, bytes);
    QFETCH(QList<int>, codes);
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, text);

    device().language = uint8_t(language);
    const bool key = table == QLatin1String("key");
    // Codes are written straight into the page's tables, not into the boxes, so the validate
    // functions read the tables as they stand.
    for (int i = 0; i < bytes.size(); ++i)
        (key ? page->remoteKeyMap[bytes[i]] : page->rs232Table[bytes[i]]) = uint8_t(codes[i]);
    const QByteArray before = tables();

    const bool ok = key ? page->validateKeyMap() : page->validateRs232Table();
    // A row with an empty title expects the check to pass; any other row expects exactly one
    // warning with that title and text.
    QCOMPARE(ok, title.isEmpty());
    QCOMPARE(tables(), before); // the check changes nothing
    if (ok) {
        QCOMPARE(shown.size(), 0);
        return;
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, title);
    QCOMPARE(shown[0].text, text);
    QCOMPARE(shown[0].icon, QMessageBox::Warning);
}

// After a collect, the seven parked bytes hold 0x50, and keys 1 and 3 are set to 0x50 too. The
// real repeat fails the check, and its entry then lists the parked bytes' labels alongside those
// of the two keys.
void TestSystemSetup::parkedBytesJoinTheLabels()
{
    // After a collect the parked bytes hold 0x50; two keys set to 0x50 bring their labels.
    device().language = 0;
    page->ui.keyBox[1]->setValue(0x50);
    page->ui.keyBox[3]->setValue(0x50);
    page->collectKeyMap();
    QVERIFY(!page->validateKeyMap());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text,
             QStringLiteral("Data is wrong.\n\r50: Music Vol IncPreset/User0/30 Mic Vol Inc Preset 1 "
                            "Preset 2 Preset 3 Preset 4 Preset 5"));
    // A code that no labelled byte holds gives an empty name.
    QCOMPARE(page->keyFunctionName(0x99), QString());
    // Language 1 gives the Chinese names, as language 23 does in duplicateCheck.
    device().language = 1;
    QCOMPARE(page->keyFunctionName(0x50),
             QStringLiteral(
                 " 音乐音量加预置/用户0/30 麦克风音量加 预置程式1 预置程式2 预置程式3 预置程式4 预置程式5"));
}

void TestSystemSetup::downloads()
{
    // Key map: the step parameters first, then the key map, as collected.
    RemoteKeyMap reply;
    for (int i = 0; i < 70; ++i)
        reply[i] = uint8_t(0x80 + i);
    device().CLocalDevice::writeRemoteKeyMap(reply.data());
    // The reply fills the page's key map. No step reply arrives, so the step controls still hold
    // their defaults when collected.
    device().notify(213, 0, 0);
    page->ui.keyBox[5]->setValue(0x11);
    // One click sends the step parameters first, then the collected key map: the reply with byte 5
    // set to 0x11 and the parked bytes set to 0x50.
    page->ui.btn_down->click();
    QCOMPARE(device().sent.size(), 2);
    QCOMPARE(device().sent[0].op, QStringLiteral("writeIrAdvanced"));
    QCOMPARE(device().sent[0].data, bytesOf(FormSystemSetup::defaultIrAdvanced().data(), 20));
    QCOMPARE(device().sent[1].op, QStringLiteral("writeKeyMap"));
    QByteArray expected = bytesOf(reply.data(), 70);
    expected[5] = 0x11;
    for (int i : {14, 20, 48, 49, 50, 51, 52})
        expected[i] = 0x50;
    QCOMPARE(device().sent[1].data, expected);
    // The page sends its own copy, so the model's stored key map still equals the reply.
    QCOMPARE(device().getRemoteKeyMap(), reply); // the model keeps what was read

    // RS-232 table.
    device().sent.clear();
    page->ui.rs232Box[40]->setValue(0xEE);
    page->ui.btn_down_rs232->click();
    QCOMPARE(device().sent.size(), 1);
    QCOMPARE(device().sent[0].op, QStringLiteral("writeRs232Table"));
    QCOMPARE(device().sent[0].data, bytesOf(page->rs232Table.data(), 70));
    QCOMPARE(int(page->rs232Table[40]), 0xEE);

    // A repeated code sends nothing, and says why.
    device().sent.clear();
    // 0x11 now appears in bytes 5 and 6, and 0xEE in RS-232 bytes 40 and 41. Each download is
    // refused with one warning, which gives 2 messages and no sends.
    page->ui.keyBox[6]->setValue(0x11);
    page->ui.btn_down->click();
    page->ui.rs232Box[41]->setValue(0xEE);
    page->ui.btn_down_rs232->click();
    QCOMPARE(device().sent.size(), 0);
    QCOMPARE(shown.size(), 2);
}

void TestSystemSetup::readButtons()
{
    QElapsedTimer clock;
    clock.start();
    page->ui.btn_read->click();
    // The key-map read click returns only after at least 90 ms. It requests the step parameters
    // and then the key map; the RS-232 button makes one request.
    QVERIFY(clock.elapsed() >= 90);
    page->ui.btn_read_rs232->click();
    QStringList ops;
    for (const SentOp& s : device().sent)
        ops << s.op;
    QCOMPARE(ops, (QStringList{"requestIrAdvanced", "requestKeyMap", "requestRs232Table"}));
}

void TestSystemSetup::savedDefaultsAndSuffix()
{
    // Names typed without an extension get the file kind's.
    dialogAnswers << filePath(QStringLiteral("keys")) << filePath(QStringLiteral("codes"));
    // The dialog answers carry no extension, yet the files below are found as keys.kcf and
    // codes.ks2, each named with its file kind's suffix.
    page->ui.btn_filesave->click();
    QCOMPARE(lastMode, QFileDialog::AcceptSave);
    QCOMPARE(lastSuffix, QStringLiteral("kcf"));
    QCOMPARE(lastFilters, QStringList{QStringLiteral("REMOTE CONTROL Files (*.kcf)")});
    page->ui.btn_save_rs232->click();
    QCOMPARE(lastSuffix, QStringLiteral("ks2"));
    QCOMPARE(lastFilters, QStringList{QStringLiteral("rs232 Files (*.ks2)")});
    QCOMPARE(shown.size(), 0);

    // The key file is 90 bytes: the 70 default key bytes (parked ones at 0x50, byte 69 at 69),
    // then the step block of enable 0 followed by nineteen 1s. The RS-232 file is its 7 frame
    // bytes plus 1 to 63, 70 bytes.
    QByteArray keys;
    for (int i = 0; i < 70; ++i)
        keys.append(char(parked(i) ? 0x50 : i));
    keys.append('\0');
    keys.append(QByteArray(19, '\1'));
    QCOMPARE(readFile(filePath(QStringLiteral("keys.kcf"))), keys);
    QByteArray codes("\x99\xAA\xBB\x55\x66\x77\xFA", 7);
    for (int i = 1; i <= 63; ++i)
        codes.append(char(i));
    QCOMPARE(readFile(filePath(QStringLiteral("codes.ks2"))), codes);
    QCOMPARE(device().sent.size(), 0);
}

void TestSystemSetup::loadThenSave()
{
    // A remote-control file with distinct key codes, steps out of range and enable byte 2.
    QByteArray file;
    // 90 bytes: key codes 100 to 169, all distinct; step bytes 02 00 09 04 07; then fifteen 0xEE
    // bytes that no control covers.
    for (int i = 0; i < 70; ++i)
        file.append(char(100 + i));
    file.append(QByteArray("\x02\x00\x09\x04\x07", 5));
    file.append(QByteArray(15, '\xEE'));
    const QString in = filePath(QStringLiteral("in.kcf"));
    const QString out = filePath(QStringLiteral("out.kcf"));
    writeFile(in, file);
    dialogAnswers << in << out;
    page->ui.btn_fileopen->click();
    QCOMPARE(lastMode, QFileDialog::AcceptOpen);
    // Loading stores the file as it is. Clamping happens only on show and collect: byte 68 shows
    // 168, enable 2 shows unchecked, and music 9 shows as 3.0.
    QCOMPARE(bytesOf(page->remoteKeyMap.data(), 70) + bytesOf(page->irAdvanced.data(), 20), file);
    QCOMPARE(page->ui.keyBox[68]->value(), 168);
    QVERIFY(!page->ui.checkBox_13->isChecked());
    QCOMPARE(page->ui.doubleSpinBox_Music->value(), 3.0);
    page->ui.btn_filesave->click();
    // The save collects first. Parked bytes become 0x50, and the steps become 00 01 06 04 02 (2 to
    // 0, 0 to 1, 9 to 6, 4 kept, pitch 7 to 2), while the trailing 0xEE bytes are written back
    // unchanged.
    QByteArray expected = file;
    for (int i : {14, 20, 48, 49, 50, 51, 52})
        expected[i] = 0x50;
    expected.replace(70, 5, QByteArray("\x00\x01\x06\x04\x02", 5));
    QCOMPARE(readFile(out), expected);

    // The RS-232 file comes back byte for byte.
    QByteArray codes;
    for (int i = 0; i < 70; ++i)
        codes.append(char(0xFF - i));
    const QString rsIn = filePath(QStringLiteral("in.ks2"));
    const QString rsOut = filePath(QStringLiteral("out.ks2"));
    writeFile(rsIn, codes);
    dialogAnswers << rsIn << rsOut;
    // The RS-232 table has no clamped bytes, so even the frame bytes come back as loaded: byte 0
    // shows FF.
    page->ui.btn_open_rs232->click();
    QCOMPARE(page->ui.rs232Box[0]->text(), QStringLiteral("FF"));
    page->ui.btn_save_rs232->click();
    QCOMPARE(readFile(rsOut), codes);
    QCOMPARE(shown.size(), 0);
    QCOMPARE(device().sent.size(), 0); // loading sends nothing
}

void TestSystemSetup::wrongSizedFilesAreRefused_data()
{
    QTest::addColumn<bool>("keyFile");
    QTest::addColumn<int>("size");
    // For each kind: an empty file, and one byte short of and one byte over the exact sizes of 90
    // and 70.
    QTest::newRow("kcf empty") << true << 0;
    QTest::newRow("kcf 89") << true << 89;
    QTest::newRow("kcf 91") << true << 91;
    QTest::newRow("ks2 empty") << false << 0;
    QTest::newRow("ks2 69") << false << 69;
    QTest::newRow("ks2 71") << false << 71;
}

void TestSystemSetup::wrongSizedFilesAreRefused()
{
    QFETCH(bool, keyFile);
    QFETCH(int, size);

    const QString path = filePath(QStringLiteral("bad.bin"));
    writeFile(path, QByteArray(size, '\x33'));
    const QByteArray before = tables();
    const QStringList boxesBefore = boxTexts();
    dialogAnswers << path;
    (keyFile ? page->ui.btn_fileopen : page->ui.btn_open_rs232)->click();
    // A refused file leaves every table byte and box text as before, and its one message names the
    // path and the size required.
    QCOMPARE(tables(), before);
    QCOMPARE(boxTexts(), boxesBefore);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("Read File"));
    QVERIFY2(shown[0].text.contains(path), qPrintable(shown[0].text));
    QVERIFY2(shown[0].text.contains(keyFile ? QLatin1String("90 bytes") : QLatin1String("70 bytes")),
             qPrintable(shown[0].text));
}

void TestSystemSetup::fileFailuresAndCancel()
{
    const QByteArray before = tables();
    // Cancelled dialogs: nothing happens, nothing is said.
    QVERIFY(!page->saveKeyMapFile());
    QVERIFY(!page->openRs232File());
    QCOMPARE(shown.size(), 0);
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files).size(), 0);

    // A file that cannot be read.
    const QString missing = filePath(QStringLiteral("missing.ks2"));
    dialogAnswers << missing;
    QVERIFY(!page->openRs232File());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("Read File"));
    // The message starts with the path; the reason that follows comes from the file system and is
    // not compared.
    QVERIFY(shown[0].text.startsWith(QStringLiteral("Cannot read file %1: ").arg(missing)));

    // A write that cannot happen is reported and counts as failed.
    const QString noDir = filePath(QStringLiteral("no/such/folder/keys.kcf"));
    // The folders in this path do not exist, so the write fails, nothing is created and the tables
    // stay as they were.
    dialogAnswers << noDir;
    QVERIFY(!page->saveKeyMapFile());
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1].title, QStringLiteral("Write File"));
    QVERIFY(shown[1].text.startsWith(QStringLiteral("Cannot write file %1: ").arg(noDir)));
    QVERIFY(!QFile::exists(noDir));
    QCOMPARE(tables(), before);

    // A save refused by the check opens no dialog.
    page->ui.rs232Box[7]->setValue(2);
    page->ui.btn_save_rs232->click();
    QCOMPARE(dialogsRun, 4);
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[2].title, QStringLiteral("扩展RS232控制"));
}

// On a file system that fills up, a table file saved over an existing one leaves it byte
// for byte and names the file and the system's reason.
void TestSystemSetup::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("keyFile");
    QTest::newRow("kcf") << true;
    QTest::newRow("ks2") << false;
}

void TestSystemSetup::fullDiskKeepsTheOldFile()
{
    QFETCH(bool, keyFile);
    const QString path = filePath(keyFile ? QStringLiteral("keys.kcf") : QStringLiteral("codes.ks2"));
    // The existing file has the right size, 90 or 70 bytes, filled with 0x5A, so any change to its
    // contents shows.
    const QByteArray old(keyFile ? 90 : 70, '\x5A');
    writeFile(path, old);
    dialogAnswers << path;
    {
        // The limit is in force only inside these braces. It is lifted before the file is read
        // back, so the read itself is not limited.
        FileSizeLimit full(40);
        QVERIFY(full.isActive());
        (keyFile ? page->ui.btn_filesave : page->ui.btn_save_rs232)->click();
    }
    QCOMPARE(readFile(path), old);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("Write File"));
    // The message must end with the system's text for EFBIG and a full stop.
    QCOMPARE(shown[0].text, QStringLiteral("Cannot write file %1: %2.").arg(path, qt_error_string(EFBIG)));
    // Exactly one file, hidden ones included, means the failed save left no temporary file behind.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// QTEST_MAIN supplies main and creates the QApplication the widget tests need.
QTEST_MAIN(TestSystemSetup)
#include "tst_systemsetup.moc"
