#ifndef GUI_NEWOUTPUTFILERULES_H
#define GUI_NEWOUTPUTFILERULES_H

#include <string>
#include <vector>

namespace MORVENA {

class MorOutputFile;
class MorOutputGrid;

/*! The rules of the create-and-assign output dialog. */
class NewOutputFileRules {
public:
    /*! The position in \a grids of the grid proposed when none was chosen
        before: among the grids of exactly one interval the one with the
        largest step (the first of equal ones); -1 when none qualifies. */
    static int defaultGrid(const std::vector<MorOutputGrid> & grids);

    /*! The file name with the extension ".out": a non-empty name whose
        extension is not exactly "out" loses its extension and gets ".out". */
    static std::string withOutExtension(const std::string & name);

    /*! The refusal of an output file name that names a folder (a result
        file is written inside the project's results folder only, and the
        project reader refuses such a name); "" for a plain file name. */
    static std::string folderRefusal(const std::string & name);

    /*! What is wrong with confirming \a name with the grid entry
        \a gridEntry (0: the placeholder, -1: none); "" when nothing is.
        \a focusGrid tells whether the grid list should take the focus. */
    static std::string refusal(const std::string & name, const std::vector<MorOutputFile> & files, int gridEntry,
                               int gridCount, bool & focusGrid);
};

} // namespace MORVENA

#endif // GUI_NEWOUTPUTFILERULES_H
