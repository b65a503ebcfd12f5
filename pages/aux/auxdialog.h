#pragma once
// The auxiliary parameter dialog opened with F12: exciter, reverb gate, per-channel
// compressors, input routing, echo taps and reverb details.

#include "devicepage.h"

class AuxDialog : public CDeviceDialog
{
    Q_OBJECT
public:
    explicit AuxDialog(QWidget* parent = nullptr);

    // The effect-information bytes as last read (refresh code 65).
    EffectInfo effectInfo;

public slots:
    void onRefresh(int code, int arg1, int arg2) override;
};
