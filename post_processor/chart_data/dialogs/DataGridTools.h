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

/*! What the data dialogs' grids of data-set names and files share: long
    paths shortened with an ellipsis in front, check marks, and the full
    text as the hint of a row. */
class DataGridTools {
public:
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
