#ifndef CLIMATE_CLIMATEDATA_H
#define CLIMATE_CLIMATEDATA_H

#include <string>
#include <vector>

#include "climate/ClimateConfigElement.h"

namespace CCONF {

/*! One data column of a foreign climate file, read by a complete element of
    its import configuration: the element and one value per data line. */
class ClimateData {
public:
    /*! One value of a data column, stamped with the counters of its data line:
        the n-th data line (from 1) has day (n-1) div 24 and hour ((n-1) mod 24) + 1. */
    struct Data {
        Data(double value_, int day_, int hour_) : value(value_), day(day_), hour(hour_) {}
        double  value;
        int     day;    ///< day counter, from 0
        int     hour;   ///< hour counter, 1 to 24
    };

    /*! A new, empty column read by \a element. */
    explicit ClimateData(const ClimateConfigElement & element_) : element(element_) {}

    /*! One record per data line, in file order. */
    std::vector<Data>       values;
    /*! The complete element the column is read by (key, unit, name, width, spacing). */
    ClimateConfigElement    element;
};


/*! Predicate: the key of the column's element equals the text exactly. */
class GetKeyFromData {
public:
    explicit GetKeyFromData(const std::string & key) : m_key(key) {}
    bool operator()(const ClimateData & data) const { return data.element.key == m_key; }
private:
    std::string m_key;
};


/*! Predicate: the unit of the column's element equals the text exactly. */
class GetUnitFromData {
public:
    explicit GetUnitFromData(const std::string & unit) : m_unit(unit) {}
    bool operator()(const ClimateData & data) const { return data.element.unit == m_unit; }
private:
    std::string m_unit;
};

} // namespace CCONF

#endif // CLIMATE_CLIMATEDATA_H
