#ifndef POST_PROCESSOR_CHART_MODEL_CAXISINFORMATION_H
#define POST_PROCESSOR_CHART_MODEL_CAXISINFORMATION_H

#include <istream>
#include <ostream>
#include <vector>

#include "base/Unit.h"
#include "platform/gui/ChartModel.h"
#include "post_processor/chart_model/CNumberFormat.h"

class AxisMainInformation;
class ChartDataLinks;
class DimOutp;

/*! The settings of one chart axis that the chart itself does not know: the
    physical unit of its values, which header unit of the data set it shows,
    the label number format, the date origin, the square-root time scale and
    whether a global minimum and maximum can be offered; beside them the
    scaling and display settings it mirrors.

    Stream record (little-endian): int32 version (2), unit kind (signed
    byte), int32 unit index, axis position kind (signed byte), date origin
    (double), number format (13 bytes), automatic minor count, square-root
    time (bytes), factor (double), global min/max flag (byte): 42 bytes.

    Position kinds: 0 no axis, 1 left, 2 right, 3 bottom, 4 top, 5 depth.
    Unit kinds: 0 none, 1 x, 2 y, 3 z, 4 t unit of the data-set header.

    A record may be bound to one axis of a chart and to the data layer of
    the chart's window (neither owned); bound, it knows which data sets the
    axis shows and can refill the series after a change of unit. Copies
    share the binding. */
class CAxisInformation {
public:
    /*! Size of the stream record as written. */
    static constexpr int RecordSize = 42;

    CAxisInformation() = default;
    /*! Bound to the axis of position kind \a axisKind (1..5) of \a chart
        and to \a dataLinks, then ReadFromAxis(). Throws
        UnknownMorvenaOutput when the first data set on the axis has
        kind 0. */
    CAxisInformation(PLATFORM::ChartModel * chart, int axisKind, ChartDataLinks * dataLinks);

    /*! The chart axis of position kind 1..5; Left for any other kind. */
    static PLATFORM::AxisKind ChartAxisOf(int axisKind);

    /*! Binds the record to axis \a axisKind of \a chart (null or a kind
        outside 1..5: no axis, answer 0) and copies its scaling; when the
        axis shows data, the unit kind, the unit and the global min/max
        flag come from the first data set on it and the answer is 1, else
        they stay and the answer is 0. Throws UnknownMorvenaOutput
        ("Unknown Morvena Output File") for a first data set of kind 0;
        what was read before stays. */
    int ReadFromAxis(PLATFORM::ChartModel * chart, int axisKind);

    /*! Takes over from \a stored, a record never bound to an axis (read
        from a chart file, or set before the axis showed data), what the
        axis does not hold: number format, date origin, factor, the two
        time flags and a defined unit of the quantity this record shows
        (or any defined unit when this record has none). */
    void KeepStoredSettings(const CAxisInformation & stored);

    /*! Forgets axis and data layer; the settings stay. */
    void Unbind() {
        m_chart = nullptr;
        m_dataLinks = nullptr;
    }

    /*! The bound axis, null when unbound. */
    PLATFORM::ChartAxis * GetAxis() const;
    PLATFORM::ChartModel * GetChart() const { return m_chart; }
    ChartDataLinks * GetDataManager() const { return m_dataLinks; }

    /*! Bound to a data layer and to an axis that is visible. */
    bool IsValid() const;
    /*! Ids of the data sets of the chart's series drawn on the axis, in
        series order, once per series (every series with data counts for
        the depth axis); empty when unbound. */
    std::vector<int> DataIds() const;
    /*! IsValid() and the axis shows a data set. */
    bool HasData() const;
    /*! The data set of the first id of DataIds(); null for none. */
    DimOutp * FirstData() const;
    /*! IsValid() and \a data is among the data sets the axis shows. */
    bool ContainsData(const DimOutp * data) const;

    /*! Refills the first data series of the chart, a palette series, from
        its data set in the current units; then the unit in the axis title
        follows and the axis scales itself again. False when the axis shows
        no data, the first data series is no palette series or the refill
        fails. */
    bool ReloadPaletteSeries();
    /*! Refills every data line series of the chart from its data set in
        the current units (not for the depth axis); true when one refill
        succeeded, and then the title and the scaling follow as above. */
    bool ReloadLineSeries();
    /*! \a caption with the text between its first "[" and the first "]"
        replaced by \a unitName ("sqrt(" name ")" with \a sqrtTime);
        unchanged without either bracket. */
    static std::string ReplaceUnitInTitle(const std::string & caption, const std::string & unitName,
                                          bool sqrtTime);

    /*! The label increment for the range \a minimum .. \a maximum: about an
        eleventh of the span, rounded up to 1, 2, 2.5, 5 or 10 times a power
        of ten. With \a widen, equal bounds are first moved apart (both 0
        gives -5 and 5, else maximum * 5 and minimum * 0.2) and reversed
        bounds exchanged. 0 for an empty span. */
    static double NiceIncrement(double & minimum, double & maximum, bool widen);

    /*! Which header unit an axis of position kind \a axisKind shows for a
        data set of kind \a dataKind (1 time series, 2 profile, 3 field,
        5 approximation), when the chart's first series has series kind
        \a firstSeriesKind (1 line, 2 surface). 0 for no axis (kind 0). A
        surface stands its values up only in the 3D view (\a valuesStandUp):
        flat, its second coordinate is vertical, as in a contour. */
    static int UnitKindFor(int axisKind, int dataKind, int firstSeriesKind, bool valuesStandUp = true);

    /*! The unit of \a data's header that the axis shows (by the unit kind:
        x, y (value), z or t unit); undefined for unit kind 0. */
    ZBL::Unit HeaderUnitOf(const DimOutp & data) const;

    /*! Converts \a value from \a dataUnit into the axis unit; on a
        square-root time axis (unit of base "s") a value of 0 or more is then
        replaced by its square root. */
    void ConvertValue(const ZBL::Unit & dataUnit, double & value) const;

    /*! Sets the axis unit. From "undefined" any unit is taken; without data
        on the axis (\a hasData false) nothing else is; an equal unit is
        accepted; a unit of another base unit is refused. A change with
        data is the caller's to carry into the series. */
    bool SetUnit(const ZBL::Unit & unit, bool hasData);

    /*! Writes the stream record; returns the bytes written. */
    int Write(std::ostream & stream) const;
    /*! Reads a stream record of any version; returns the bytes read, or -1
        for a record with an invalid unit index, an unrecognised axis kind
        (version 1), or a record that ends early. Version-1 records come in
        two layouts; once one is recognised as the older layout, further
        version-1 records of the process are read in it until a failure or a
        version-2 record. */
    int Read(std::istream & stream);

    /*! Takes unit kind, number format, date origin and the two time flags
        of a legacy record, without notification. */
    void ApplyMainInformation(const AxisMainInformation & legacy);

    /*! Resets the process-wide choice of the older version-1 layout. */
    static void ResetLegacyLayout();
    static bool LegacyLayout();

    bool operator==(const CAxisInformation & o) const;

    ZBL::Unit       unit;
    double          factor = 1.0;
    bool            globalMaxMinAvailable = false;
    bool            autoMinorCount = true;
    bool            sqrtTime = false;
    int             unitKind = 0;
    CNumberFormat   numberFormat;
    double          dateOrigin = 0.0;
    bool            logarithmic = false;
    bool            dateTime = false;
    double          increment = 1.0;
    double          minimum = 0.0;
    double          maximum = 1.0;
    bool            automaticMinimum = true;
    bool            automaticMaximum = true;
    bool            inverted = false;
    int             minorTickCount = 0;
    int             titleSize = 0;
    /*! Position kind of the axis the record belongs to (0 without axis). */
    int             axisKind = 0;

private:
    /*! After a refill: the unit into the title, automatic scaling again and
        the chart redrawn. */
    void afterReload();

    PLATFORM::ChartModel *  m_chart = nullptr;
    ChartDataLinks *        m_dataLinks = nullptr;
};

/*! An axis record of old chart files: the header-unit kind, the position
    kind of the axis it describes, number format, date origin and the two
    time flags. */
class AxisMainInformation {
public:
    AxisMainInformation() = default;
    /*! From the short form of the oldest files. */
    AxisMainInformation(int unitKind, int axisKind, int formatKind, int precision, int digits,
                        double dateOrigin);

    /*! Reads the versioned form; returns the bytes read or -1 when it ends
        early. */
    int Read(std::istream & stream);
    /*! Reads the short form (19 bytes); returns the bytes read or -1 when it
        ends early. */
    int ReadShortForm(std::istream & stream);

    int             unitKind = 0;
    int             axisKind = 0;
    CNumberFormat   numberFormat;
    double          dateOrigin = 0.0;
    bool            autoMinorCount = true;
    bool            sqrtTime = false;
};

#endif // POST_PROCESSOR_CHART_MODEL_CAXISINFORMATION_H
