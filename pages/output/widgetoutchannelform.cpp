/*
 * Builds the channel editor's form in code: fifteen-style band columns of gain, frequency, Q, type
 * and bypass controls, the graphic-equaliser columns, the high-pass and low-pass filter rows, the
 * mode, bypass and reset buttons, the input level-correction panel and the microphone input
 * selectors. Every widget gets a fixed object name and geometry, and the repeated controls are
 * also kept in per-column arrays, so code that finds controls by name or by index reaches the same
 * widget. setupUi creates everything and only then calls retranslateUi, which fills captions and
 * combo items. retranslateUi dereferences every widget, so it must not run before setupUi.
 */
#include "widgetoutchannelform.h"

#include "shared/formbuilder.h"
#include "spinboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStringList>
#include <QWidget>

// Item texts of both filter slope combos, in combo order, so a slope combo's current index is an
// index into this table; retranslateUi builds the combo lists from it.
const char* const g_xoverSlopeTexts[15] = {
    "平直",          "-12dB贝塞尔",   "-12dB巴特沃斯", "-12dB林奎瑞利", "-18dB贝塞尔",
    "-18dB巴特沃斯", "-24dB贝塞尔",   "-24dB巴特沃斯", "-24dB林奎瑞利", "-36dB贝塞尔",
    "-36dB巴特沃斯", "-36dB林奎瑞利", "-48dB贝塞尔",   "-48dB巴特沃斯", "-48dB林奎瑞利",
};

namespace
{

// QFont::setFamilies takes families in order of preference, so Liberation Sans is the next choice
// in the list after Arial.
QFont arialFont(int points)
{
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setPointSize(points);
    return f;
}

// Builds one filter row and hands each widget back through a reference, so setupUi can store them
// in its own members. With high set, the row gets the HPF names, label_15 and label_7, y 313 and a
// 110-wide slope combo; otherwise it gets the LPF names, label_16 and label_8, y 352 and width
// 111. The frequency spin box (x 184) and the mike combo (x 188) take nearly the same place in the
// row.
void makeFilterRow(QWidget* page, bool high, QWidget*& row, QLabel*& freqLabel, QSlider*& slider,
                   CFreqSpinBox*& spin, QComboBox*& mikeCombo, QLabel*& slopeLabel, QComboBox*& slope)
{
    const QString tag = high ? QStringLiteral("HPF") : QStringLiteral("LPF");
    row =
        makeWidget<QWidget>(page, high ? QStringLiteral("widget_HighPass") : QStringLiteral("widget_LowPass"),
                            60, high ? 313 : 352, 453, 44);
    freqLabel =
        makeLabel(row, high ? QStringLiteral("label_15") : QStringLiteral("label_16"), 15, 12, 31, 16);
    slider =
        makeSlider(row, QStringLiteral("sldrOut%1Freq").arg(tag), 46, 9, 131, 26, Qt::Horizontal, 99, true);
    spin = makeWidget<CFreqSpinBox>(row, QStringLiteral("spbxOut%1Freq").arg(tag), 184, 12, 71, 18);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setFrame(true);
    spin->setWrapping(false);
    // With keyboard tracking off, the spin box signals a value change only when typing ends with
    // Enter or loss of focus, not at each digit.
    spin->setKeyboardTracking(false);
    mikeCombo = makeWidget<QComboBox>(row, QStringLiteral("spbxOut%1Freq_mike").arg(tag), 188, 11, 81, 20);
    mikeCombo->setMaxVisibleItems(5);
    slopeLabel =
        makeLabel(row, high ? QStringLiteral("label_7") : QStringLiteral("label_8"), 285, 13, 31, 16);
    slope = makeWidget<QComboBox>(row, high ? QStringLiteral("cbxHPFSlope") : QStringLiteral("cbxLPFSlope"),
                                  320, 11, high ? 110 : 111, 20);
    slope->setMaxVisibleItems(16);
}

} // namespace

QString Ui::WidgetOutChannel::bandSuffix(int b)
{
    // For example, b = 0 gives "", b = 1 gives "_2" and b = 14 gives "_15", so band 1's names
    // carry no suffix.
    return b == 0 ? QString() : QStringLiteral("_%1").arg(b + 1);
}

void Ui::WidgetOutChannel::setupUi(QWidget* page)
{
    // A name the caller already gave the page is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("WidgetOutChannel"));
    page->resize(1093, 400);
    page->setMinimumSize(0, 0);
    page->setFont(pointFont(10));
    page->setStyleSheet(QString());

    // Parametric band columns.
    peqwidget = makeWidget<QWidget>(page, QStringLiteral("peqwidget"), 88, 13, 820, 295);
    const Qt::Alignment numberAlign = Qt::AlignRight | Qt::AlignVCenter;
    // Column b starts at x = 54 * b and is 53 wide, which leaves one pixel between neighbours: b =
    // 2 starts at 108 and ends at 160.
    for (int b = 0; b < BAND_COLUMNS; ++b) {
        const QString sfx = bandSuffix(b);
        QWidget* col = makeWidget<QWidget>(
            peqwidget, b == 0 ? QStringLiteral("widget_2") : QStringLiteral("widgetEQ_%1").arg(b + 1), 54 * b,
            2, 53, 293);
        // Each array is filled at the same index b, so index b of every band array is a control of
        // the same column.
        bandColumn[b] = col;
        btnset0dB[b] = makeWidget<QPushButton>(col, QStringLiteral("btnset0dB") + sfx, 4, 2, 37, 25);
        sldrOutEQGain[b] =
            makeSlider(col, QStringLiteral("sldrOutEQGain") + sfx, 1, 30, 50, 145, Qt::Vertical, 270, true);

        QDoubleSpinBoxCliced* gain =
            makeWidget<QDoubleSpinBoxCliced>(col, QStringLiteral("spbxOutEQGain") + sfx, 0, 180, 53, 18);
        gain->setFont(pointFont(9));
        gain->setButtonSymbols(QAbstractSpinBox::PlusMinus);
        gain->setDecimals(1);
        // The gain box steps by 0.1 dB with one decimal, from -15.0 to 12.0.
        gain->setRange(-15.0, 12.0);
        gain->setSingleStep(0.1);
        gain->setSuffix(QString());
        gain->setAlignment(numberAlign);
        spbxOutEQGain[b] = gain;

        CFreqSpinBox* freq =
            makeWidget<CFreqSpinBox>(col, QStringLiteral("spbxOutEQFreq") + sfx, 0, 199, 53, 20);
        freq->setFont(pointFont(9));
        freq->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        freq->setFrame(true);
        freq->setWrapping(false);
        freq->setReadOnly(false);
        freq->setSuffix(QString());
        freq->setRange(0, 99);
        freq->setKeyboardTracking(false);
        freq->setAlignment(numberAlign);
        spbxOutEQFreq[b] = freq;

        CEQQSpinBox* q = makeWidget<CEQQSpinBox>(col, QStringLiteral("spbxOutEQQ") + sfx, 0, 221, 53, 20);
        q->setFont(pointFont(9));
        q->setAlignment(numberAlign);
        spbxOutEQQ[b] = q;

        QComboBox* type = makeWidget<QComboBox>(col, QStringLiteral("cbxOutEQType") + sfx, 0, 243, 53, 21);
        // Only band 0's type combo takes the Arial font; the other columns use the 9-point font.
        type->setFont(b == 0 ? arialFont(9) : pointFont(9));
        type->setLayoutDirection(Qt::LeftToRight);
        cbxOutEQType[b] = type;

        btnOutEQBypass[b] =
            makeWidget<QPushButton>(col, QStringLiteral("btnOutEQBypass") + sfx, 1, 266, 48, 25);
        // Checkable, so each band's bypass button holds an on or off state rather than just
        // sending a click.
        btnOutEQBypass[b]->setCheckable(true);
    }

    // Graphic equaliser columns.
    geqwidget = makeWidget<QWidget>(page, QStringLiteral("geqwidget"), 10, 690, 610, 31);
    for (int g = 0; g < GEQ_COLUMNS; ++g) {
        // k = g + 1 numbers the names: g = 0 gives widget_geq1 and slider_g1. Column g starts at
        // 61 * g and is 60 wide, so g = 9 spans 549 to 608 inside the 610-wide geqwidget.
        const int k = g + 1;
        QWidget* col =
            makeWidget<QWidget>(geqwidget, QStringLiteral("widget_geq%1").arg(k), 61 * g, 2, 60, 301);
        geqColumn[g] = col;
        btnset0dB_g[g] = makeWidget<QPushButton>(col, QStringLiteral("btnset0dB_g%1").arg(k), 12, 2, 37, 17);
        slider_g[g] =
            makeSlider(col, QStringLiteral("slider_g%1").arg(k), 10, 19, 50, 191, Qt::Vertical, 270, true);
        label_g[g] = makeLabel(col, QStringLiteral("label_g%1").arg(k), 1, 220, 58, 16);
        label_g[g]->setAlignment(numberAlign);
        str_g[g] = makeLabel(col, QStringLiteral("str_g%1").arg(k), 1, 240, 58, 16);
        str_g[g]->setAlignment(numberAlign);
        // Only the first column's two number labels are set to 9 points here.
        if (g == 0) {
            label_g[g]->setFont(pointFont(9));
            str_g[g]->setFont(pointFont(9));
        }
    }
    // These two sliders and their labels are made outside the loop, directly on geqwidget rather
    // than in a column, so no entry of geqColumn, slider_g, label_g or str_g refers to them.
    slider_g14 =
        makeSlider(geqwidget, QStringLiteral("slider_g14"), 875, 310, 26, 96, Qt::Vertical, 270, true);
    slider_g15 =
        makeSlider(geqwidget, QStringLiteral("slider_g15"), 910, 310, 26, 96, Qt::Vertical, 270, true);
    label_g14 = makeLabel(geqwidget, QStringLiteral("label_g14"), 875, 298, 40, 16);
    label_g15 = makeLabel(geqwidget, QStringLiteral("label_g15"), 910, 298, 40, 16);
    str_g14 = makeLabel(geqwidget, QStringLiteral("str_g14"), 879, 406, 40, 16);
    str_g15 = makeLabel(geqwidget, QStringLiteral("str_g15"), 910, 406, 40, 16);

    // Filter rows and their captions.
    makeFilterRow(page, true, widget_HighPass, label_15, sldrOutHPFFreq, spbxOutHPFFreq, spbxOutHPFFreq_mike,
                  label_7, cbxHPFSlope);
    // Both filter rows come from the same helper, so they differ only in names, vertical place and
    // slope combo width.
    makeFilterRow(page, false, widget_LowPass, label_16, sldrOutLPFFreq, spbxOutLPFFreq, spbxOutLPFFreq_mike,
                  label_8, cbxLPFSlope);
    label_5 = makeLabel(page, QStringLiteral("label_5"), 30, 325, 31, 16);
    label_6 = makeLabel(page, QStringLiteral("label_6"), 30, 363, 31, 16);

    // Buttons and captions of the page.
    btnOutEQReset = makeWidget<QPushButton>(page, QStringLiteral("btnOutEQReset"), 3, 168, 70, 28);
    // The reset button shows an image from the style sheet; retranslateUi leaves its text empty.
    btnOutEQReset->setStyleSheet(
        QStringLiteral("background-image:\n url(:/n4/N4/bypasskey01b.png);\ncolor: rgb(255, 255, 255);"));
    btnBypass = makeWidget<QPushButton>(page, QStringLiteral("btnBypass"), 3, 277, 70, 28);
    btnBypass->setCheckable(true);
    radioButton_peq = makeWidget<QRadioButton>(page, QStringLiteral("radioButton_peq"), 670, 502, 81, 20);
    // Parametric mode is checked when the form is built. Both radio buttons share the page as
    // parent, and radio buttons are auto-exclusive by default in Qt, so checking one unchecks the
    // other.
    radioButton_peq->setChecked(true);
    radioButton_geq = makeWidget<QRadioButton>(page, QStringLiteral("radioButton_geq"), 670, 530, 81, 20);
    label_2 = makeLabel(page, QStringLiteral("label_2"), 45, 196, 36, 20);
    label = makeLabel(page, QStringLiteral("label"), 46, 218, 33, 20);
    label_3 = makeLabel(page, QStringLiteral("label_3"), 46, 240, 36, 20);
    label_4 = makeLabel(page, QStringLiteral("label_4"), 31, 258, 51, 20);
    THR_param = makeWidget<QWidget>(page, QStringLiteral("THR_param"), 0, 0, 21, 21);
    THR_param->setStyleSheet(QStringLiteral("background-image: url(:/n4/N4/tt.png);"));
    THR_param_2 = makeWidget<QWidget>(page, QStringLiteral("THR_param_2"), 30, 0, 21, 21);
    THR_param_2->setStyleSheet(
        QStringLiteral("background-image: url(:/buttons/images/but/backbmp1_95.png);"));
    THR_param_3 = makeWidget<QWidget>(page, QStringLiteral("THR_param_3"), 50, 0, 21, 21);
    THR_param_3->setStyleSheet(QStringLiteral("background-image: url(:/n4/N4/tt.png);"));

    // The hidden panel with the band frequency and Q sliders.
    widget = makeWidget<QWidget>(page, QStringLiteral("widget"), 1030, 750, 16, 16);
    label_9 = makeLabel(widget, QStringLiteral("label_9"), 0, 60, 30, 16);
    label_10 = makeLabel(widget, QStringLiteral("label_10"), 0, 0, 30, 16);
    label_11 = makeLabel(widget, QStringLiteral("label_11"), 0, 30, 30, 16);
    sldrOutEQFreq =
        makeSlider(widget, QStringLiteral("sldrOutEQFreq"), 30, 60, 114, 23, Qt::Horizontal, 394, true);
    // The frequency slider's minimum is set after makeSlider.
    sldrOutEQFreq->setMinimum(35);
    sldrOutEQQ = makeSlider(widget, QStringLiteral("sldrOutEQQ"), 60, 30, 114, 23, Qt::Horizontal, 39, true);

    // Input level correction panel.
    widget_LovTAR = makeWidget<QWidget>(page, QStringLiteral("widget_LovTAR"), 0, 13, 87, 152);
    label_14 = makeLabel(widget_LovTAR, QStringLiteral("label_14"), 6, 8, 77, 16);
    label_12 = makeLabel(widget_LovTAR, QStringLiteral("label_12"), 17, 26, 25, 16);
    label_13 = makeLabel(widget_LovTAR, QStringLiteral("label_13"), 55, 26, 29, 16);
    // The correction sliders record only while they hold the focus; with wheel focus a
    // wheel turn over them focuses them first, so the turn is recorded and sent like a
    // drag instead of moving the slider alone.
    Number_Slider =
        makeSlider(widget_LovTAR, QStringLiteral("Number_Slider"), 28, 38, 15, 98, Qt::Vertical, 24, true);
    Number_Slider->setSingleStep(1);
    Simulate_Slider =
        makeSlider(widget_LovTAR, QStringLiteral("Simulate_Slider"), 65, 38, 15, 98, Qt::Vertical, 2, true);
    label_22 = makeLabel(widget_LovTAR, QStringLiteral("label_22"), 10, 42, 20, 16);
    label_22->setFont(pointFont(8));
    label_21 = makeLabel(widget_LovTAR, QStringLiteral("label_21"), 5, 81, 25, 16);
    label_21->setFont(arialFont(7));
    label_20 = makeLabel(widget_LovTAR, QStringLiteral("label_20"), 5, 117, 26, 16);
    label_20->setFont(arialFont(7));
    label_19 = makeLabel(widget_LovTAR, QStringLiteral("label_19"), 46, 42, 21, 16);
    label_17 = makeLabel(widget_LovTAR, QStringLiteral("label_17"), 46, 78, 21, 16);
    label_18 = makeLabel(widget_LovTAR, QStringLiteral("label_18"), 46, 117, 21, 16);
    for (QLabel* l : {label_19, label_17, label_18})
        l->setFont(pointFont(8));
    // Each scale stands in the free column left of its slider, its texts flush against
    // the slider, so that no handle covers them whatever font the style sheet picks.
    for (QLabel* l : {label_22, label_21, label_20}) {
        // Each digital scale label spans from x 0 to two pixels short of the slider. With
        // Number_Slider created at x 28, the label is 26 wide and its right-aligned text ends at x
        // 25.
        l->setGeometry(0, l->y(), Number_Slider->x() - 2, l->height());
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // QRect::right() is x + width - 1, so a slider created at x 28 and 15 wide gives right() = 42
    // and analogLeft = 43. The analog labels then take the width 65 - 1 - 43 = 21, which ends one
    // pixel before Simulate_Slider.
    const int analogLeft = Number_Slider->geometry().right() + 1;
    for (QLabel* l : {label_19, label_17, label_18}) {
        l->setGeometry(analogLeft, l->y(), Simulate_Slider->x() - 1 - analogLeft, l->height());
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    SpinBoxNumber =
        makeWidget<QDoubleSpinBoxCliced>(widget_LovTAR, QStringLiteral("SpinBoxNumber"), 4, 133, 43, 16);
    SpinBoxNumber->setFont(arialFont(7));
    SpinBoxNumber->setDecimals(1);
    SpinBoxNumber->setRange(-12.0, 0.0);
    // The digital correction runs from -12 dB to 0 dB in 0.5 dB steps; its scale labels read 0, -5
    // and -12 dB.
    SpinBoxNumber->setSingleStep(0.5);
    SpinBoxSimulate =
        makeWidget<QDoubleSpinBoxCliced>(widget_LovTAR, QStringLiteral("SpinBoxSimulate"), 46, 133, 39, 16);
    SpinBoxSimulate->setFont(arialFont(7));
    SpinBoxSimulate->setDecimals(0);
    SpinBoxSimulate->setRange(0.0, 6.0);
    // With no decimals and a step of 3 over 0 to 6, the arrows give 0, 3 and 6, the values that
    // the analog scale labels 0dB, 3dB and 6dB name.
    SpinBoxSimulate->setSingleStep(3.0);

    // Microphone input selection panel.
    widget_MICInput_Select =
        makeWidget<QWidget>(page, QStringLiteral("widget_MICInput_Select"), 969, 30, 87, 152);
    checkBox_A1 =
        makeWidget<QCheckBox>(widget_MICInput_Select, QStringLiteral("checkBox_A1"), 17, 52, 16, 16);
    checkBox_A1->setAutoExclusive(true);
    checkBox_B1 =
        makeWidget<QCheckBox>(widget_MICInput_Select, QStringLiteral("checkBox_B1"), 53, 52, 16, 16);
    checkBox_A24 =
        makeWidget<QCheckBox>(widget_MICInput_Select, QStringLiteral("checkBox_A24"), 17, 81, 16, 16);
    checkBox_B24 =
        makeWidget<QCheckBox>(widget_MICInput_Select, QStringLiteral("checkBox_B24"), 53, 81, 16, 16);
    checkBox_A35 =
        makeWidget<QCheckBox>(widget_MICInput_Select, QStringLiteral("checkBox_A35"), 17, 113, 16, 16);
    checkBox_B35 =
        makeWidget<QCheckBox>(widget_MICInput_Select, QStringLiteral("checkBox_B35"), 53, 113, 16, 16);

    // Texts and combo items are filled last, once every widget that retranslateUi writes to
    // exists.
    retranslateUi(page);
}

// Each combo is cleared before its items are added, so a second call replaces the lists rather
// than appending to them.
void Ui::WidgetOutChannel::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QStringLiteral("Form"));
    const QString zeroDb = QStringLiteral("0dB");
    const QStringList bandTypes{QStringLiteral("参量"), QStringLiteral("低音"), QStringLiteral("高音")};
    for (int b = 0; b < BAND_COLUMNS; ++b) {
        btnset0dB[b]->setText(zeroDb);
        cbxOutEQType[b]->clear();
        cbxOutEQType[b]->addItems(bandTypes);
    }
    for (int g = 0; g < GEQ_COLUMNS; ++g) {
        btnset0dB_g[g]->setText(zeroDb);
        // Every graphic-equaliser column starts with the same two texts, set in the loop.
        label_g[g]->setText(QStringLiteral("-12.0"));
        str_g[g]->setText(QStringLiteral("40"));
    }
    label_g14->setText(QStringLiteral("-12.0"));
    label_g15->setText(QStringLiteral("-12.0"));
    str_g14->setText(QStringLiteral("16K"));
    str_g15->setText(QStringLiteral("20K"));

    const QStringList mikeItems{QStringLiteral("平直"), QStringLiteral("30"),   QStringLiteral("62"),
                                QStringLiteral("100"),  QStringLiteral("180"),  QStringLiteral("250"),
                                QStringLiteral("320"),  QStringLiteral("500"),  QStringLiteral("800"),
                                QStringLiteral("1.0k"), QStringLiteral("1.6k"), QStringLiteral("2.0k")};
    // The slope list is built from g_xoverSlopeTexts in table order, so each combo index and each
    // table index name the same slope.
    QStringList slopes;
    for (const char* s : g_xoverSlopeTexts)
        slopes << QString::fromUtf8(s);
    // Both mike combos get the same twelve items in the same order, so an index means the same
    // entry on either side.
    for (QComboBox* c : {spbxOutHPFFreq_mike, spbxOutLPFFreq_mike}) {
        c->clear();
        c->addItems(mikeItems);
    }
    for (QComboBox* c : {cbxHPFSlope, cbxLPFSlope}) {
        c->clear();
        c->addItems(slopes);
    }
    for (QLabel* l : {label_15, label_16})
        l->setText(QStringLiteral("频率"));
    for (QLabel* l : {label_7, label_8})
        l->setText(QStringLiteral("斜率"));
    // Only the filter frequency boxes get the " Hz" suffix; setupUi gives the band frequency boxes
    // an empty suffix.
    for (CFreqSpinBox* s : {spbxOutHPFFreq, spbxOutLPFFreq})
        s->setSuffix(QStringLiteral(" Hz"));
    label_5->setText(QStringLiteral("低切"));
    label_6->setText(QStringLiteral("高切"));

    // The reset and bypass buttons carry no text.
    btnOutEQReset->setText(QString());
    btnBypass->setText(QString());
    radioButton_peq->setText(QStringLiteral("参量均衡"));
    radioButton_geq->setText(QStringLiteral("图示均衡"));
    label_2->setText(QStringLiteral("Gain"));
    label->setText(QStringLiteral("频率"));
    label_3->setText(QStringLiteral("带宽"));
    label_4->setText(QStringLiteral("EQ Type"));

    label_9->setText(QStringLiteral("频率"));
    label_10->setText(QStringLiteral("增益"));
    label_11->setText(QStringLiteral("Q"));

    label_14->setText(QStringLiteral("输入音量校正"));
    label_12->setText(QStringLiteral("数字"));
    label_13->setText(QStringLiteral("模拟"));
    label_22->setText(QStringLiteral("0dB"));
    label_21->setText(QStringLiteral("-5dB"));
    label_20->setText(QStringLiteral("-12dB"));
    label_19->setText(QStringLiteral("6dB"));
    label_17->setText(QStringLiteral("3dB"));
    label_18->setText(QStringLiteral("0dB"));
}
