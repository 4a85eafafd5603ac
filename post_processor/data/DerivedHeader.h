#ifndef POST_PROCESSOR_DATA_DERIVEDHEADER_H
#define POST_PROCESSOR_DATA_DERIVEDHEADER_H

#include <string>

class DimHeader;

/*! The header of a series derived from \a source, set in this order:
    "Presentation" "2D", "XTitle" \a xTitle, "YTitle" \a yTitle, "CutMode"
    "AREA", "FileType" \a fileType, then "Project", "TimeMode",
    "TimeFormat", "IntgMode" and "DataType" as in \a source. */
void setDerivedHeader(DimHeader & header, const DimHeader & source, const std::string & xTitle,
                      const std::string & yTitle, const std::string & fileType);

#endif // POST_PROCESSOR_DATA_DERIVEDHEADER_H
