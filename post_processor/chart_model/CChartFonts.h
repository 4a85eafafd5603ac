#ifndef POST_PROCESSOR_CHART_MODEL_CCHARTFONTS_H
#define POST_PROCESSOR_CHART_MODEL_CCHARTFONTS_H

#include <istream>
#include <ostream>
#include <string>

#include "post_processor/chart_model/TeeFontWrapper.h"

/*! The post-processor's default chart fonts: title, legend, axis title,
    axis label and extra characters, stored under the names "Title",
    "Legend", "AxisTitle", "AxisLabel" and "ExtraCharacter". */
class CChartFonts {
public:
    enum Index { Title = 0, Legend, AxisTitle, AxisLabel, ExtraCharacter, COUNT };

    static const char * name(int index);

    /*! The five font records in order; each returns the sum of the bytes. */
    int Write(std::ostream & stream) const;
    int Read(std::istream & stream);
    /*! The five fonts in the section "ChartFonts". */
    void WriteRegistry(PLATFORM::IniFileView & ini) const;
    void ReadRegistry(const PLATFORM::IniFileView & ini);

    bool operator==(const CChartFonts & other) const;

    TeeFontWrapper fonts[COUNT];
};

#endif // POST_PROCESSOR_CHART_MODEL_CCHARTFONTS_H
