#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TIMEAREAEVALUATION_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TIMEAREAEVALUATION_H

#include <memory>
#include <string>
#include <vector>

#include "post_processor/data/T2DSelection.h"

class Dim2DOutp;
namespace kx_lib { class DataManager; }

/*! What the time-area dialog shows: one or two time series of the data
    manager, each with its limit and direction, the periods each stays
    beyond its limit within a time range, and the periods both do. */
class TimeAreaEvaluation {
public:
    /*! The figures of one series. */
    struct Side {
        std::string limitText = "0.0";
        bool        lower = true;       ///< "< Limit" (else "> Limit")
        std::string minimum;            ///< "2.5 C", "NaN C"
        std::string maximum;
        std::string unit;
        std::string duration;           ///< total of its periods, "1.5 h"
        std::string longestPeriod;
    };

    /*! The series \a firstId and \a secondId (-1: the first time series,
        and the first other one). */
    TimeAreaEvaluation(kx_lib::DataManager & data, int secondId, int firstId);

    /*! The manager holds a time series. */
    bool valid() const { return !m_ids.empty(); }
    /*! The time series' absolute file names, in the manager's order. */
    const std::vector<std::string> & items() const { return m_items; }
    /*! Items chosen for series 1 and 2 (-1: none). */
    int firstItem() const { return m_first; }
    int secondItem() const { return m_second; }
    /*! More than one time series exists: the second list is offered. */
    bool secondListShown() const { return m_ids.size() > 1; }
    /*! A second series is evaluated. */
    bool hasSecond() const { return m_second >= 0; }

    void chooseFirst(int item);
    void chooseSecond(int item);

    /*! The time range as it stands in selection 1. */
    std::string startText() const;
    std::string endText() const;
    /*! Smallest and largest time of series 1 ("lbl_MaxStart", "lbl_MaxEnd"). */
    std::string minTimeText() const;
    std::string maxTimeText() const;
    /*! XTitle of series 1. */
    std::string timeCaption() const;
    /*! The range starts (ends) at the first point not before \a text in both
        selections; false (nothing changed) for a text that is no number. */
    bool setStartText(const std::string & text);
    bool setEndText(const std::string & text);

    Side    side1;
    Side    side2;
    bool    cyclic = false;

    /*! The limit labels and the periods; false with the reason in
        \a errorText (a limit that is no number), the figures kept. */
    bool update(std::string & errorText);

    const std::string & totalDuration() const { return m_total; }
    const std::string & longestPeriod() const { return m_longest; }

private:
    Dim2DOutp & series(int item) const;
    void describe(const Dim2DOutp & s, Side & side) const;

    kx_lib::DataManager &           m_data;
    std::vector<int>                m_ids;
    std::vector<std::string>        m_items;
    int                             m_first = -1;
    int                             m_second = -1;
    std::unique_ptr<T2DSelection>   m_selection1;
    std::unique_ptr<T2DSelection>   m_selection2;
    std::string                     m_total;
    std::string                     m_longest;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TIMEAREAEVALUATION_H
