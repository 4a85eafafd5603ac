#ifndef GUI_OUTPUTLISTEDITOR_H
#define GUI_OUTPUTLISTEDITOR_H

#include <string>
#include <vector>

#include "gui/outputs/OutputsViewModel.h"

namespace MORVENA {

class MorOutputFile;
class OutputDialogs;
class OutputsViewHooks;
class UndoListManager;
class UndoListViewHooks;

/*! The commands of the outputs view without widgets: New, Copy, Remove and
    Edit on the lists of output files, formats and grids, Assign (files to
    the construction view's selection, or a file created for a format),
    Visualize, the wizard, the global time unit and the click that
    highlights an output's elements. Changes of the file list push one undo
    step each; format and grid changes push none. Every change marks the
    project modified (which refreshes the view) before rows are selected.
    Grid rows count from 1 (row r shows list index r - 1). */
class OutputListEditor {
public:
    typedef OutputsViewModel::Page Page;

    /*! \a listHooks are handed to the undo steps and must outlive them;
        \a undo may be null (no undo steps). */
    OutputListEditor(OutputsViewHooks & hooks, UndoListViewHooks & listHooks, OutputDialogs & dialogs,
                     UndoListManager * undo);

    /*! New definition of the page through its dialog, appended on OK; true
        on OK. */
    bool newEntry(Page page);
    /*! Copy of the output file of grid row \a row under a free name; true
        when a copy was made. */
    bool copyFile(int row);
    /*! Removes rows \a top .. \a bottom. Files go with their output
        assignments (one undo step); formats and grids in use by an output
        file are refused with a message and nothing is removed. True when
        something was removed. */
    bool remove(Page page, int top, int bottom);
    /*! Edit of the single selected row in its dialog; true when the project
        changed. */
    bool edit(Page page, int top, int bottom);
    /*! Files: hands the files of rows \a top .. \a bottom to the construction
        view when their formats exist and are of one type; formats: creates
        and assigns a file of the single selected format. Throws
        std::runtime_error "[TMorOutputsForm::assignOutputExecute]  Grid
        index error!" for a selection outside the list. */
    void assign(Page page, int top, int bottom);
    /*! Opens the chart window on the result files of rows \a top .. \a bottom
        that exist in the results folder, after naming the missing ones.
        Throws "[TMorOutputsForm::ActionVisualizeExecute]  Grid index error!"
        for a selection outside the list. */
    void visualize(int top, int bottom);
    /*! The wizard, or "Construction needs to be defined first!". */
    void wizard();
    /*! The global time unit; on OK the chosen unit's name, else empty. */
    std::string setTimeUnit();
    /*! A click on a row showing \a name: highlights the output's elements. */
    void click(Page page, const std::string & name);

    /*! The name of a copy of \a fileName among \a files: the name without
        extension (and without a trailing " [n]") made unique among the
        files' names without extension, with ".out". */
    static std::string copyName(const std::string & fileName, const std::vector<MorOutputFile> & files);

private:
    /*! The list index of a single-row selection, or -1 (after the page's
        message for several rows). */
    int singleIndex(Page page, int top, int bottom);
    /*! Ends a change of the formats or grids: project modified, the row
        selected. */
    void changed(int row);

    OutputsViewHooks &  m_hooks;
    UndoListViewHooks & m_listHooks;
    OutputDialogs &     m_dialogs;
    UndoListManager *   m_undo;
};

} // namespace MORVENA

#endif // GUI_OUTPUTLISTEDITOR_H
