#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_DATAGRIDTOOLS_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_DATAGRIDTOOLS_H

#include <memory>
#include <string>

#include <QRect>

class QPainter;

namespace PLATFORM {
class HintOverride;
class StringGrid;
struct GridCanvas;
}

/*! What the data dialogs' grids of data-set names and files share: one
    column that stretches with the grid, long paths shortened with an
    ellipsis in front, and the full text as the hint of a row. */
class DataGridTools {
public:
    /*! The grid's width that is not column \a stretch: the other columns,
        the frame, the grid lines and 5 pixels. */
    static int FixedWidth(const PLATFORM::StringGrid & grid, int stretch);
    /*! Column \a stretch takes the grid's width minus \a fixedWidth. */
    static void StretchColumn(PLATFORM::StringGrid & grid, int stretch, int fixedWidth);
    /*! \a text shortened to the cell's width like a file name, at the cell's
        left edge and vertically centred. */
    static void DrawPathCell(PLATFORM::GridCanvas & canvas, const QRect & rect, const std::string & text);
    /*! A check mark over the cell. */
    static void DrawCheckMark(QPainter & painter, const QRect & rect);
    /*! Replaces the application's hints while it lives: over a row of any
        string grid the hint is that row's column \a column, shown for
        4 seconds; outside the rows there is none. */
    static std::unique_ptr<PLATFORM::HintOverride> InstallRowHint(int column);
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_DATAGRIDTOOLS_H
