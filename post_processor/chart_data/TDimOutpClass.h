#ifndef POST_PROCESSOR_CHART_DATA_TDIMOUTPCLASS_H
#define POST_PROCESSOR_CHART_DATA_TDIMOUTPCLASS_H

#include <cstdint>
#include <string>

class DimOutp;

/*! One result file of a scanned results folder, or one loaded data set, as
    the data dialogs list it. */
class TDimOutpClass {
public:
    TDimOutpClass() = default;
    /*! The entry of data set \a data (see SetFromData()). */
    TDimOutpClass(const DimOutp * data, bool selected);

    /*! Path = the data set's name, name = its source text, kind from its
        header, key = its id; the climate flag for a time series in seconds
        of temperatures or relative humidities. False for no data set. */
    bool SetFromData(const DimOutp * data, bool selected);

    void SetPath(const std::string & v) { path = v; }
    void SetName(const std::string & v) { name = v; }
    void SetHeaderText(const std::string & v) { headerText = v; }
    void SetAge(std::int64_t v) { age = v; }
    void SetKey(int v) { key = v; }
    void SetKind(int v) { kind = v; }
    void SetSelected(bool v) { selected = v; }
    void SetCurrent(bool v) { current = v; }
    void SetClimate(bool v) { climate = v; }

    std::string     path;           ///< the file's path (UTF-8)
    std::string     name;           ///< file name as listed, or the data set's source text
    std::string     headerText;     ///< header text of a scanned file
    std::int64_t    age = -1;       ///< last-write time in seconds since 1970, -1 unknown
    int             key = -1;       ///< data-set id, or the scan's number of the entry
    int             kind = 0;       ///< 1 time series, 2 profile, 3 field, 5 approximation, 0 unknown
    bool            selected = false;
    bool            current = false;    ///< written by the newest run of its folder
    bool            climate = false;
};

#endif // POST_PROCESSOR_CHART_DATA_TDIMOUTPCLASS_H
