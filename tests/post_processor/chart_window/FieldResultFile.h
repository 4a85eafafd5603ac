#ifndef TESTS_POST_PROCESSOR_CHART_WINDOW_FIELDRESULTFILE_H
#define TESTS_POST_PROCESSOR_CHART_WINDOW_FIELDRESULTFILE_H

#include <functional>
#include <string>
#include <vector>

namespace chart_window_test {

/*! Writes a text version-5 field result of temperatures over a grid of
    \a columns and \a rows (widths in m, rows from the top): elements where
    \a has says, the value of each at its centre (x, height above the lower
    edge) for every time of \a hours from \a value. Failures are test
    failures. */
void writeFieldResult(const std::string & path, const std::vector<double> & columns, const std::vector<double> & rows,
                      const std::function<bool(int column, int row)> & has,
                      const std::function<double(double x, double y, double hours)> & value,
                      const std::vector<double> & hours);

} // namespace chart_window_test

#endif // TESTS_POST_PROCESSOR_CHART_WINDOW_FIELDRESULTFILE_H
