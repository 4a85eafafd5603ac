#ifndef POST_PROCESSOR_STYLING_TWOFILESELECTION_H
#define POST_PROCESSOR_STYLING_TWOFILESELECTION_H

#include <string>
#include <utility>
#include <vector>

#include "base/Path.h"
#include "base/Unit.h"

namespace kx_lib {
class DataManager;
}
class Dim2DOutp;

/*! The two time series (X and Y) of the two-file selection: reads each file
    into the data manager as a time series, checks its value unit against
    the demanded one, and gives their common time range. A new read of a
    side removes the data set it replaces, unless a chart shows it or the
    other side uses it. Widget-free; Tfrm_twoFileSelection shows it. */
class TwoFileSelection {
public:
    enum Side { X = 0, Y = 1 };

    /*! What a read of one side gave. */
    struct ReadResult {
        bool        ok = false;
        std::string message;    ///< the error text when not ok
    };

    TwoFileSelection() = default;
    TwoFileSelection(const TwoFileSelection &) = delete;
    TwoFileSelection & operator=(const TwoFileSelection &) = delete;

    /*! The data manager (not owned), the folder file creators keep their
        paths against and the demanded value units ("undefined": any). */
    void Init(kx_lib::DataManager * manager, const ZBL::Path & baseFolder, const ZBL::Unit & demandedX,
              const ZBL::Unit & demandedY);
    bool HasManager() const { return m_manager != nullptr; }

    /*! Reads \a file (UTF-8) as a time series for \a side. On failure the
        side's id is -1 and the message says why: "Data file not valid"
        (missing or unreadable file), "Data file cannot be read." (no time
        series) or the unit refusal. An empty \a file releases the side
        without a message. */
    ReadResult Read(Side side, const std::string & file);
    /*! Releases the data set of \a side (removed as in a new read). */
    void Release(Side side);

    int Id(Side side) const { return m_ids[side]; }
    /*! The side's time series, null without one. */
    Dim2DOutp * Data(Side side) const;
    /*! Both sides hold a data set. */
    bool BothRead() const { return m_ids[X] >= 0 && m_ids[Y] >= 0; }

    /*! Start and end time of the side's selection, in its time unit; false
        without a data set. */
    bool SelectionTimes(Side side, double & begin, double & end) const;
    /*! Name of the side's time unit ("" without a data set). */
    std::string TimeUnitName(Side side) const;
    /*! "Unit: " and the name of the side's value unit. */
    std::string ValueUnitText(Side side) const;
    /*! The later start and the earlier end of both selections, in the time
        unit of the X data set; false unless both sides hold a data set. */
    bool CommonRange(double & begin, double & end) const;

    /*! The second member of the first pair whose first member is \a key;
        -1 when none. */
    static int findPairedValue(int key, const std::vector<std::pair<int, int>> & pairs);

private:
    void replaceId(Side side, int id);

    kx_lib::DataManager *   m_manager = nullptr;
    ZBL::Path               m_baseFolder;
    ZBL::Unit               m_demanded[2];
    int                     m_ids[2] = { -1, -1 };
};

#endif // POST_PROCESSOR_STYLING_TWOFILESELECTION_H
