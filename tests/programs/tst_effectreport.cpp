// The effect report built from program images: the whole text of a hand-built image
// against its golden file (GBK bytes), and single lines for the value rules.
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "effectreport.h"
#include "programimage.h"

#include <initializer_list>
#include <utility>

namespace
{

using Bytes = QList<QPair<int, int>>; // offset, byte

// Builds a zero-filled image of PROGRAM_IMAGE_SIZE bytes, then sets each listed offset to the low
// 8 bits of its value; when an offset is listed twice, the later pair wins.
QByteArray image(const Bytes& bytes)
{
    QByteArray img(PROGRAM_IMAGE_SIZE, 0);
    for (const auto& b : bytes)
        img[b.first] = char(b.second);
    return img;
}

// The report ends each line with CR LF, so splitting leaves one empty element after the last line
// end; once that is removed, index 0 is the header line.
QStringList reportLines(const QByteArray& img)
{
    QStringList lines = effectReportText(reinterpret_cast<const uint8_t*>(img.constData()), img.size())
                            .split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last line end
    return lines;
}

// A program with a value in most fields the report reads.
QByteArray handBuiltImage()
{
    // Each pair is an offset and a byte. The golden file is the report of exactly this image, so
    // changing any pair means writing the golden file again.
    return image({{0, 1},      {16, 90},    {40, 70},     {41, 119},   {42, 0},    {43, 8},    {44, 0x8A},
                  {45, 1},     {46, 0},     {47, 2},      {49, 3},     {1988, 1},  {518, 50},  {520, 165},
                  {522, 10},   {523, 0x10}, {524, 7},     {526, 0},    {66, 70},   {67, 1},    {69, 16},
                  {73, 0},     {75, 0},     {638, 200},   {640, 0xFF}, {641, 0},   {92, 61},   {93, 80},
                  {100, 1},    {94, 118},   {96, 15},     {758, 20},   {760, 14},  {761, 1},   {763, 0x11},
                  {124, 2},    {119, 255},  {120, 0},     {121, 0},    {122, 50},  {125, 10},  {126, 30},
                  {123, 1},    {156, 3},    {152, 0},     {153, 5},    {154, 30},  {155, 25},  {182, 61},
                  {204, 10},   {206, 3},    {211, 2},     {1991, 2},   {848, 100}, {850, 150}, {853, 3},
                  {854, 5},    {856, 140},  {859, 0x12},  {238, 1},    {1992, 1},  {968, 33},  {970, 0},
                  {973, 0x14}, {183, 7},    {2686, 0xA5}, {2687, 0x5A}});
}

} // namespace

class TestEffectReport : public QObject
{
    Q_OBJECT

private slots:
    // Compares the full encoded report against the golden file byte for byte.
    void goldenReport()
    {
        const QByteArray img = handBuiltImage();
        const QByteArray bytes =
            effectReportBytes(reinterpret_cast<const uint8_t*>(img.constData()), img.size());
        const QString golden = QStringLiteral(W9_GOLDEN_DIR "/effectreport.txt");
        // With W9_WRITE_GOLDEN set, the golden file is rewritten from the current output before
        // the comparison, which then passes by construction; check the file's diff by hand.
        if (qEnvironmentVariableIsSet("W9_WRITE_GOLDEN")) {
            QFile out(golden);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        QFile file(golden);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(bytes, file.readAll());
        // GBK, two bytes per Chinese character, CR LF line ends and no byte-order mark.
        QVERIFY(bytes.startsWith(QByteArray("\xB2\xCE\xCA\xFD\xCF\xEE\t")));
        // 120 CR LF pairs and 120 line feeds in all means every line feed belongs to a CR LF; the
        // image's echo mode, 2 at offset 124, gives the 120-line form.
        QCOMPARE(bytes.count("\r\n"), 120);
        QCOMPARE(bytes.count('\n'), 120);
    }

    void lineCounts_data()
    {
        QTest::addColumn<int>("echoMode");
        QTest::addColumn<int>("lines");
        // Echo mode is the byte at offset 124. Modes 0 and 1 give 118 lines; modes 2 and 5 add two
        // lines for the second echo.
        QTest::newRow("single") << 0 << 118;
        QTest::newRow("stereo") << 1 << 118;
        QTest::newRow("dual") << 2 << 120;
        QTest::newRow("mode 5 reads dual") << 5 << 120;
    }
    void lineCounts()
    {
        QFETCH(int, echoMode);
        QFETCH(int, lines);
        const QStringList report = reportLines(image({{124, echoMode}}));
        QCOMPARE(report.size(), lines);
        QCOMPARE(report.first(), QStringLiteral("参数项\t参数值\t"));
        QCOMPARE(report.filter(QStringLiteral("回声2")).size(), lines == 120 ? 2 : 0);
        // Band lines per block: 15 for both microphones and both music inputs, 10 for the effect.
        QCOMPARE(report.filter(QRegularExpression(QStringLiteral("^话筒1滤波器\\d+:"))).size(), 15);
        QCOMPARE(report.filter(QRegularExpression(QStringLiteral("^效果滤波器\\d+:"))).size(), 10);
        QCOMPARE(report.filter(QRegularExpression(QStringLiteral("^音乐滤波器\\d+:"))).size(), 30);
    }

    // Line numbers count from the header (0) in a report with echo mode 0 unless the bytes
    // set another.
    void lines_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("muted volume") << Bytes{} << 1 << QStringLiteral("话筒音量：\t静音\t");
        QTest::newRow("mic volume taken as 85")
            << Bytes{{16, 90}} << 1 << QStringLiteral("话筒音量：\t12.0dB\t");
        QTest::newRow("mic A volume taken as 61")
            << Bytes{{40, 70}} << 2 << QStringLiteral("话筒音量1：\t0.0dB\t");
        QTest::newRow("mic B volume, limit 85")
            << Bytes{{66, 70}} << 23 << QStringLiteral("话筒2音量：\t4.5dB\t");
        QTest::newRow("mic B volume, limit 61")
            << Bytes{{66, 70}} << 24 << QStringLiteral("话筒2音量：\t0.0dB\t");
        QTest::newRow("gain byte 1") << Bytes{{92, 1}} << 45 << QStringLiteral("话筒效果音量：\t-30.0dB\t");
        // Unlike the microphone volumes, the echo volume is not capped: 255 prints 97.0dB.
        QTest::newRow("echo volume unclamped")
            << Bytes{{119, 255}} << 63 << QStringLiteral("回声音量：\t97.0dB\t");
        QTest::newRow("filter line, no tab after label")
            << Bytes{{41, 119}, {43, 8}} << 3 << QStringLiteral("话筒1低切 斜率：-24dB巴特沃斯\t频率:101Hz");
        QTest::newRow("frequency index 0")
            << Bytes{{43, 1}} << 3 << QStringLiteral("话筒1低切 斜率：-12dB贝塞尔\t频率:10Hz");
        QTest::newRow("frequency index 1")
            << Bytes{{41, 1}} << 3 << QStringLiteral("话筒1低切 斜率：平直\t频率:10.2Hz");
        QTest::newRow("frequency index 118")
            << Bytes{{41, 118}} << 3 << QStringLiteral("话筒1低切 斜率：平直\t频率:99Hz");
        // The high-cut frequency index is the little-endian word at 44 and 45: 0x8A + 1×256 = 394
        // gives 20200Hz, and any larger index prints the same.
        QTest::newRow("frequency index 394") << Bytes{{44, 0x8A}, {45, 1}, {46, 15}} << 4
                                             << QStringLiteral("话筒1高切 斜率：-48dB林奎瑞利\t频率:20200Hz");
        QTest::newRow("frequency index above 394")
            << Bytes{{44, 0xFF}, {45, 0xFF}} << 4 << QStringLiteral("话筒1高切 斜率：平直\t频率:20200Hz");
        QTest::newRow("slope 16 is flat")
            << Bytes{{99, 16}} << 50 << QStringLiteral("效果高切 斜率：平直\t频率:10Hz");
        QTest::newRow("mic noise gate 2 is on") << Bytes{{47, 2}} << 5 << QStringLiteral("话筒1噪声门：\t开");
        QTest::newRow("feedback level") << Bytes{{75, 3}} << 28 << QStringLiteral("话筒2反馈抑制：\t3级");
        QTest::newRow("feedback off") << Bytes{} << 6 << QStringLiteral("话筒1反馈抑制：\t关");
        QTest::newRow("equaliser bypassed")
            << Bytes{{1988, 3}} << 7 << QStringLiteral("话筒1滤波器：\t全直通");
        QTest::newRow("equaliser active") << Bytes{{1988, 2}} << 7 << QStringLiteral("话筒1滤波器：\t有效");
        QTest::newRow("direct sound percent and phase")
            << Bytes{{100, 7}} << 47 << QStringLiteral("话筒直达声相位：\t180度\t");
        QTest::newRow("blank after the effect volumes") << Bytes{} << 48 << QString();
        QTest::newRow("band gain 0 dB, label form")
            << Bytes{{518, 77}, {520, 150}, {522, 5}} << 8
            << QStringLiteral("话筒1滤波器1:\t频率=25\t增益=0.0dB\t--\t  \t     \t");
        QTest::newRow("band gain code 0, bypass")
            << Bytes{{524 + 6, 0}, {529 + 6, 0x10}} << 10
            << QStringLiteral("话筒1滤波器3:\t频率=100\t增益=-15.0dB\t--\t  \t直通\t");
        // Gain code 270 (14 + 1×256 at 640 and 641) prints 12.0dB, while code 0 prints -15.0dB and
        // marks the band as bypassed.
        QTest::newRow("band gain code 270")
            << Bytes{{640, 14}, {641, 1}} << 30
            << QStringLiteral("话筒2滤波器1:\t频率=25\t增益=12.0dB\t--\t  \t     \t");
        QTest::newRow("effect band labels")
            << Bytes{{760 + 18, 150}} << 55
            << QStringLiteral("效果滤波器4:\t频率=120\t增益=0.0dB\t--\t  \t     \t");
        QTest::newRow("music band type 3 hides the gain")
            << Bytes{{853, 3}, {850, 150}} << 80
            << QStringLiteral("音乐滤波器1:\t频率=25\t      \t--\t  \t     \t");
        // Band 15 of the second music block has label byte 150 at 968 + 84 + 2, which leaves its
        // frequency cell empty.
        QTest::newRow("empty label cell")
            << Bytes{{968 + 6 * 14 + 2, 150}} << 114
            << QStringLiteral("音乐滤波器15:\t频率=\t增益=0.0dB\t--\t  \t     \t");
        QTest::newRow("echo mode single") << Bytes{} << 62 << QStringLiteral("回声模式：\t单声道\t");
        QTest::newRow("echo mode stereo") << Bytes{{124, 1}} << 62 << QStringLiteral("回声模式：\t立体声\t");
        QTest::newRow("echo time 0") << Bytes{} << 65 << QStringLiteral("回声时间：\t100ms\t");
        QTest::newRow("echo depth") << Bytes{{122, 40}} << 66 << QStringLiteral("回声深度：\t40%\t");
        // Mode 5 numbers the echo lines as 1 and 2, the same as mode 2; time byte 255 at 121
        // prints 1375ms.
        QTest::newRow("echo mode 5, first time")
            << Bytes{{124, 5}, {121, 255}} << 65 << QStringLiteral("回声1时间：\t1375ms\t");
        QTest::newRow("echo mode 5, second depth")
            << Bytes{{124, 5}, {126, 9}} << 68 << QStringLiteral("回声2深度：\t9%\t");
        QTest::newRow("echo thickness") << Bytes{{123, 9}} << 67 << QStringLiteral("回声混响厚度：\t开\t");
        QTest::newRow("reverb type 7") << Bytes{{156, 7}} << 69 << QStringLiteral("混响类型：\t关\t");
        QTest::newRow("reverb type 6") << Bytes{{156, 6}} << 69 << QStringLiteral("混响类型：\t人声\t");
        QTest::newRow("reverb pre-delay 30")
            << Bytes{{154, 30}} << 72 << QStringLiteral("混响预延时：\t300ms\t");
        QTest::newRow("reverb time 0") << Bytes{} << 73 << QStringLiteral("混响时间：\t0.5s\t");
        QTest::newRow("reverb time 25") << Bytes{{155, 25}} << 73 << QStringLiteral("混响时间：\t3.0s\t");
        QTest::newRow("music noise gate 2 is off")
            << Bytes{{211, 2}} << 78 << QStringLiteral("音乐噪声门：\t关\t");
        QTest::newRow("music noise gate 1 is on")
            << Bytes{{238, 1}} << 98 << QStringLiteral("音乐噪声门：\t开\t");
        QTest::newRow("music R filter keeps its label")
            << Bytes{} << 97 << QStringLiteral("音乐右高切 斜率：平直\t频率:10Hz");
        // Pitch byte 15 prints the same as 0, namely "b7"; 7 is the unsigned "#" and 14 is "#7".
        QTest::newRow("pitch 7") << Bytes{{183, 7}} << 116 << QStringLiteral("音乐变调：\t#");
        QTest::newRow("pitch 0") << Bytes{} << 116 << QStringLiteral("音乐变调：\tb7");
        QTest::newRow("pitch 14") << Bytes{{183, 14}} << 116 << QStringLiteral("音乐变调：\t#7");
        QTest::newRow("pitch 15") << Bytes{{183, 15}} << 116 << QStringLiteral("音乐变调：\tb7");
    }
    void lines()
    {
        QFETCH(Bytes, bytes);
        QFETCH(int, line);
        QFETCH(QString, text);
        const QStringList report = reportLines(image(bytes));
        // Checked first so that a short report fails with a message rather than at at().
        QVERIFY(line < report.size());
        QCOMPARE(report.at(line), text);
    }

    // A null image of length 0 reports exactly as an all-zero image of full size, so missing bytes
    // read as zeros.
    void shortImagesReadZeros()
    {
        QCOMPARE(
            effectReportText(nullptr, 0),
            effectReportText(reinterpret_cast<const uint8_t*>(QByteArray(PROGRAM_IMAGE_SIZE, 0).constData()),
                             PROGRAM_IMAGE_SIZE));
    }
};

QTEST_MAIN(TestEffectReport)
#include "tst_effectreport.moc"
