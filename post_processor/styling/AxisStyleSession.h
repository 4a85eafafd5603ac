#ifndef POST_PROCESSOR_STYLING_AXISSTYLESESSION_H
#define POST_PROCESSOR_STYLING_AXISSTYLESESSION_H

#include <functional>
#include <string>

#include "base/Unit.h"
#include "platform/gui/ChartModel.h"
#include "post_processor/chart_model/CAxisInformation.h"

namespace PLATFORM {
class MessageBoxes;
}

/*! The working copy behind the axis style dialog: every scaling change goes
    into the axis record and its chart axis at once (the chart redraws while
    the dialog is open); the session keeps the record and the axis as they
    were at the start, so that Cancel sets both back. Tick lengths are held
    here until OK writes them to the axis. Every change that stays on the
    chart marks the session changed. Widget-free: the dialog shows it and
    refreshes itself through OnRefresh. */
class AxisStyleSession {
public:
    /*! Over \a record, bound to its chart axis (the record first reads the
        axis again); \a boxes asks the questions of logarithmic scaling. */
    AxisStyleSession(CAxisInformation & record, PLATFORM::MessageBoxes & boxes);

    /*! The dialog's caption for an axis of position kind \a axisKind. */
    static std::string Caption(int axisKind);
    /*! The caption of the title editor (\a depth: the depth axis). */
    static std::string TitleCaption(int axisKind, bool depth);

    CAxisInformation & Record() { return m_record; }
    const CAxisInformation & Record() const { return m_record; }
    PLATFORM::ChartAxis & Axis() { return *m_axis; }
    const PLATFORM::ChartAxis & Axis() const { return *m_axis; }
    /*! The record as the dialog opened. */
    const CAxisInformation & Saved() const { return m_savedRecord; }
    /*! The axis shows a data set. */
    bool HasData() const { return m_record.FirstData() != nullptr; }

    // --- scaling: each answers whether the value was taken ---

    bool SetMaximum(double maximum);
    bool SetMinimum(double minimum);
    bool SetIncrement(double increment);
    void SetAutoMaximum(bool on);
    void SetAutoMinimum(bool on);
    /*! Logarithmic on needs a positive maximum; a minimum of 0 or less is
        replaced by maximum * 1e-6 when the user agrees. */
    bool SetLogarithmic(bool on);
    void SetInverted(bool on);
    void SetMinorTickCount(int count);
    void SetAutoMinorCount(bool on);
    /*! Date-time labels need a time unit. On a horizontal axis switching on
        ends logarithmic and square-root scaling, counts the axis in days
        and moves the series by the zero point; switching off moves them
        back and resets the zero point. */
    bool SetDateTime(bool on);
    /*! On a date-time axis: the increment of step \a index. */
    void SetDateTimeStep(int index);
    void SetSqrtTime(bool on);
    /*! On a horizontal date-time axis the series move with the zero point. */
    void SetZeroPoint(double dateTime);
    /*! Automatic limits again, then the increment: on a date-time axis the
        first date-time step not below it (with the automatic minor count,
        the minor ticks of that step), on a logarithmic axis the minimum,
        else the nice increment of the range, whose equal bounds (constant
        values) move apart. Switching date-time or square-root time, a new
        zero point or unit rescale. */
    void Rescale();
    /*! A unit of the same quantity; the series follow. */
    bool SetUnit(const ZBL::Unit & unit);
    /*! The data set's global (field) or selection (profile) extremes as
        the limits; false for other data. */
    bool UseGlobalMaxMin(bool on);

    // --- title, labels and ticks ---

    void SetTitle(const std::string & text);
    /*! 0, 90, 180, 270 degrees for 0 to 3. */
    void SetTitleAngleIndex(int index);
    void SetTitleSize(int size);
    void SetTitleFont(const PLATFORM::FontRecord & font);
    void SetLabelFont(const PLATFORM::FontRecord & font);
    void SetLabelAngle(int degrees);
    void SetLabelSize(int size);
    void SetDateTimeFormat(const std::string & format);
    void SetNumberFormat(const CNumberFormat & format);

    /*! Held until OK. */
    void SetTickLengths(int outer, int inner, int minor);
    int OuterTickLength() const { return m_outer; }
    int InnerTickLength() const { return m_inner; }
    int MinorTickLength() const { return m_minor; }

    /*! OK: writes the tick lengths to the axis and hands the axis pens to
        the pen styles of the chart manager of the record's data layer. */
    void Confirm();
    /*! Cancel: record and axis as they were at the start; not changed. */
    void Revert();

    /*! Something that stays on the chart differs from the start. */
    bool Changed() const { return m_changed; }
    /*! Marks a change made elsewhere (a pen frame's edit). */
    void MarkChanged();

    /*! Called after every change (the dialog refreshes its controls). */
    std::function<void()> OnRefresh;

private:
    void changedAxis();
    void refresh();
    void recomputeIncrement();
    /*! Limits as given; a limit that changes is no longer automatic. */
    void setMinMax(double minimum, double maximum);
    /*! The maximum (\a upper) or the minimum := \a value, unless refused. */
    bool setLimit(bool upper, double value);
    void reloadSeries();
    /*! Moves the x values of every series of the chart, and the axis
        range, by \a days (date-times count from the zero point). */
    void shiftDates(double days);

    CAxisInformation &      m_record;
    CAxisInformation        m_savedRecord;
    PLATFORM::ChartAxis     m_ownAxis;      // stands in for an unbound record's axis
    PLATFORM::ChartAxis *   m_axis;
    PLATFORM::ChartAxis     m_savedAxis;
    PLATFORM::MessageBoxes & m_boxes;
    int                     m_outer;
    int                     m_inner;
    int                     m_minor;
    bool                    m_changed = false;
    double                  m_shift = 0.0;  ///< days the series were moved by
};

#endif // POST_PROCESSOR_STYLING_AXISSTYLESESSION_H
