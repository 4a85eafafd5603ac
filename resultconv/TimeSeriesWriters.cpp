// The writers of time series: TecPlot X-Y plots (single and joined) and the
// generic text files (time series and triples).

#include "resultconv/ResultWriters.h"

#include "resultconv/WriterChecks.h"
#include "resultconv/WriterStream.h"

namespace RESULTCONV {

namespace {

const char * const EMPTY_MESSAGE = "Time point vector or value vector is empty!";

/// The checks of the writers of the first value of each row.
bool checkTimeSeries(const char * writer, const std::vector<double> & timePoints, const ValueRows & values,
                     std::string & errmsg) {
    if (timePoints.empty() || values.empty())
        return writerFailure(writer, EMPTY_MESSAGE, errmsg);
    // writeFirstValues() reads values[i][0] for each time point without a check of its own, hence
    // one row per time point and a width of 1 are asked for here.
    return WriterChecks::rows(writer, timePoints.size(), values, 1, errmsg);
}

/// Time left-aligned in 20 characters, then the first value of each row.
void writeFirstValues(WriterStream & out, const std::vector<double> & timePoints, const ValueRows & values) {
    // The time points set the number of lines; surplus value rows are not written.
    for (std::size_t i = 0; i < timePoints.size(); ++i)
        out.number(timePoints[i], 20).sep().number(values[i][0]).endl();
}

} // namespace

bool write_1D_XY_tecplot_file(const std::string & path, const std::vector<double> & timePoints,
                              const ValueRows & values, const std::string & timeName,
                              const std::string & quantityName, std::string & errmsg) {
    const char * const W = "write_1D_XY_tecplot_file";
    if (!checkTimeSeries(W, timePoints, values, errmsg))
        return false;
    WriterStream out(path);
    if (!out.open(W, errmsg))
        return false;
    out.text("TITLE=\"Morvena 5 Output - ").text(quantityName).text("\"").endl();
    out.text("VARIABLES= \"").text(timeName).text("\",  \"").text(quantityName).text("\"").endl();
    out.text("ZONE I=").integer(static_cast<long long>(timePoints.size())).text(", DATAPACKING=POINT").endl();
    // With 6 digits the times 1234567.1 and 1234567.2 would both read 1.23457e+06; with 15 they
    // stay distinct.
    out.setPrecision(15);
    writeFirstValues(out, timePoints, values);
    out.endl();
    // The write calls above are not checked singly, so a failure among them reaches the caller
    // through this result.
    return out.finish(W, errmsg);
}

bool write_1D_joined_XY_tecplot_file(const std::string & path, const std::vector<double> & timePoints,
                                     const std::vector<std::vector<double> > & columns,
                                     const std::string & timeName, const std::vector<std::string> & columnNames,
                                     std::string & errmsg) {
    const char * const W = "write_1D_joined_XY_tecplot_file";
    if (timePoints.empty() || columns.empty())
        return writerFailure(W, EMPTY_MESSAGE, errmsg);
    // Surplus names are accepted and not written; a missing one would be read past the end of
    // columnNames in the header loop.
    if (columnNames.size() < columns.size())
        return writerFailure(W, "Fewer column names than value columns!", errmsg);
    for (std::size_t j = 0; j < columns.size(); ++j) {
        // A longer column passes, and its surplus values are dropped. Values are paired with times
        // by index alone, so the caller must make sure that entry i of each column belongs to
        // timePoints[i]. The message counts columns from 1.
        if (columns[j].size() < timePoints.size())
            return writerFailure(W, "Value column " + std::to_string(j + 1) + " holds " +
                                 std::to_string(columns[j].size()) + " values, fewer than the " +
                                 std::to_string(timePoints.size()) + " time points!", errmsg);
    }
    WriterStream out(path);
    if (!out.open(W, errmsg))
        return false;
    out.text("TITLE=\"Morvena 5 Output - Multiple files\"").endl();
    out.text("VARIABLES= \"").text(timeName).text("\"");
    // TecPlot matches variables to data by position, so the names must follow the same order as
    // the columns in the data loop below.
    for (std::size_t j = 0; j < columns.size(); ++j)
        out.text(", \"").text(columnNames[j]).text("\"");
    out.endl();
    out.text("ZONE I=").integer(static_cast<long long>(timePoints.size())).text(", DATAPACKING=POINT").endl();
    out.setPrecision(15);
    for (std::size_t i = 0; i < timePoints.size(); ++i) {
        out.number(timePoints[i], 20);
        for (const std::vector<double> & column : columns)
            out.sep().number(column[i]);
        out.endl();
    }
    out.endl();
    return out.finish(W, errmsg);
}

// Writes the same data lines as write_1D_XY_tecplot_file() through the shared helpers; only the
// two header lines, a title and the column names, differ.
bool write_XY_generic_file(const std::string & path, const std::vector<double> & timePoints,
                           const ValueRows & values, const std::string & timeName,
                           const std::string & valueName, std::string & errmsg) {
    const char * const W = "write_XY_generic_file";
    if (!checkTimeSeries(W, timePoints, values, errmsg))
        return false;
    WriterStream out(path);
    if (!out.open(W, errmsg))
        return false;
    out.text("Morvena 5 Output - ").text(valueName).endl();
    out.text(timeName).sep().text(valueName).endl();
    out.setPrecision(15);
    writeFirstValues(out, timePoints, values);
    out.endl();
    return out.finish(W, errmsg);
}

bool write_3D_triplet_format_file(const std::string & path, const std::vector<double> & first,
                                  const std::vector<double> & second, const std::vector<double> & third,
                                  const std::string & firstName, const std::string & secondName,
                                  const std::string & thirdName, std::string & errmsg) {
    const char * const W = "write_3D_triplet_format_file";
    // Has to be tested apart from the sizes: three empty vectors are equally long and would
    // otherwise yield a file with headers only.
    if (first.empty() || second.empty() || third.empty())
        return writerFailure(W, "A data vector is empty!", errmsg);
    // Stricter than the joined writer, which drops surplus values: here a longer vector is refused
    // too, so the loop can index all three by the size of the first.
    if (second.size() != first.size() || third.size() != first.size())
        return writerFailure(W, "Size mismatch of data vectors!", errmsg);
    WriterStream out(path);
    if (!out.open(W, errmsg))
        return false;
    // The title names the third column alone; the first two names appear just in the column line.
    out.text("Morvena 5 Output - ").text(thirdName).endl();
    out.text(firstName).sep().text(secondName).sep().text(thirdName).endl();
    out.setPrecision(15);
    // Entry i of each vector forms line i, in the given order and without sorting: {1, 2}, {5, 5},
    // {0.1, 0.2} give 1, 5, 0.1 and 2, 5, 0.2.
    for (std::size_t i = 0; i < first.size(); ++i)
        out.number(first[i]).sep().number(second[i]).sep().number(third[i]).endl();
    out.endl();
    return out.finish(W, errmsg);
}

} // namespace RESULTCONV
