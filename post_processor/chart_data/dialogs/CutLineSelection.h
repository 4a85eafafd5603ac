#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_CUTLINESELECTION_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_CUTLINESELECTION_H

#include <set>
#include <string>
#include <vector>

#include "post_processor/chart_data/TCut3DInfoStruct.h"

class Dim3DOutp;

/*! The choice of grid lines of a profile for cuts: the lines are the
    values of the first coordinate (direction 1) or of the second
    (direction 2), numbered from 0. Lines are chosen one by one, by ranges
    of the list, all at once, or by a rule over a range of lines (begin to
    end): every step-th line, or lines at least a distance apart in their
    shown values. Widget-free; the cut-line dialog shows it. */
class CutLineSelection {
public:
    enum Kind { ByNumbers = 0, ByDistances = 1 };

    /*! Takes the lines of \a profile in \a direction (the shown value texts,
        the range description and its unit) and starts over: nothing chosen,
        step 1, the whole range, distance 0. */
    void SetProfile(const Dim3DOutp & profile, int direction);

    int direction() const { return m_direction; }
    int LineCount() const { return int(m_values.size()); }
    /*! The shown value of line \a i (trimmed number text). */
    const std::string & ValueText(int i) const { return m_values[std::size_t(i)]; }
    /*! The profile's title of the coordinate ("XTitle" or "YTitle"). */
    const std::string & RangeDescription() const { return m_rangeDescription; }
    /*! The unit part of the range description ("" when it has none). */
    const std::string & UnitText() const { return m_unitText; }

    const std::set<int> & Chosen() const { return m_chosen; }
    bool IsChosen(int line) const { return m_chosen.count(line) != 0; }
    /*! Chooses \a line, or drops it when it was chosen. */
    void Toggle(int line);
    /*! Chooses / drops the lines \a first to \a last (lines outside the
        list are left out). */
    void ChooseLines(int first, int last);
    void DropLines(int first, int last);
    void ChooseAll();
    void DropAll() { m_chosen.clear(); }
    /*! Chooses the lines of the rule over the range (Kind). */
    void Add();
    /*! Drops all, then Add(). */
    void Exchange();

    // --- rule and range ---
    Kind kind = ByNumbers;
    int begin() const { return m_begin; }
    int end() const { return m_end; }
    int step() const { return m_step; }
    double distance() const { return m_distance; }
    void SetBegin(int begin) { m_begin = begin; }
    void SetEnd(int end) { m_end = end; }
    /*! Steps below 1 count as 1. */
    void SetStep(int step) { m_step = step < 1 ? 1 : step; }
    /*! Takes \a text as the distance; false, keeping the previous one, for
        a text that is no number or a negative number. */
    bool SetDistanceText(const std::string & text);
    /*! The largest step the range allows: end - begin - 1, at least 2. */
    int StepMaximum() const;

    /*! The request of cuts at the chosen lines of profile \a profileId. */
    TCut3DInfoStruct Request(int profileId) const;

private:
    /*! The shown value of line \a i as a number (0 for a text that is none). */
    double ShownValue(int i) const;

    int                         m_direction = 1;
    std::vector<std::string>    m_values;
    std::string                 m_rangeDescription;
    std::string                 m_unitText;
    std::set<int>               m_chosen;
    int                         m_begin = -1;
    int                         m_end = -1;
    int                         m_step = -1;
    double                      m_distance = 0.0;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_CUTLINESELECTION_H
