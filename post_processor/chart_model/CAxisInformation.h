#ifndef POST_PROCESSOR_CHART_MODEL_CAXISINFORMATION_H
#define POST_PROCESSOR_CHART_MODEL_CAXISINFORMATION_H

#include <istream>
#include <ostream>

#include "base/Unit.h"
#include "post_processor/chart_model/CNumberFormat.h"

class AxisMainInformation;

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
    Unit kinds: 0 none, 1 x, 2 y, 3 z, 4 t unit of the data-set header. */
class CAxisInformation {
public:
    /*! Size of the stream record as written. */
    static constexpr int RecordSize = 42;

    /*! The label increment for the range \a minimum .. \a maximum: about an
        eleventh of the span, rounded up to 1, 2, 2.5, 5 or 10 times a power
        of ten. With \a widen, equal bounds are first moved apart (both 0
        gives -5 and 5, else maximum * 5 and minimum * 0.2) and reversed
        bounds exchanged. 0 for an empty span. */
    static double NiceIncrement(double & minimum, double & maximum, bool widen);

    /*! Which header unit an axis of position kind \a axisKind shows for a
        data set of kind \a dataKind (1 time series, 2 profile, 3 field,
        5 approximation), when the chart's first series has series kind
        \a firstSeriesKind (1 line, 2 surface). 0 for no axis (kind 0). */
    static int UnitKindFor(int axisKind, int dataKind, int firstSeriesKind);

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
