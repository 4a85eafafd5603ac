/*
 * Steps a profile sheet through the time steps of a field and passes selections, edited values and
 * cuts on to it. The step and its time are kept here as a pair: back(), forward() and the two text
 * entries check their target, then moveTo() stores it in the field and makes it current. The
 * selection saved at construction is what cancel() puts back.
 */
#include "post_processor/analysis/dialogs/FieldSheetModel.h"

#include "platform/ValueText.h"
#include "post_processor/chart_data/ResultFolderScan.h"
#include "post_processor/data/DataManager.h"

FieldSheetModel::FieldSheetModel(kx_lib::DataManager & data, Dim4DOutp & field)
    : ProfileSheetModel(data, field.id(), true), m_field(field), m_savedField(field.selection()) {
    m_step = field.timeIndex();
    // An index outside the field goes to the last step: with 12 steps both 15 and -1 give 11. An
    // empty field has lastStep() -1 and gets step 0.
    if (m_step < 0 || m_step > lastStep())
        m_step = lastStep() < 0 ? 0 : lastStep();
    m_time = field.timeCount() > 0 ? field.timeValue(unsigned(m_step)) : 0.0;
    takeSelection();
    m_saved = m_working;
}

Dim3DOutp * FieldSheetModel::profile() const {
    return m_field.current3D();
}

std::string FieldSheetModel::cornerText() const {
    return SheetTexts::general(m_time);
}

std::vector<int> FieldSheetModel::headerParameters() const {
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13};
}

void FieldSheetModel::cancel() {
    changed = false;
    // the profile shown for the current step takes the selection back too
    const Dim4DSelection & s = m_savedField;
    // If the field rejects the six bounds, the saved record is written back whole.
    if (!m_field.setSelection(s.xFirst, s.xLast, s.yFirst, s.yLast, s.tFirst, s.tLast))
        m_field.setSelectionRecord(m_savedField);
}

ProfileSelection FieldSheetModel::dataSelection() const {
    const Dim3DOutp * p = profile();
    return p != nullptr ? p->selection() : ProfileSelection();
}

bool FieldSheetModel::applyRange(Axis axis, const DimValue & from, const DimValue & to) {
    return axis == axX ? m_field.selectXRange(from, to) : m_field.selectYRange(from, to);
}

void FieldSheetModel::storeValue(unsigned int i, unsigned int j, const DimValue & v) {
    m_field.setValue(i, j, unsigned(m_step), v);
}

// Does no range check, so callers must pass a step between 0 and lastStep(). Step and time are set
// before the field switches, so they agree even if showTimeStep() fails.
void FieldSheetModel::moveTo(int step) {
    m_step = step;
    m_time = m_field.timeValue(unsigned(step));
    m_field.storeTimeIndex(step);
    showTimeStep();
}

bool FieldSheetModel::back() {
    if (m_step <= 0)
        return false;
    moveTo(m_step - 1);
    changed = true;
    return true;
}

bool FieldSheetModel::forward() {
    if (m_step >= lastStep())
        return false;
    moveTo(m_step + 1);
    changed = true;
    return true;
}

bool FieldSheetModel::stepFromText(const std::string & text) {
    double number = 0;
    // The round trip through long accepts whole numbers only: 3.0 passes, 3.5 turns into 3 and is
    // refused.
    if (!PLATFORM::strToDouble(text, number) || number != double(long(number)))
        return false;
    changed = true;
    const long step = long(number);
    if (step == m_step || step < 0 || step > lastStep())
        return false;
    moveTo(int(step));
    return true;
}

bool FieldSheetModel::timeFromText(const std::string & text) {
    double t = 0;
    if (!PLATFORM::strToDouble(text, t) || m_field.timeCount() == 0)
        return false;
    changed = true;
    if (t == m_time)
        return false;
    // The time shown afterwards is that of the step found, not the typed one: with times 0, 10 and
    // 20, typing 12 shows 20.
    moveTo(int(FindTimeIndex(m_field, t)));
    return true;
}

bool FieldSheetModel::showTimeStep() {
    if (!m_field.setTimeIndex(m_step))
        return false;
    m_time = m_field.timeValue(unsigned(m_step));
    return true;
}

int FieldSheetModel::cut2D(int kind, unsigned int a, unsigned int b) const {
    return m_data.addCutFromDim4D(m_field.id(), kind, a, b);
}

int FieldSheetModel::cut3D(int kind, unsigned int index) const {
    return m_data.add3DCutFromDim4D(m_field.id(), kind, index);
}
