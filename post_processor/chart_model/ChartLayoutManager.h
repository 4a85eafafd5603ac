#ifndef POST_PROCESSOR_CHART_MODEL_CHARTLAYOUTMANAGER_H
#define POST_PROCESSOR_CHART_MODEL_CHARTLAYOUTMANAGER_H

#include <istream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "post_processor/chart_model/ChartLayout.h"

namespace PLATFORM { class SettingsStore; }

/*! The named layouts of a chart window, in the order they were added.

    Settings form: in the key "<key>\Layouts" every layout owns the integer
    value "<name>_Size" (bytes of its record) and the binary value
    "<name>_Values" (ChartLayout::Write).

    Layout file (".kxlay", little-endian): int32 version 1 (ignored when
    read), int32 count N, then N times the layout record, int32 name length
    L and the L name bytes. */
class ChartLayoutManager {
public:
    typedef std::pair<ChartLayout, std::string> Entry;

    /*! The longest layout name a layout file may hold. */
    static const int MAX_NAME_LENGTH = 1000;

    /*! Replaces the list by the layouts of "<key>\Layouts": every value
        whose name ends in "_Size" names a layout whose record is the binary
        value of the same name ending in "_Values"; a record without its
        size is the trace of an interrupted write and is passed over. False
        (list unchanged) when the key is missing or a size has no record;
        false when a size does not match its record or the record cannot be
        read, with the layouts before it kept. */
    bool ReadFromRegistry(const PLATFORM::SettingsStore & store, const std::string & key);
    /*! Writes every layout into "<key>\Layouts" (its record, then its
        size) and only then removes the values of layouts no longer held;
        false when a value cannot be written, the layouts stored before
        still readable. */
    bool WriteToRegistry(PLATFORM::SettingsStore & store, const std::string & key) const;

    /*! Writes the layout file. */
    void Write(std::ostream & stream) const;
    /*! Appends the layouts of a layout file. Counts and name lengths beyond
        the bytes left are refused (std::logic_error "This is not a valid
        Kurvex layout file", StringReadError "Wrong stringsize") before
        anything is allocated; layout errors pass on. Nothing is appended
        when the file fails. */
    void Read(std::istream & stream);

    /*! Clears \a names and fills in every name in order; returns the count. */
    int GetLayoutNames(std::vector<std::string> & names) const;
    /*! The entry of \a name (appended with a default layout when missing)
        takes the chart's styles. */
    void StoreLayout(const std::string & name, const PLATFORM::ChartModel & chart);
    /*! Applies the layout of \a name to the chart; false when there is none. */
    bool ApplyLayout(const std::string & name, PLATFORM::ChartModel & chart) const;
    /*! Copies the layout of \a name out; false (layout untouched) when none. */
    bool GetLayout(const std::string & name, ChartLayout & layout) const;
    /*! The name of the first entry equal to \a layout; "" when none. */
    std::string FindLayoutName(const ChartLayout & layout) const;
    /*! Appends the layouts of \a other that no entry equals, under their
        name or, when that is taken, the name followed by 1, 2, 3, ... */
    void Merge(const ChartLayoutManager & other);

    const std::vector<Entry> & entries() const { return m_layouts; }

private:
    const Entry * find(const std::string & name) const;
    bool hasName(const std::string & name) const { return find(name) != nullptr; }

    std::vector<Entry> m_layouts;
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTLAYOUTMANAGER_H
