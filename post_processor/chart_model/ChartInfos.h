#ifndef POST_PROCESSOR_CHART_MODEL_CHARTINFOS_H
#define POST_PROCESSOR_CHART_MODEL_CHARTINFOS_H

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gui/ChartModel.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/Chart2DLine.h"
#include "post_processor/chart_model/IsoplethSettings.h"
#include "post_processor/chart_model/TArrowLines.h"
#include "post_processor/chart_model/TRVTField.h"

/*! What a chart window keeps for one chart beyond its series: the name, the
    axis records (0 left, 1 right, 2 bottom, 3 top, 4 depth, 5..8 spare),
    the text fields, lines and arrows drawn on it, the creation type, the
    isopleth settings and the equal-scale layout. The chart itself belongs
    to the chart manager.

    Stream record (little-endian): int32 version (2); int32 text-field count
    N and N times int32 length L and the L bytes of the field's record; the
    nine axis records; int32 arrow count M (at most 2000) and M arrow
    records; from version 2 on the int32 chart type and the isopleth
    settings. Name, equal-scale switch, scale and lines are not stored. */
class ChartDataLinks;
class TextFieldEditor;

class ChartInfos {
public:
    static constexpr std::size_t AxisRecordCount = 9;
    static constexpr std::uint32_t MaxArrows = 2000;
    /*! Chart type of isopleth charts. */
    static constexpr int IsoplethChart = 6;

    /*! A record with default axis records, which are read from the chart
        (InitAxisInformation) when \a dataLinks already links the chart. */
    ChartInfos(PLATFORM::ChartModel * chart, const std::string & name, int chartType,
               ChartDataLinks * dataLinks = nullptr);

    /*! The data layer of the chart's window (not owned; null: none). */
    ChartDataLinks * GetDataManager() const { return m_dataLinks; }
    /*! Axis records bound to another data layer let it go (keeping their
        settings) and are read afresh when next asked for. */
    void SetDataManager(ChartDataLinks * dataLinks);

    PLATFORM::ChartModel * GetChart() const { return m_chart; }
    const std::string & GetName() const { return m_name; }
    void SetName(const std::string & name) { m_name = name; }
    /*! The chart's component name (empty for charts added without a name). */
    const std::string & GetComponentName() const { return m_componentName; }
    void SetComponentName(const std::string & name) { m_componentName = name; }
    bool IsProportional() const { return m_proportional; }
    double GetScale() const { return m_scale; }
    int GetChartType() const { return m_chartType; }
    void SetChartType(int type) { m_chartType = type; }

    /*! Reads axis record \a which (0 left, 1 right, 2 bottom, 3 top,
        4 depth; 9 all five) afresh from the chart's axis and binds it to
        the data layer; nothing without chart, when the data layer links
        no data set to the chart, or for another \a which. A record that
        cannot be read stays as it was; one that was never bound keeps its
        stored settings (CAxisInformation::KeepStoredSettings). */
    void InitAxisInformation(std::size_t which);
    /*! The axis record at \a index (0..8), read afresh first when it does
        not show data (CAxisInformation::HasData); std::out_of_range
        beyond. */
    CAxisInformation & GetAxisInformation(std::size_t index);
    /*! The axis record at \a index as it stands. */
    const CAxisInformation & GetAxisInformation(std::size_t index) const { return m_axes.at(index); }
    /*! Index of the record bound to \a axis of this chart while the axis
        is visible (records without data are read afresh first); 9 for
        none. */
    std::size_t FindAxisIndex(const PLATFORM::ChartAxis * axis);

    std::size_t GetTextFieldCount() const { return m_textFields.size(); }
    TRVTField & GetTextField(std::size_t index) { return m_textFields.at(index); }
    /*! Appends a copy and returns the stored one. */
    TRVTField & AddTextField(const TRVTField & field);
    /*! False for an index not below the count. */
    bool DeleteTextField(std::size_t index);
    /*! Opens \a editor on the text object at \a index; false for an index
        not below the count, else whether its text was replaced. */
    bool EditTextField(std::size_t index, TextFieldEditor & editor);

    std::vector<TArrowLines> & GetArrowLines() { return m_arrows; }
    const std::vector<TArrowLines> & GetArrowLines() const { return m_arrows; }
    std::vector<KX::Chart2DLine> & GetLines() { return m_lines; }
    const IsoplethSettings & GetIsoplethSettings() const { return m_isopleth; }
    void SetIsoplethSettings(const IsoplethSettings & settings) { m_isopleth = settings; }

    /*! The plot rectangle (left, top, right, bottom) of a chart of
        \a width x \a height pixels that shows x and y at the same scale,
        \a scale being x range / y range: 90 % of the height (scale below 1)
        or of the width, centred the other way. */
    static PLATFORM::SurfaceRect ProportionalRect(int width, int height, double scale);

    /*! Switches the equal-scale layout of a contour or colour-map chart.
        On: the scale is the x range (bottom axis) over the y range (left
        axis), both in the base units of their axis records' units (which
        must share one base unit), and the chart's plot takes
        ProportionalRect() of the chart's size: its margins become the
        rectangle's distances from the chart's edges. Off: margins 3, 3,
        4, 4. Either way the margins and the switch become the defaults of
        new charts. False, with nothing changed, for other charts, axes of
        different quantities or no chart; else the switch. */
    bool SetProportional(bool on);
    /*! The plot rectangle of the equal-scale layout (valid while it is on). */
    const PLATFORM::SurfaceRect & GetCustomChartRect() const { return m_customRect; }

    /*! Writes the stream record; returns the bytes written. */
    int Write(std::ostream & stream) const;
    /*! Reads a record of version 1 or 2 written by a chart file of
        \a chartFileVersion; returns the bytes read, or -1 with
        LastReadError() telling why. What was read before a failure stays;
        a record without text fields keeps the present ones. */
    int Read(std::istream & stream, int chartFileVersion);
    const std::string & LastReadError() const { return m_lastReadError; }

private:
    int fail(const std::string & message);

    ChartDataLinks *                m_dataLinks = nullptr;
    PLATFORM::ChartModel *          m_chart = nullptr;
    std::string                     m_name;
    std::string                     m_componentName;
    bool                            m_proportional = false;
    double                          m_scale = 1.0;
    std::vector<CAxisInformation>   m_axes;
    std::vector<TRVTField>          m_textFields;
    int                             m_chartType = 0;
    IsoplethSettings                m_isopleth;
    std::vector<KX::Chart2DLine>    m_lines;
    std::vector<TArrowLines>        m_arrows;
    std::string                     m_lastReadError;
    PLATFORM::SurfaceRect           m_customRect;
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTINFOS_H
