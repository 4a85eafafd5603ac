// The TecPlot writers of profiles over time: general plots of field and flux
// outputs (one zone per time point), the joined general plot and the
// surface plot (one finite-element zone over space and time).

#include "resultconv/ResultWriters.h"

#include "resultconv/WriterChecks.h"
#include "resultconv/WriterStream.h"

namespace RESULTCONV {

using MORVENA5_OUTPUT_FILE_FILTERS::ElementGeometry;

namespace {

// Used by the general and the joined writer; the surface writer has texts of its own because it
// needs two rows, not one.
const char * const EMPTY_MESSAGE = "Time point vector or value vector is empty!";

/// The layout shared by the field and the flux writer; \a padded selects
/// the field writer's first-zone lines (coordinates in 12 characters and a
/// trailing blank).
template <typename Row>
bool writeGeneralPlot(const char * writer, const char * title, bool padded, const std::string & path,
                      const std::vector<Row> & geometry, const std::vector<int> & selection,
                      const std::vector<double> & timePoints, const ValueRows & values,
                      const std::string & timeName, const std::string & quantityName, std::string & errmsg) {
    // Must come first, since the zone size is taken from values[0].
    if (timePoints.empty() || values.empty())
        return writerFailure(writer, EMPTY_MESSAGE, errmsg);
    const std::size_t m = values[0].size();
    // Both checks run before the file is opened. The loops below index values[i][j] and
    // geometry[selection[j]] without further tests and rely on them.
    if (!WriterChecks::rows(writer, timePoints.size(), values, m, errmsg) ||
        !WriterChecks::selection(writer, selection, m, geometry.size(), padded ? "element" : "sides", errmsg))
        return false;

    WriterStream out(path);
    if (!out.open(writer, errmsg))
        return false;
    // The title comes in with its quote still open; it is closed here after the quantity.
    out.text(title).text(quantityName).text("\"").endl();
    out.text("VARIABLES= \"X\",  \"Y\", \"").text(timeName).text("\",  \"").text(quantityName).text("\"").endl();
    out.text("ZONE I=").integer(static_cast<long long>(m)).text(", T=\"Time ").number(timePoints[0])
       .text("\", DATAPACKING=POINT").endl();
    // Applies to the numbers from here on; the time in the first zone line has been written
    // already.
    out.setPrecision(15);
    for (std::size_t j = 0; j < m; ++j) {
        // The coordinates come from the selected row, not from row j: with a selection of 7, 3 the
        // first value belongs to geometry row 7, counted from 0.
        const Row & g = geometry[static_cast<std::size_t>(selection[j])];
        if (padded)
            out.number(g.x, 12).sep().number(g.y, 12).sep().number(timePoints[0]).sep().number(values[0][j]).text(" ");
        else
            out.number(g.x).sep().number(g.y).sep().number(timePoints[0]).sep().number(values[0][j]);
        out.endl();
    }
    // Later zones take variables 1 and 2, X and Y, from zone 1 through VARSHARELIST, so their rows
    // hold only time and value. This works only while the points keep the order of the first zone.
    for (std::size_t i = 1; i < timePoints.size(); ++i) {
        out.endl();
        out.text("ZONE I=").integer(static_cast<long long>(m)).text(", T=\"Time ").number(timePoints[i])
           .text("\", DATAPACKING=POINT, VARSHARELIST=([1-2]=1)").endl();
        // Formatted once per zone, because every row of the zone repeats the same time.
        const std::string time = out.numberText(timePoints[i]);
        for (std::size_t j = 0; j < m; ++j)
            out.text(time).sep().number(values[i][j]).endl();
    }
    out.endl();
    return out.finish(writer, errmsg);
}

} // namespace

// Supplies two geometry rows from which callers tell whether a profile runs along x or y. The
// first two selected elements are preferred: a selection of 5, 6 gives those rows, while a
// selection of 5 alone falls back to rows 0 and 1. The pointers refer into the given table and
// must not outlive it; on false both are null.
bool profileDirectionRows(const ElementTable & geometry, const std::vector<int> & selection,
                          const ElementGeometry *& first, const ElementGeometry *& second) {
    first = second = nullptr;
    if (selection.size() >= 2) {
        const int a = selection[0];
        const int b = selection[1];
        // An index outside the table is no error here; the function just falls back to the first
        // two rows.
        if (a >= 0 && b >= 0 && static_cast<std::size_t>(a) < geometry.size() &&
            static_cast<std::size_t>(b) < geometry.size()) {
            first = &geometry[static_cast<std::size_t>(a)];
            second = &geometry[static_cast<std::size_t>(b)];
            return true;
        }
    }
    if (geometry.size() >= 2) {
        first = &geometry[0];
        second = &geometry[1];
        return true;
    }
    return false;
}

bool write_1D_tecplot_field_file(const std::string & path, const ElementTable & geometry,
                                 const std::vector<int> & selection, const std::vector<double> & timePoints,
                                 const ValueRows & values, const std::string & timeName,
                                 const std::string & quantityName, std::string & errmsg) {
    // The true selects the padded layout and also the word "element" in the selection check.
    return writeGeneralPlot("write_1D_tecplot_field_file", "TITLE=\"Morvena 5 Field Output - ", true, path,
                            geometry, selection, timePoints, values, timeName, quantityName, errmsg);
}

bool write_1D_tecplot_flux_file(const std::string & path, const SidesTable & geometry,
                                const std::vector<int> & selection, const std::vector<double> & timePoints,
                                const ValueRows & values, const std::string & timeName,
                                const std::string & quantityName, std::string & errmsg) {
    return writeGeneralPlot("write_1D_tecplot_flux_file", "TITLE=\"Morvena 5 Flux Output - ", false, path,
                            geometry, selection, timePoints, values, timeName, quantityName, errmsg);
}

bool write_1D_joined_tecplot_file(const std::string & path, const ElementTable & geometry,
                                  const std::vector<int> & selection, const std::vector<double> & timePoints,
                                  const std::vector<ValueRows> & values, const std::string & timeName,
                                  const std::vector<std::string> & columnNames, std::string & errmsg) {
    const char * const W = "write_1D_joined_tecplot_file";
    if (timePoints.empty() || values.empty())
        return writerFailure(W, EMPTY_MESSAGE, errmsg);
    // The zone size is the number of selected elements, and the rows of each file are checked
    // against it, not against the first file's row length.
    const std::size_t k = selection.size();
    // The header loop takes one name per file by index, so a shorter name list would be read past
    // its end.
    if (columnNames.size() < values.size())
        return writerFailure(W, "Fewer column names than joined files!", errmsg);
    for (std::size_t f = 0; f < values.size(); ++f) {
        // The prefix counts files from 1, so a problem in values[1] is reported as "Joined file 2:
        // ".
        if (!WriterChecks::rows(W, timePoints.size(), values[f], k, errmsg,
                                "Joined file " + std::to_string(f + 1) + ": "))
            return false;
    }
    if (!WriterChecks::selection(W, selection, k, geometry.size(), "element", errmsg))
        return false;

    WriterStream out(path);
    if (!out.open(W, errmsg))
        return false;
    out.text("TITLE=\"Morvena 5 Field Output\"").endl();
    out.text("VARIABLES= \"X\",  \"Y\", \"").text(timeName).text("\"");
    // One variable per file follows X, Y and time, so two files give five variables. The data rows
    // must list the files in the same order.
    for (std::size_t f = 0; f < values.size(); ++f)
        out.text(", \"").text(columnNames[f]).text("\"");
    out.endl();
    out.text("ZONE I=").integer(static_cast<long long>(k)).text(", T=\"Time ").number(timePoints[0])
       .text("\", DATAPACKING=POINT").endl();
    out.setPrecision(15);
    for (std::size_t j = 0; j < k; ++j) {
        const ElementGeometry & g = geometry[static_cast<std::size_t>(selection[j])];
        out.number(g.x, 12).sep().number(g.y, 12).sep().number(timePoints[0]);
        for (const ValueRows & file : values)
            out.sep().number(file[0][j]);
        out.endl();
    }
    // Only X and Y are shared from zone 1; each row still carries the time and one value per file,
    // all under the single list of time points.
    for (std::size_t i = 1; i < timePoints.size(); ++i) {
        out.endl();
        out.text("ZONE I=").integer(static_cast<long long>(k)).text(", T=\"Time ").number(timePoints[i])
           .text("\", DATAPACKING=POINT, VARSHARELIST=([1-2]=1)").endl();
        const std::string time = out.numberText(timePoints[i]);
        for (std::size_t j = 0; j < k; ++j) {
            out.text(time);
            for (const ValueRows & file : values)
                out.sep().number(file[i][j]);
            out.endl();
        }
    }
    out.endl();
    return out.finish(W, errmsg);
}

bool write_1D_tecplot_surface_plot_file(const std::string & path, const ElementTable & geometry,
                                        const std::vector<int> & selection, const std::vector<double> & timePoints,
                                        const ValueRows & values, const std::string & timeName,
                                        const std::string & quantityName, bool /*binary*/, std::string & errmsg) {
    const char * const W = "write_1D_tecplot_surface_plot_file";
    // Elements stretch from one time point to the next, so a single time point would span none.
    if (timePoints.size() < 2 || values.size() < 2)
        return writerFailure(W, "Time point vector or value vector is too small!", errmsg);
    const std::size_t m = values[0].size();
    // With m at 0 the unsigned m - 1 in the element count below would wrap to a huge number.
    if (m == 0)
        return writerFailure(W, "The first value row is empty!", errmsg);
    const std::size_t n = timePoints.size();
    if (!WriterChecks::rows(W, n, values, m, errmsg) ||
        !WriterChecks::selection(W, selection, m, geometry.size(), "element", errmsg))
        return false;

    // A profile whose first two elements share their x runs along y.
    const ElementGeometry * a = nullptr;
    const ElementGeometry * b = nullptr;
    const bool alongY = profileDirectionRows(geometry, selection, a, b) && a->x == b->x;

    WriterStream out(path);
    if (!out.open(W, errmsg))
        return false;
    out.text("TITLE=\"Morvena 5 Field Output - ").text(quantityName).text("\"").endl();
    out.text("VARIABLES= \"").text(alongY ? "Y" : "X").text("\", \"").text(timeName).text("\", \"")
       .text(quantityName).text("\"").endl();
    // N counts the nodes, one per time and element, and E the quadrilaterals between neighbours: 3
    // time points and 4 elements give 12 nodes and 6 quadrilaterals.
    out.text("ZONE T=\"Surface plot\", N=").integer(static_cast<long long>(n * m))
       .text(", E=").integer(static_cast<long long>((n - 1) * (m - 1)))
       .text(", DATAPACKING=POINT, ZONETYPE=FEQUADRILATERAL").endl();
    out.setPrecision(15);
    // Time is the outer loop and the element the inner one, so the node for i and j, counted from
    // 0, has number i * m + j + 1. The connectivity below depends on this order.
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < m; ++j) {
            const ElementGeometry & g = geometry[static_cast<std::size_t>(selection[j])];
            out.number(alongY ? g.y : g.x, 12).sep().number(timePoints[i], 12).sep().number(values[i][j])
               .text(" ").endl();
        }
    }
    const long long mm = static_cast<long long>(m);
    // Each line names the corners of one quadrilateral by node numbers counted from 1, going round
    // it: two neighbours at the earlier time, then the same two in reverse at the later one. With
    // m = 4 the first line is 1 2 6 5, and with n = 3 the last is 7 8 12 11. Listing the later
    // pair unreversed would cross the sides.
    for (long long i = 1; i < static_cast<long long>(n); ++i) {
        for (long long j = 1; j < mm; ++j) {
            out.integer((i - 1) * mm + j).text(" ").integer((i - 1) * mm + j + 1).text(" ")
               .integer(i * mm + j + 1).text(" ").integer(i * mm + j).endl();
        }
    }
    out.endl();
    return out.finish(W, errmsg);
}

} // namespace RESULTCONV
