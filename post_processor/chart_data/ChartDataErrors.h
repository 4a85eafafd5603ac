#ifndef POST_PROCESSOR_CHART_DATA_CHARTDATAERRORS_H
#define POST_PROCESSOR_CHART_DATA_CHARTDATAERRORS_H

#include <stdexcept>
#include <string>

/*! A binding that cannot be made or a look-up that is ambiguous: the code
    (a refusal code of DimDataManager::Connect, or 4 for a series held by
    two data sets) and the data id concerned (-1: no single one). */
class connection_error : public std::logic_error {
public:
    connection_error(const std::string & text, int code, int dataId) :
        std::logic_error(text), m_code(code), m_dataId(dataId) {}
    int code() const { return m_code; }
    int dataId() const { return m_dataId; }

private:
    int m_code;
    int m_dataId;
};

/*! A point or series that a chart cannot take. */
class chart_series_error : public std::logic_error {
public:
    explicit chart_series_error(const std::string & text) : std::logic_error(text) {}
};

#endif // POST_PROCESSOR_CHART_DATA_CHARTDATAERRORS_H
