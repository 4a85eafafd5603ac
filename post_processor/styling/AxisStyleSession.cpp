#include "post_processor/styling/AxisStyleSession.h"

#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalResult.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/AxisSetup.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/styling/DateTimeSteps.h"

using PLATFORM::ChartAxis;

AxisStyleSession::AxisStyleSession(CAxisInformation & record, PLATFORM::MessageBoxes & boxes) :
    m_record(record),
    m_savedRecord(record),
    m_axis(record.GetAxis() != nullptr ? record.GetAxis() : &m_ownAxis),
    m_savedAxis(*m_axis),
    m_boxes(boxes),
    m_outer(m_axis->tickLength),
    m_inner(m_axis->tickInnerLength),
    m_minor(m_axis->minorTickLength)
{
    // the record follows what the axis shows now; the values are drawn in
    // the record's unit (the user may have chosen another one than the data
    // set's header names), which therefore stays
    if (record.GetChart() != nullptr) {
        const ZBL::Unit shown = record.unit;
        record.ReadFromAxis(record.GetChart(), record.axisKind);
        if (shown.id() != ZBL::Unit().id() && shown.baseUnitId() == record.unit.baseUnitId())
            record.unit = shown;
        record.minorTickCount = m_axis->minorTickCount;
        m_savedRecord = record;
    }
}

std::string AxisStyleSession::Caption(int axisKind) {
    switch (axisKind) {
    case 5: return "Axis-Syle Depth-Axis";
    case 4: return "Axis-Style X-Axis top";
    case 3: return "Axis-Style X-Axis bottom";
    case 2: return "Axis-Style Y-Axis right";
    default: return "Axis-Style Y-Axis left";
    }
}

std::string AxisStyleSession::TitleCaption(int axisKind, bool depth) {
    if (depth || axisKind == 5)
        return "Title Style Depth-Axis";
    switch (axisKind) {
    case 4: return "Title-Style X-Axis Top";
    case 3: return "Title-Style X-Axis Bottom";
    case 2: return "Title-Style Y-Axis Right";
    default: return "Title-Style Y-Axis Left";
    }
}

void AxisStyleSession::refresh() {
    if (OnRefresh)
        OnRefresh();
}

void AxisStyleSession::MarkChanged() {
    m_changed = true;
}

void AxisStyleSession::changedAxis() {
    m_changed = true;
    if (m_record.GetChart() != nullptr)
        m_record.GetChart()->changed();
    refresh();
}

void AxisStyleSession::recomputeIncrement() {
    double lo = m_record.minimum;
    double hi = m_record.maximum;
    if (m_record.logarithmic)
        m_record.increment = m_record.minimum;
    else if (!m_record.dateTime)
        m_record.increment = CAxisInformation::NiceIncrement(lo, hi, false);
    m_axis->increment = m_record.increment;
}

bool AxisStyleSession::setLimit(bool upper, double value) {
    double & limit = upper ? m_record.maximum : m_record.minimum;
    bool & automatic = upper ? m_record.automaticMaximum : m_record.automaticMinimum;
    if (value == limit && !automatic)
        return true;
    // the maximum must stay above the minimum, on a logarithmic axis above 0
    const bool refused = upper ? !(value > m_record.minimum)
                               : !(value < m_record.maximum) || (m_record.logarithmic && value <= 0.0);
    if (refused) {
        refresh();
        return false;
    }
    limit = value;
    automatic = false;
    m_axis->automatic = false;
    (upper ? m_axis->automaticMaximum : m_axis->automaticMinimum) = false;
    m_axis->maximum = m_record.maximum;
    m_axis->minimum = m_record.minimum;
    recomputeIncrement();
    changedAxis();
    return true;
}

bool AxisStyleSession::SetMaximum(double maximum) {
    return setLimit(true, maximum);
}

bool AxisStyleSession::SetMinimum(double minimum) {
    return setLimit(false, minimum);
}

bool AxisStyleSession::SetIncrement(double increment) {
    if (increment == m_record.increment)
        return true;
    double lo = m_record.minimum;
    double hi = m_record.maximum;
    if (m_record.logarithmic) {
        increment = m_record.minimum;
    } else if (!m_record.dateTime) {
        const double range = m_record.maximum - m_record.minimum;
        if (increment > range / 2 || increment < range / 15)
            // bounds that are equal (constant values) move apart
            increment = CAxisInformation::NiceIncrement(lo, hi, true);
    }
    m_record.increment = increment;
    m_axis->increment = increment;
    if (lo != m_record.minimum || hi != m_record.maximum)
        setMinMax(lo, hi);
    changedAxis();
    return true;
}

void AxisStyleSession::setMinMax(double minimum, double maximum) {
    if (minimum != m_record.minimum) {
        m_record.minimum = minimum;
        m_record.automaticMinimum = m_axis->automaticMinimum = false;
    }
    if (maximum != m_record.maximum) {
        m_record.maximum = maximum;
        m_record.automaticMaximum = m_axis->automaticMaximum = false;
    }
    m_axis->automatic = m_axis->automaticMinimum && m_axis->automaticMaximum;
    m_axis->minimum = m_record.minimum;
    m_axis->maximum = m_record.maximum;
    recomputeIncrement();
}

void AxisStyleSession::Rescale() {
    if (!m_record.IsValid()) {
        changedAxis();
        return;
    }
    // automatic limits again, found from the series
    m_record.automaticMinimum = m_record.automaticMaximum = true;
    m_axis->automatic = m_axis->automaticMinimum = m_axis->automaticMaximum = true;
    if (PLATFORM::ChartModel * chart = m_record.GetChart())
        chart->adjustMaxMin();
    m_record.minimum = m_axis->minimum;
    m_record.maximum = m_axis->maximum;
    if (m_record.dateTime) {
        // the first date-time step that is not below the increment (an
        // increment the view chooses counts as an eleventh of the range)
        const double wanted = m_record.increment > 0.0 ? m_record.increment
                                                       : (m_record.maximum - m_record.minimum) / 11.0;
        const int step = DateTimeSteps::FirstAtLeast(wanted);
        if (step != DateTimeSteps::None) {
            SetIncrement(DateTimeSteps::Step(step));
            if (m_record.autoMinorCount && DateTimeSteps::MinorCount(step) >= 0)
                m_record.minorTickCount = m_axis->minorTickCount = DateTimeSteps::MinorCount(step);
        }
    } else if (m_record.logarithmic) {
        SetIncrement(m_record.minimum);
    } else {
        double lo = m_record.minimum;
        double hi = m_record.maximum;
        const double increment = CAxisInformation::NiceIncrement(lo, hi, true);
        SetIncrement(increment);
        setMinMax(lo, hi);
    }
    changedAxis();
}

void AxisStyleSession::SetAutoMaximum(bool on) {
    if (on == m_record.automaticMaximum)
        return;
    m_record.automaticMaximum = on;
    m_axis->automaticMaximum = on;
    m_axis->automatic = m_axis->automaticMinimum && m_axis->automaticMaximum;
    changedAxis();
}

void AxisStyleSession::SetAutoMinimum(bool on) {
    if (on == m_record.automaticMinimum)
        return;
    m_record.automaticMinimum = on;
    m_axis->automaticMinimum = on;
    m_axis->automatic = m_axis->automaticMinimum && m_axis->automaticMaximum;
    changedAxis();
}

bool AxisStyleSession::SetLogarithmic(bool on) {
    if (on == m_record.logarithmic)
        return true;
    if (on) {
        if (!(m_record.maximum > 0.0)) {
            refresh();
            return false;
        }
        if (m_record.minimum <= 0.0) {
            if (m_boxes.messageDlg("Minimum Value for logarithmic Scaling must be > 0!\nSet to new Value ?",
                                   PLATFORM::MsgDlgType::Warning, PLATFORM::mbYes | PLATFORM::mbNo)
                != PLATFORM::mrYes) {
                refresh();
                return false;
            }
            m_record.automaticMinimum = false;
            m_record.minimum = m_record.maximum * 1e-6;
        }
        m_record.minorTickCount = 8;
        m_axis->minorGridPen.color = 0x808080;
        m_axis->minorGridPen.width = 1;
        m_axis->minorGridPen.style = PLATFORM::psDot;
        m_axis->minorGridPen.visible = true;
        m_axis->gridPen.style = PLATFORM::psSolid;
        if (m_record.maximum / m_record.minimum < 10.0) {
            m_record.automaticMinimum = false;
            m_record.minimum = m_record.maximum * 1e-6;
        }
        m_record.increment = m_record.minimum;
    } else {
        m_record.minorTickCount = 3;
        m_axis->minorGridPen.visible = false;
        m_axis->gridPen.style = PLATFORM::psDot;
    }
    m_axis->minorTickCount = m_record.minorTickCount;
    m_axis->automaticMinimum = m_record.automaticMinimum;
    m_axis->automatic = m_axis->automaticMinimum && m_axis->automaticMaximum;
    m_axis->minimum = m_record.minimum;
    m_axis->increment = m_record.increment;
    m_axis->logarithmic = on;
    m_record.logarithmic = on;
    changedAxis();
    return true;
}

void AxisStyleSession::SetInverted(bool on) {
    if (on == m_record.inverted)
        return;
    m_record.inverted = on;
    m_axis->inverted = on;
    changedAxis();
}

void AxisStyleSession::SetMinorTickCount(int count) {
    if (count == m_record.minorTickCount && count == m_axis->minorTickCount)
        return;
    m_record.minorTickCount = count;
    m_axis->minorTickCount = count;
    changedAxis();
}

void AxisStyleSession::SetAutoMinorCount(bool on) {
    if (on == m_record.autoMinorCount)
        return;
    m_record.autoMinorCount = on;
    m_changed = true;
}

bool AxisStyleSession::SetDateTime(bool on) {
    if (on == m_record.dateTime)
        return true;
    if (on && m_record.unit.baseUnitId() != ZBL::Unit("s").baseUnitId()) {
        refresh();
        return false;
    }
    const bool horizontal = m_record.axisKind == 3 || m_record.axisKind == 4;
    if (on && horizontal) {
        if (m_record.logarithmic)
            SetLogarithmic(false);
        if (m_record.sqrtTime)
            SetSqrtTime(false);
        if (m_record.unit != ZBL::Unit("d"))
            SetUnit(ZBL::Unit("d"));
        shiftDates(m_record.dateOrigin);
    } else if (!on && horizontal) {
        shiftDates(-m_record.dateOrigin);
        m_record.dateOrigin = 0.0;
    }
    m_record.dateTime = on;
    m_axis->dateTime = on;
    Rescale();
    return true;
}

void AxisStyleSession::shiftDates(double days) {
    PLATFORM::ChartModel * chart = m_record.GetChart();
    if (chart == nullptr || days == 0.0)
        return;
    for (std::size_t i = 0; i < chart->seriesCount(); ++i)
        for (double & x : chart->series(i).valuesForChange(0))
            x += days;
    m_shift += days;
    m_axis->minimum += days;
    m_axis->maximum += days;
    m_record.minimum = m_axis->minimum;
    m_record.maximum = m_axis->maximum;
}

void AxisStyleSession::SetDateTimeStep(int index) {
    if (m_record.dateTime && index >= 0 && index < DateTimeSteps::None)
        SetIncrement(DateTimeSteps::Step(index));
}

void AxisStyleSession::SetSqrtTime(bool on) {
    if (on == m_record.sqrtTime)
        return;
    m_record.sqrtTime = on;
    reloadSeries();
    Rescale();
}

void AxisStyleSession::SetZeroPoint(double dateTime) {
    if (dateTime == m_record.dateOrigin)
        return;
    if (m_record.dateTime && (m_record.axisKind == 3 || m_record.axisKind == 4))
        shiftDates(dateTime - m_record.dateOrigin);
    m_record.dateOrigin = dateTime;
    Rescale();
}

void AxisStyleSession::reloadSeries() {
    if (!HasData())
        return;
    if (m_record.axisKind == 5)
        m_record.ReloadPaletteSeries();
    else if (!m_record.ReloadLineSeries())
        m_record.ReloadPaletteSeries();
}

bool AxisStyleSession::SetUnit(const ZBL::Unit & unit) {
    if (unit == m_record.unit)
        return true;
    if (!m_record.SetUnit(unit, HasData())) {
        refresh();
        return false;
    }
    reloadSeries();
    Rescale();
    return true;
}

bool AxisStyleSession::UseGlobalMaxMin(bool on) {
    DimOutp * data = m_record.FirstData();
    if (Dim4DOutp * field = dynamic_cast<Dim4DOutp *>(data)) {
        field->setUseGlobalMaxMin(on);
        if (on)
            AxisSetup::UseGlobalMaxMinOfField(*field, *m_axis, &m_record);
    } else if (Dim3DOutp * profile = dynamic_cast<Dim3DOutp *>(data)) {
        profile->setUseGlobalMaxMin(on);
        if (on)
            AxisSetup::UseGlobalMaxMinOfProfile(*profile, *m_axis, &m_record);
    } else {
        return false;
    }
    if (on) {
        m_record.minimum = m_axis->minimum;
        m_record.maximum = m_axis->maximum;
        m_record.automaticMinimum = m_axis->automaticMinimum;
        m_record.automaticMaximum = m_axis->automaticMaximum;
        recomputeIncrement();
    }
    changedAxis();
    return true;
}

void AxisStyleSession::SetTitle(const std::string & text) {
    if (text == m_axis->title)
        return;
    m_axis->title = text;
    changedAxis();
}

void AxisStyleSession::SetTitleAngleIndex(int index) {
    const int angle = index >= 1 && index <= 3 ? index * 90 : 0;
    if (angle == m_axis->titleAngle)
        return;
    m_axis->titleAngle = angle;
    changedAxis();
}

void AxisStyleSession::SetTitleSize(int size) {
    if (size == m_axis->titleSize)
        return;
    m_record.titleSize = size;
    m_axis->titleSize = size;
    changedAxis();
}

void AxisStyleSession::SetTitleFont(const PLATFORM::FontRecord & font) {
    if (font == m_axis->titleFont)
        return;
    m_axis->titleFont = font;
    changedAxis();
}

void AxisStyleSession::SetLabelFont(const PLATFORM::FontRecord & font) {
    if (font == m_axis->labelFont)
        return;
    m_axis->labelFont = font;
    changedAxis();
}

void AxisStyleSession::SetLabelAngle(int degrees) {
    if (degrees == m_axis->labelAngle)
        return;
    m_axis->labelAngle = degrees;
    changedAxis();
}

void AxisStyleSession::SetLabelSize(int size) {
    if (size == m_axis->labelsSize)
        return;
    m_axis->labelsSize = size;
    changedAxis();
}

void AxisStyleSession::SetDateTimeFormat(const std::string & format) {
    if (format == m_axis->dateTimeFormat)
        return;
    m_axis->dateTimeFormat = format;
    changedAxis();
}

void AxisStyleSession::SetNumberFormat(const CNumberFormat & format) {
    if (format == m_record.numberFormat)
        return;
    m_record.numberFormat = format;
    changedAxis();
}

void AxisStyleSession::SetTickLengths(int outer, int inner, int minor) {
    if (outer == m_outer && inner == m_inner && minor == m_minor)
        return;
    m_outer = outer;
    m_inner = inner;
    m_minor = minor;
    m_changed = true;
}

void AxisStyleSession::Confirm() {
    if (m_axis->tickLength != m_outer || m_axis->tickInnerLength != m_inner || m_axis->minorTickLength != m_minor) {
        m_axis->tickLength = m_outer;
        m_axis->tickInnerLength = m_inner;
        m_axis->minorTickLength = m_minor;
        changedAxis();
    }
    if (DimDataManager * manager = dynamic_cast<DimDataManager *>(m_record.GetDataManager()))
        if (manager->GetChartManager() != nullptr)
            manager->GetChartManager()->GetPenStyles().FromAxis(*m_axis);
}

void AxisStyleSession::Revert() {
    shiftDates(-m_shift);
    if (m_record.unit != m_savedRecord.unit && m_record.SetUnit(m_savedRecord.unit, HasData()))
        reloadSeries();
    m_record = m_savedRecord;
    *m_axis = m_savedAxis;
    m_outer = m_axis->tickLength;
    m_inner = m_axis->tickInnerLength;
    m_minor = m_axis->minorTickLength;
    m_changed = false;
    if (m_record.GetChart() != nullptr)
        m_record.GetChart()->changed();
    refresh();
}
