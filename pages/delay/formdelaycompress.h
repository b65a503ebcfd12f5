#pragma once
// The delay and compressor/limiter page.

#include "devicepage.h"

class Formdelaycompress : public CDevicePage
{
    Q_OBJECT
public:
    explicit Formdelaycompress(QWidget* parent = nullptr);

    // Gain-expansion maximum of the multi-point compressor curve (dB, 0..6 from the
    // slider), read from "ExMax/" of W9Config.ini when the page is built.
    int expansionMax() const { return exMax; }
    // The expansion slider's store: keeps n and writes it back as "ExMax/" when the
    // configuration file exists.
    void setExpansionMax(int n);

    // "ExMax/" of W9Config.ini in the current directory: 0 when the file does not exist
    // or the key is missing or not a number.
    static int readExMax();
    // Writes n as "ExMax/" when W9Config.ini exists in the current directory; never
    // creates the file.
    static void writeExMax(int n);

private:
    int exMax = 0;
};
