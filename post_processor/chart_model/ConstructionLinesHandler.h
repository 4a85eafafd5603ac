#ifndef POST_PROCESSOR_CHART_MODEL_CONSTRUCTIONLINESHANDLER_H
#define POST_PROCESSOR_CHART_MODEL_CONSTRUCTIONLINESHANDLER_H

#include <vector>

#include "base/Path.h"
#include "base/Unit.h"
#include "post_processor/chart_model/Chart2DLine.h"

class DimOutp;

namespace DATAIO {
class GeoFile;
}

/*! The construction lines of one results location: material boundaries and
    the outline of the construction as horizontal and vertical lines, read
    from the text file "constr.txt" beside (or one folder above) a version-4
    or version-5 result file, or derived from the element table of the
    geometry of a version-6 result. Touching collinear pieces are joined.

    "constr.txt" holds records of four white-space separated fields: first
    end, second end, position (all in metres) and vertical (0 or 1). */
class ConstructionLinesHandler {
public:
    /*! One cell of the matrix from which geometry lines are derived:
        material (-1 for no element), extent along the chart's x and y. */
    struct Cell {
        int     material = -1;
        double  x0 = 0;
        double  x1 = 0;
        double  y0 = 0;
        double  y1 = 0;
    };
    typedef std::vector<std::vector<Cell>> CellMatrix;  ///< rows along x, cells along y

    ConstructionLinesHandler() = default;

    /*! The construction file of \a data: "constr.txt" of a version-4/5
        result (beside the result file, else in its parent folder), the
        geometry file of a version-6 result; empty when there is none. */
    static ZBL::Path GetConstructionFilePath(const DimOutp * data);

    /*! Replaces the lines by those of the construction file of \a data;
        false (lines unchanged) when there is none or it gives no lines. */
    bool Read(const DimOutp * data);

    /*! Reads a "constr.txt" file; false for a missing file or the
        extension "g6a". Reading stops at the first incomplete record. */
    bool ReadConstructionFile(const ZBL::Path & path);

    /*! Derives the lines from a version-6 geometry: a one-dimensional one
        (at most one direction of more than one cell) over the output times
        \a timePoints (x is time in s), a two-dimensional one in its plane
        (x-y, x-z or y-z). False (lines unchanged) for a three-dimensional
        geometry or no cells. */
    bool ReadGeometry(const DATAIO::GeoFile & geometry, const std::vector<double> & timePoints);

    /*! Joins touching collinear lines; vertical lines first, then the
        horizontal ones. Returns the number of lines. */
    int MergeLines();

    /*! The lines converted into \a xUnit and \a yUnit; empty when neither
        unit relates to the handler's by a factor. Units that cannot be
        related throw ZBL::Exception. */
    std::vector<KX::Chart2DLine> GetLines(const ZBL::Unit & xUnit, const ZBL::Unit & yUnit) const;

    const std::vector<KX::Chart2DLine> & lines() const { return m_lines; }
    const ZBL::Unit & xUnit() const { return m_xUnit; }
    const ZBL::Unit & yUnit() const { return m_yUnit; }
    const ZBL::Path & path() const { return m_path; }

private:
    /*! The lines of a cell matrix; false for an empty matrix. */
    bool LinesFromCells(const CellMatrix & cells);

    std::vector<KX::Chart2DLine>    m_lines;
    ZBL::Unit                       m_xUnit;
    ZBL::Unit                       m_yUnit;
    ZBL::Path                       m_path;
};

#endif // POST_PROCESSOR_CHART_MODEL_CONSTRUCTIONLINESHANDLER_H
