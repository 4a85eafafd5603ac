#ifndef POST_PROCESSOR_DATA_CHARTVALUESBASE_H
#define POST_PROCESSOR_DATA_CHARTVALUESBASE_H

#include <cstdint>

namespace kxlib {

/*! The identity of every data set: a positive id, unique within the
    process. Ids come from one process-wide counter (the first data set of a
    run gets 1); a copy gets a new id, never its source's. The counter is
    atomic, so data sets made on the live-update worker never share an id
    with those made on the GUI thread.
*/
class ChartValuesBase {
public:
    ChartValuesBase();
    ChartValuesBase(const ChartValuesBase &);
    ChartValuesBase & operator=(const ChartValuesBase &) { return *this; }    // the id stays
    virtual ~ChartValuesBase();

    std::int32_t id() const { return m_id; }

private:
    static std::int32_t nextId();

    std::int32_t m_id;
};

} // namespace kxlib

#endif // POST_PROCESSOR_DATA_CHARTVALUESBASE_H
