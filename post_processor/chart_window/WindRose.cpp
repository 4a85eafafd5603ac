/*
 * Counts directions into bins and writes the shares as text; Write relies on Text, which relies on
 * Total.
 */
#include "post_processor/chart_window/WindRose.h"

#include <locale>
#include <sstream>
#include <stdexcept>

#include "base/Exception.h"
#include "base/SafeFileWriter.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Regression.h"

const char * const WindRose::NoValuesText = "No values";

WindRose::WindRose(const Dim2DOutp & series) {
    m_counts.fill(0);
    for (std::uint32_t i = 0; i < series.size(); ++i) {
        const DimValue v = series.value(i);
        if (v.isValid())
            Add(v.value());
    }
}

void WindRose::Add(double direction) {
    const double bin = roundToNearest(direction * 0.1);
    // Tested as double before the cast, because converting a negative or huge value to an index is
    // undefined. NaN fails both comparisons and is dropped.
    if (bin >= 0.0 && bin < static_cast<double>(BinCount))
        ++m_counts[static_cast<std::size_t>(bin)];
}

unsigned WindRose::Total() const {
    unsigned sum = 0;
    for (unsigned c : m_counts)
        sum += c;
    return sum;
}

std::string WindRose::Text() const {
    const unsigned total = Total();
    if (total == 0)
        throw std::logic_error(NoValuesText);
    std::ostringstream out;
    // Keeps the decimal point whatever the global locale.
    out.imbue(std::locale::classic());
    for (std::size_t k = 0; k < BinCount; ++k)
        out << k * 10 << ' ' << static_cast<double>(m_counts[k]) / total * 100.0 << '\n';
    return out.str();
}

void WindRose::Write(const std::string & path) const {
    // Built before the file is opened, so an empty rose throws without touching it.
    const std::string text = Text();
    ZBL::SafeFileWriter writer(path);
    if (!writer.open() || !writer.write(text) || !writer.commit())
        throw ZBL::Exception("Cannot write file " + path, "WindRose::Write");
}
