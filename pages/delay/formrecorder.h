#pragma once
// The recorder mix page: how loud music, direct microphone sound and effect are mixed
// into the left and the right recorder output. Edits go out from the tick as recorder
// group writes; the page loads its levels from a loaded program and never writes it.
// The form is built on the page's first show and then shows the levels and the cover
// as they are by then.

#include "devicepage.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"

#include <array>
#include <memory>

namespace Ui
{
class FormRecorder;
}

class FormRecorder : public CDevicePage
{
    Q_OBJECT
public:
    static constexpr int LEVEL_COUNT = 6;

    explicit FormRecorder(QWidget* parent = nullptr);
    ~FormRecorder() override;

    // Puts the six level codes into their sliders and spin boxes.
    void showLevels();

    // Null until the form is built (see formBuilt).
    std::unique_ptr<Ui::FormRecorder> ui;
    // The six levels (code and pending counter) in table order.
    std::array<PendingByte, LEVEL_COUNT> levels{};

public slots:
    void onRefresh(int code, int arg1, int arg2) override;
    void onTimeOut() override;

protected:
    void buildForm() override;

private:
    // The tick: every pending level in table order.
    void sendPendingLevels();

    // One row per level, in table order: the slider and its spin box; then the lock cover.
    ParamBinding binding;
};
