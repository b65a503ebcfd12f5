#pragma once
// The spin-box family of the forms. Every box holds a raw device code as its integer
// value and only converts it to a text (frequency, gain, bandwidth, time, hex byte or a
// named choice) and back. The boxes never talk to the device or the model.
//
// Texts are formatted and parsed with the C locale (a decimal point, no group
// separators), so a text the box shows always reads back as the same code.

#include <QDoubleSpinBox>
#include <QLocale>
#include <QSpinBox>

class QRegularExpressionValidator;

// Selects the number of a spin box on the first paint after it gains focus, so that
// typing replaces it. Base is the Qt spin box class.
template <class Base> class SelectOnFocus : public Base
{
public:
    explicit SelectOnFocus(QWidget* parent) : Base(parent) { this->setLocale(QLocale::c()); }

    bool selectAllPending = false;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        selectAllPending = true;
        Base::focusInEvent(event);
        this->update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        selectAllPending = false;
        Base::focusOutEvent(event);
    }
    void paintEvent(QPaintEvent* event) override
    {
        if (selectAllPending) {
            this->selectAll();
            selectAllPending = false;
        }
        Base::paintEvent(event);
    }
};

// Integer spin box that selects its number on the first paint after it gains focus.
class QSpinBoxCliced : public SelectOnFocus<QSpinBox>
{
    Q_OBJECT
public:
    explicit QSpinBoxCliced(QWidget* parent = nullptr) : SelectOnFocus(parent) {}

signals:
    void clicked(); // declared for the forms; nothing emits it
};

// Decimal spin box with the same select-on-focus behaviour.
class QDoubleSpinBoxCliced : public SelectOnFocus<QDoubleSpinBox>
{
    Q_OBJECT
public:
    explicit QDoubleSpinBoxCliced(QWidget* parent = nullptr) : SelectOnFocus(parent) {}

signals:
    void clicked(); // declared for the forms; nothing emits it
};

// Common part of the code boxes: a pattern validator owned by the box. validate()
// forwards the whole text (suffix included) to it.
class CPatternSpinBox : public QSpinBoxCliced
{
public:
    explicit CPatternSpinBox(QWidget* parent, const QString& pattern);

    QValidator::State validate(QString& text, int& pos) const override;
    // Public in every box of the family: the pages and the tests convert with them.
    using QSpinBox::textFromValue;
    using QSpinBox::valueFromText;
    // The current pattern (anchored: the whole text must match).
    QString pattern() const;

    QRegularExpressionValidator* validator = nullptr;

protected:
    // Replaces the validator by one for pattern; the old one is deleted.
    void setPattern(const QString& pattern);
};

// Frequency code 0..394 shown in hertz ("99.0", "101").
class CFreqSpinBox : public CPatternSpinBox
{
public:
    explicit CFreqSpinBox(QWidget* parent = nullptr);
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
};

// Mixer x position: code 0..192 shown as (code - 180) / 2 dB.
class CMULTX : public CPatternSpinBox
{
public:
    explicit CMULTX(QWidget* parent = nullptr);
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
};

// Mixer y position: code 0..192 shown as (12 - code) / 2 dB.
class CMULTY : public CPatternSpinBox
{
public:
    explicit CMULTY(QWidget* parent = nullptr);
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
};

// Equaliser bandwidth code 0..39 shown in octaves, three decimals.
class CEQQSpinBox : public CPatternSpinBox
{
public:
    explicit CEQQSpinBox(QWidget* parent = nullptr);
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
    // Ignores its argument: type 0, the class pattern, maximum 39.
    virtual void setType(int type);

    int type = 0;
};

// Compressor attack code 0..127 shown in milliseconds ("%.2f").
class CCOMP_ATTACKSpinBox : public CPatternSpinBox
{
public:
    explicit CCOMP_ATTACKSpinBox(QWidget* parent = nullptr);
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
};

// Compressor release code 0..127 shown in seconds ("%.3f").
class CCOMP_RELEASESpinBox : public CPatternSpinBox
{
public:
    explicit CCOMP_RELEASESpinBox(QWidget* parent = nullptr);
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
};

// A byte 0..255 shown as two upper-case hexadecimal digits.
class CHEXSpinBox : public CPatternSpinBox
{
public:
    explicit CHEXSpinBox(QWidget* parent = nullptr);
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
};

// Gain in half-dB steps: code shown as (code - zeroCode) / 2, read back from a text
// that ends in "dB". The four classes below differ only in the code of 0 dB.
class GainHalfDbSpinBox : public CPatternSpinBox
{
public:
    GainHalfDbSpinBox(QWidget* parent, int zeroCode);
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;

    const int zeroCode;
};

class COutGainSpinBox : public GainHalfDbSpinBox
{
public:
    explicit COutGainSpinBox(QWidget* parent = nullptr) : GainHalfDbSpinBox(parent, 80) {}
};

class COKGainSpinBox : public GainHalfDbSpinBox
{
public:
    explicit COKGainSpinBox(QWidget* parent = nullptr) : GainHalfDbSpinBox(parent, 60) {}
};

class CMICGainSpinBox : public GainHalfDbSpinBox
{
public:
    explicit CMICGainSpinBox(QWidget* parent = nullptr) : GainHalfDbSpinBox(parent, 48) {}
};

class CSUBGainSpinBox : public GainHalfDbSpinBox
{
public:
    explicit CSUBGainSpinBox(QWidget* parent = nullptr) : GainHalfDbSpinBox(parent, 40) {}
};

// One box for many device parameters; setType() chooses the text rule by the
// parameter number of the page (see the table in spinboxes.cpp).
class CMultSpinBox : public CPatternSpinBox
{
public:
    explicit CMultSpinBox(QWidget* parent = nullptr);
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
    // Stores type; for a known type also sets its suffix, pattern and maximum. An
    // unknown type keeps the previous suffix, pattern and maximum, shows an empty text
    // and reads every text as 0.
    virtual void setType(int type);

    int type = 0;
};

// Decimal box whose minimum reads "off".
class LOWFRQSpinBox : public QDoubleSpinBoxCliced
{
public:
    explicit LOWFRQSpinBox(QWidget* parent = nullptr);
    QString textFromValue(double value) const override;
};

namespace spintext
{

// The first capture of the pattern head + tail found in text, as a POSIX matcher
// finds it: the leftmost match position, then the longest overall match, then the
// longest head. Both patterns are matched whole. Returns false when no position matches.
bool leftmostLongestHead(const QString& text, const QString& head, const QString& tail, QString* capture);

} // namespace spintext
