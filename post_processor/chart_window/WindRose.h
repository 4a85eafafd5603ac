#ifndef POST_PROCESSOR_CHART_WINDOW_WINDROSE_H
#define POST_PROCESSOR_CHART_WINDOW_WINDROSE_H

#include <array>
#include <string>

class Dim2DOutp;

/*! The distribution of wind directions of a time series (degrees): 37
    counters, one per 10 degrees from 0 to 360. A direction v counts in bin
    round(v / 10), halves going down (5 -> 0, 355 -> 35); directions outside
    -5 to 365 and invalid values are not counted.

    Text form: 37 lines "<k*10> <share of bin k in percent>", the share in
    the default stream format (six significant digits), LF line ends. */
class WindRose {
public:
    static const std::size_t BinCount = 37;
    /*! Text of the error of a series without countable values. */
    static const char * const NoValuesText;

    WindRose() { m_counts.fill(0); }
    explicit WindRose(const Dim2DOutp & series);

    void Add(double direction);
    unsigned Count(std::size_t bin) const { return m_counts[bin]; }
    unsigned Total() const;
    /*! The text form; std::logic_error NoValuesText when nothing was counted
        (the shares would all be 0 / 0). */
    std::string Text() const;
    /*! Writes the text form to \a path (the old file stays on failure);
        ZBL::Exception when it cannot be written. */
    void Write(const std::string & path) const;

private:
    std::array<unsigned, BinCount> m_counts;
};

#endif // POST_PROCESSOR_CHART_WINDOW_WINDROSE_H
