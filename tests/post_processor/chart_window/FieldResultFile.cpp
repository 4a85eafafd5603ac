/*
 * Builds a version-5 field result in memory from a grid, an element predicate and a value
 * function, and writes it to disk as text. The elements are laid out first, and their centres are
 * kept in a list in the same order, so each time record has its values in element order. The sides
 * are then added from the grid widths, one record is computed for each hour, and the whole is
 * formatted into a string before the file is opened. A failed step ends the function through a
 * fatal gtest assertion.
 */
#include "tests/post_processor/chart_window/FieldResultFile.h"

#include <sstream>
#include <utility>

#include <gtest/gtest.h>

#include "base/Color.h"
#include "base/SafeFileWriter.h"
#include "results/Morvena5OutputData.h"

namespace chart_window_test {

namespace {

using Output = MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;

/*! The sides on the grid lines of \a out: the vertical ones row by row,
    then the horizontal ones column by column. */
void addSides(Output & out) {
    const std::vector<double> & columns = out.m_grid.xWidths;
    const std::vector<double> & rows = out.m_grid.yWidths;
    double height = 0;
    for (double h : rows)
        height += h;
    std::vector<double> xLines(1, 0.0), yLines(1, height);
    for (double w : columns)
        xLines.push_back(xLines.back() + w);
    for (double h : rows)
        yLines.push_back(yLines.back() - h);
    const auto side = [&out](double x, double y, int i, int j, bool vertical) {
        MORVENA5_OUTPUT_FILE_FILTERS::SidesGeometry s;
        // Taken before the push, so numbers run on from 0 through both groups of sides.
        s.number = int(out.m_sidesGeometry.size());
        s.x = x;
        s.y = y;
        s.i = i;
        s.j = j;
        s.vertical = vertical;
        out.m_sidesGeometry.push_back(s);
    };
    // There is one more line than columns, so two columns give three vertical sides in each row,
    // each at half the row's height.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t i = 0; i < xLines.size(); ++i)
            side(xLines[i], (yLines[r] + yLines[r + 1]) / 2, int(i), int(r), true);
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (std::size_t j = 0; j < yLines.size(); ++j)
            side((xLines[c] + xLines[c + 1]) / 2, yLines[j], int(c), int(j), false);
}

} // namespace

/*! Writes a field over a grid of \a columns and \a rows (widths, rows
    from the top) as a version-5 result file: elements where \a has says,
    the value of each at its centre (x, height above the lower edge) and
    each time from \a value. */
void writeFieldResult(const std::string & path, const std::vector<double> & columns, const std::vector<double> & rows,
                      const std::function<bool(int column, int row)> & has,
                      const std::function<double(double x, double y, double hours)> & value,
                      const std::vector<double> & hours) {
    Output out;
    out.m_binary = false;
    out.m_type = Output::OT_FIELD;
    out.m_projectFile = ZBL::Path("corner.qpj");
    out.m_quantity = "Temperature";
    out.m_spaceType = Output::ST_SINGLE;
    out.m_timeType = Output::TT_NONE;
    out.m_valueUnit = "C";
    out.m_timeUnit = "h";
    out.m_materials.emplace_back(1, ZBL::Color(176, 80, 44, 255), "Brick");
    out.m_grid.xWidths = columns;
    out.m_grid.yWidths = rows;
    out.m_grid.zWidths.assign(1, 1.0);
    double height = 0;
    for (double h : rows)
        height += h;
    std::vector<std::pair<double, double>> centres;
    // Tracks the upper edge of the current row: with rows {1, 3} the centres lie at heights 3.5
    // and 1.5.
    double top = height;
    for (int r = 0; r < int(rows.size()); ++r) {
        double left = 0;
        for (int c = 0; c < int(columns.size()); ++c) {
            if (has(c, r)) {
                MORVENA5_OUTPUT_FILE_FILTERS::ElementGeometry e;
                // Counts only elements that exist, so numbers have no gaps where the predicate
                // leaves a cell out.
                e.number = int(out.m_elementGeometry.size());
                e.x = left + columns[std::size_t(c)] / 2;
                e.y = top - rows[std::size_t(r)] / 2;
                e.i = c;
                e.j = r;
                e.material = 1;
                out.m_elementGeometry.push_back(e);
                out.m_nums.push_back(e.number);
                centres.emplace_back(e.x, e.y);
            }
            left += columns[std::size_t(c)];
        }
        top -= rows[std::size_t(r)];
    }
    addSides(out);
    for (double t : hours) {
        out.m_timePoints.push_back(t);
        std::vector<double> record;
        for (const auto & c : centres)
            record.push_back(value(c.first, c.second, t));
        out.m_values.push_back(record);
    }
    std::ostringstream text;
    // Nine significant digits instead of the stream's default six, set before the output is
    // written to it.
    text.precision(9);
    std::string error;
    ASSERT_TRUE(out.write(text, error)) << error;
    ZBL::SafeFileWriter writer(path);
    ASSERT_TRUE(writer.open() && writer.write(text.str()) && writer.commit());
}

} // namespace chart_window_test
