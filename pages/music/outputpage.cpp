#include "music/outputpage.h"

#include "shared/pendingparam.h"

#include <QAbstractSlider>
#include <QDoubleSpinBox>

OutputPage::OutputPage(QWidget* parent, const OutputPageKind& kind) : CDevicePage(parent), m_kind(kind)
{
    // The base has registered the page as an observer and connected its two signals. The
    // binding keeps what the form shows, so the form can be built after the state (buildForm).
    binding.add(conv::gainHalfDb);
    for (int cover = ManualCoverRow; cover <= VolumeCoverRow; ++cover)
        binding.add(conv::same);
    deferForm(kind.formSize);
}

OutputPage::~OutputPage() = default;

void OutputPage::buildForm()
{
    setUpForm();
    binding.connectEdits(this, [this](int row, int control, int code) {
        // A refilled list reports -1 first; that is no choice.
        if (binding.boundControl(row, control).role == Role::Combo && code < 0)
            return;
        edited(row, control, code);
    });
    // What the page has shown so far, each row between the limits it took before and after.
    binding.showRecorded();
    showFormExtras();
}

void OutputPage::attachLevelRow(int row, QAbstractSlider* slider, QDoubleSpinBox* box)
{
    binding.attach(row, {bind::slider(slider), bind::box(box)});
    box->setKeyboardTracking(false);
    keepEditOnFocusOut(box);
}

void OutputPage::attachCovers(QWidget* manual, QWidget* params, QWidget* volume)
{
    int row = ManualCoverRow;
    for (QWidget* cover : {manual, params, volume}) {
        cover->hide();
        binding.attach(row++, {bind::visible(cover)});
    }
}

void OutputPage::showUnderGate(int row, int code)
{
    const EditGate::Showing showing(binding.gate);
    binding.show(row, code);
}

void OutputPage::showCovers()
{
    showUnderGate(ManualCoverRow, covers.manual ? 1 : 0);
    showUnderGate(ParamsCoverRow, covers.params ? 1 : 0);
    showUnderGate(VolumeCoverRow, covers.volume ? 1 : 0);
}

void OutputPage::takeTickCovers(const DeviceInfoBlock& info)
{
    covers.takeTick(info, m_kind.paramsLock);
    showCovers();
}

void OutputPage::onTimeOut()
{
    sendPendingParams();
}

void OutputPage::onRefresh(int cmd, int arg1, int arg2)
{
    switch (cmd) {
    case REFRESH_DEVICE_INFO:
        if (IDEVICE* device = topDevice()) {
            covers.takeDeviceInfo(device->getDeviceInfo(), m_kind.paramsLock, m_kind.volumeLock);
            if (m_kind.paramsCoveredWhileAutomatic)
                covers.params = covers.manual;
            showCovers();
        }
        break;
    case NOTIFY_LIMITS_APPLIED:
        showValues();
        break;
    case NOTIFY_VOLUME_LIMIT:
        // Taken under the gate: a shown value it lowers is no edit.
        if (arg2 == m_kind.limitGroups[0] || arg2 == m_kind.limitGroups[1])
            binding.limit(GainRow, arg1);
        break;
    default:
        break;
    }
}
