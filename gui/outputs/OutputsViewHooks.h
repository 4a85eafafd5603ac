#ifndef GUI_OUTPUTSVIEWHOOKS_H
#define GUI_OUTPUTSVIEWHOOKS_H

#include <string>
#include <vector>

#include "base/Path.h"
#include "gui/commands/UndoListViewHooks.h"
#include "platform/TColor.h"

namespace MORVENA {

class MorOutputFile;
class MorOutputFormat;

/*! What the outputs view's commands need of the main window and the other
    views: the list hooks (open project, the view, the rows of the file
    page) and the construction view, the assignments view, the chart window
    and the settings' path placeholders. The view implements it; tests fake
    it. */
class OutputsViewHooks : public UndoListViewHooks {
public:
    /*! Selects \a count rows from \a firstRow of the active page's grid
        and scrolls them into view. */
    virtual void selectActiveRows(int firstRow, int count) = 0;
    /*! Sets the assignments view's filter to an assignment kind (9: all). */
    virtual void setAssignmentFilter(int kind) = 0;
    /*! Removes the construction view's highlighting. */
    virtual void clearMarking() = 0;
    /*! Highlights the elements carrying an assignment of \a kind named
        \a name in \a colour. */
    virtual void highlightAssignment(int kind, const std::string & name, PLATFORM::TColor colour,
                                     bool clearFirst) = 0;
    /*! The construction view's assignment of output files to its selection
        (one undo step of its own). */
    virtual void assignOutputs(const std::vector<MorOutputFile> & files) = 0;
    /*! The construction view's dialog that creates an output file of
        \a format and assigns it. */
    virtual void createAndAssignOutput(const MorOutputFormat & format) = 0;
    /*! Shows the outputs view and brings it to the front. */
    virtual void showOutputsView() = 0;
    /*! The main window's chart window on \a files. */
    virtual void openChartWindow(const std::vector<ZBL::Path> & files) = 0;
    /*! The settings' path placeholders. */
    virtual ZBL::Path::PlaceholderMap placeholderMap() = 0;
};

} // namespace MORVENA

#endif // GUI_OUTPUTSVIEWHOOKS_H
