#ifndef POST_PROCESSOR_CHART_WINDOW_CHARTPOPUPSTATES_H
#define POST_PROCESSOR_CHART_WINDOW_CHARTPOPUPSTATES_H

#include <string>

namespace PLATFORM {
struct ChartPen;
}

/*! The states of the chart window's popup items, without widgets: the
    chart popup's items from what the chart shows, the line popup's style
    and symbol items from a line series' pens, and the update items. */
class ChartPopupStates {
public:
    /*! What the chart under the mouse shows. */
    struct ChartInputs {
        int     chartKind = 0;          ///< 0 none, 1 line, 2 surface, 3 contour, 4 own grid, 5 colour grid
        int     firstDataKind = 0;      ///< data kind of the first data series' data set
        bool    profileLineChart = false;
        bool    view3D = false;
        bool    rangeSelected = false;
        bool    hasBackImage = false;
        bool    pasteOffered = false;
    };
    struct ChartItems {
        bool film = false;
        bool view3D = false;            ///< checked
        bool addData = false;
        bool cutVisible = false;        ///< the two cut commands
        bool changeType = false;
        bool selectRange = false;
        bool backImage = false;         ///< the image's Delete and Options
        bool paste = false;
    };
    static ChartItems ForChart(const ChartInputs & in);

    /*! The object name of the "Line St&yle" item that matches \a pen. */
    static std::string LineStyleItem(const PLATFORM::ChartPen & pen);
    /*! The object name of the "&Symbol" item: points and line, points
        only, or line. */
    static std::string SymbolItem(bool pointsVisible, bool lineVisible);
    /*! "Update Data": always with AllowAll, else when the data set can
        be updated. */
    static bool UpdateEnabled(bool allowAll, int updateStatus) { return allowAll || updateStatus != 0; }
};

#endif // POST_PROCESSOR_CHART_WINDOW_CHARTPOPUPSTATES_H
