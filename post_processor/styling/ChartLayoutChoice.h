#ifndef POST_PROCESSOR_STYLING_CHARTLAYOUTCHOICE_H
#define POST_PROCESSOR_STYLING_CHARTLAYOUTCHOICE_H

#include <string>
#include <vector>

#include "post_processor/chart_model/ChartLayout.h"

class ChartLayoutManager;
namespace PLATFORM { class ChartModel; }

/*! The choice of the chart layouts dialog, without widgets. Applying: a
    stored layout of the chart window, picked by name, goes onto the chart.
    Retrieving: the chart's layout is stored under a name picked or typed
    (replacing a layout of that name, else appended). */
class ChartLayoutChoice {
public:
    /*! Why the dialog cannot close with OK. */
    enum Outcome { Done, EmptyName, UnknownName };

    ChartLayoutChoice(ChartLayoutManager & manager, PLATFORM::ChartModel & chart, bool apply);

    bool applying() const { return m_apply; }
    /*! The layout names of the manager, in order. */
    std::vector<std::string> names() const;
    /*! The name to preselect: that of a stored layout equal to the chart's,
        else the first name ("" when there is none). */
    std::string preselected() const;
    /*! OK needs a name. */
    static bool canConfirm(const std::string & name) { return !name.empty(); }
    /*! The layout the summary shows for \a name: applying, the stored one
        (false when there is none); retrieving, the chart's. */
    bool summary(const std::string & name, ChartLayout & layout) const;
    /*! OK with \a name: applies or stores; the dialog stays open for
        anything but Done. */
    Outcome confirm(const std::string & name);
    /*! True once a layout was applied to the chart. */
    bool chartChanged() const { return m_chartChanged; }

    /*! The texts of the mode. */
    std::string okCaption() const;
    std::string explanation() const;
    /*! The message of an outcome other than Done. */
    static std::string message(Outcome outcome, const std::string & name);

private:
    ChartLayoutManager &    m_manager;
    PLATFORM::ChartModel &  m_chart;
    bool                    m_apply;
    bool                    m_chartChanged = false;
};

#endif // POST_PROCESSOR_STYLING_CHARTLAYOUTCHOICE_H
