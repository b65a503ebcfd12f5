#include "music/outputmixpage.h"

#include "programimage.h"

OutputMixPage::OutputMixPage(QWidget* parent, const OutputMixForm& form, std::vector<OwnRow> ownRows)
    : CDevicePage(parent), m_form(form)
{
    // The base has registered the page as an observer and connected its two signals. The
    // page keeps what its form shows, so the form can be built after the state (buildForm).
    deferForm(form.size);
    gain.value = 41;
    musicMix.value = 41;
    directMix.value = 41;
    echoMix.value = 41;
    reverbMix.value = 0;
    phase.value = 0;
    m_rowValues = {&gain, &directMix, &echoMix, &reverbMix, &musicMix};
    for (const OwnRow& row : ownRows) {
        m_ownRows.push_back(row.first);
        m_rowValues.push_back(row.second);
    }
    m_rowValues.push_back(&phase);
    m_shownCodes.assign(m_rowValues.size(), -1);
}

OutputMixPage::~OutputMixPage() = default;

void OutputMixPage::buildForm()
{
    setUpUi();

    bindControls();
    for (const char* name : {m_form.manualCover, m_form.paramsCover, m_form.volumeCover}) {
        m_covers.push_back(findChild<QWidget*>(QLatin1String(name)));
        m_covers.back()->hide();
    }

    // What the page has shown so far, the gain row between the limits it took before and
    // after it was last shown.
    const EditGate::Showing showing(m_binding.gate);
    m_gainLimits.replay([this](int maxCode) { showLevelMaximum(m_binding, GainRow, maxCode); },
                        [this] {
                            for (int row = GainRow; row <= phaseRow(); ++row)
                                if (m_shownCodes[size_t(row)] >= 0)
                                    m_binding.show(row, m_shownCodes[size_t(row)]);
                        });
    showCovers();
}

void OutputMixPage::bindControls()
{
    addMixLevelRows(m_binding, this, m_form.owner);
    for (const LevelRow& row : m_ownRows)
        addLevelRows(m_binding, this, m_form.owner, {row});
    // The phase buttons act on every click, focused or not.
    m_binding.add(this, m_form.owner, conv::same,
                  {{m_form.phase0, Role::Phase0}, {m_form.phase180, Role::Phase180}}, EditTest::Click);
    m_binding.connectEdits(this, [this](int row, int control, int code) { edited(row, control, code); });
}

int OutputMixPage::writeVariant()
{
    return g_currentProgram.get(ProgramImage::singDanceSelect) == 1 ? DANCE : SING;
}

// ---- showing ----------------------------------------------------------------------

// The page's own writes into its controls are not edits, also while one holds the focus.
void OutputMixPage::showRows(std::initializer_list<int> rows)
{
    for (int row : rows) {
        m_shownCodes[size_t(row)] = m_rowValues[size_t(row)]->value;
        if (row == GainRow)
            m_gainLimits.shown();
    }
    if (!formBuilt())
        return;
    const EditGate::Showing showing(m_binding.gate);
    for (int row : rows)
        m_binding.show(row, m_shownCodes[size_t(row)]);
}

void OutputMixPage::showCovers()
{
    if (!formBuilt())
        return;
    covers.show(m_covers[0], m_covers[1], m_covers[2]);
}

void OutputMixPage::takeTickCovers(IDEVICE* device)
{
    covers.takeTick(device->getDeviceInfo(), m_form.paramsLock);
    showCovers();
}

// ---- ticks and refreshes ------------------------------------------------------------

void OutputMixPage::onTimeOut()
{
    sendPendingParams();
}

void OutputMixPage::onRefresh(int cmd, int arg1, int arg2)
{
    switch (cmd) {
    case REFRESH_DEVICE_INFO:
        if (IDEVICE* device = topDevice()) {
            covers.takeDeviceInfo(device->getDeviceInfo(), m_form.paramsLock, m_form.volumeLock);
            showCovers();
        }
        break;
    case NOTIFY_LIMITS_APPLIED:
        showValues();
        break;
    case NOTIFY_VOLUME_LIMIT:
        if (arg2 == m_form.limitGroups[0] || arg2 == m_form.limitGroups[1]) {
            m_gainLimits.limit(arg1);
            if (formBuilt())
                showLevelMaximum(m_binding, GainRow, arg1);
        }
        break;
    default:
        break;
    }
}

// ---- edits --------------------------------------------------------------------------

void OutputMixPage::edited(int row, int control, int code)
{
    m_binding.show(row, code, control);
    m_rowValues[size_t(row)]->recordCopy(static_cast<uint8_t>(code), editChannel(), writeVariant());
}
