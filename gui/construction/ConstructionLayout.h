#ifndef GUI_CONSTRUCTIONLAYOUT_H
#define GUI_CONSTRUCTIONLAYOUT_H

#include <vector>

namespace MORVENA {

/*! Pixel sizes of the columns and rows of the construction view. */
class ConstructionLayout {
public:
    /*! How the grid is drawn. */
    struct Options {
        bool    equidistant = false;    ///< every column (row) as wide (high) as the mean
        bool    keepAspectRatio = true; ///< both axes with one scale
        bool    gridLines = true;       ///< a line of one pixel between cells
        double  zoomPercent = 100;      ///< applied only with keepAspectRatio
    };

    /*! Column widths and row heights in pixels, without the grid lines
        (a cell of w pixels gets w - 1 when lines are drawn). */
    std::vector<int> columnWidths;
    std::vector<int> rowHeights;

    /*! The layout of steps \a xSteps and \a ySteps (m) in a client area of
        \a clientWidth x \a clientHeight pixels. Each cell ends where the
        running position in metres, scaled, ends, truncated toward zero:
        w_i = trunc(s * p_i - S_i) with S_i the pixels before it. Empty
        steps give one cell over the whole client area; a total width or
        height of 0 gives no layout (false). */
    static bool layout(const std::vector<double> & xSteps, const std::vector<double> & ySteps, int clientWidth,
                       int clientHeight, const Options & options, ConstructionLayout & result);

    /*! The zoom after Shift+wheel: one step of 25 percent down (wheel
        toward the user) or up, rounded toward zero to a multiple of 25. */
    static int wheelZoom(int percent, bool down);
};

} // namespace MORVENA

#endif // GUI_CONSTRUCTIONLAYOUT_H
