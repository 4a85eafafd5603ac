#ifndef GUI_CONSTRUCTIONMENU_H
#define GUI_CONSTRUCTIONMENU_H

#include <string>
#include <vector>

namespace MORVENA {

class MorProject;

/*! The entries of the construction view's context menu that mirror the
    project's lists, in list order. */
class ConstructionMenu {
public:
    /*! The menu for \a project (null: no project). Without construction
        only the disabled entries remain. Throws ZBL::Exception when the
        keyword of a condition's kind cannot be determined (reported first
        as an error of "TMorConstructionForm::discGridContextPopup"). */
    static ConstructionMenu of(const MorProject * project);

    bool                        construction = false;   ///< "Assign", "Material", "Discretization", "Insert" enabled
    std::vector<std::string>    materials;              ///< "VOID", then the project's materials
    std::vector<std::string>    boundary;               ///< "<KEYWORD>: '<name>'"
    std::vector<std::string>    initial;                ///< "<KEYWORD>: '<name>'"
    std::vector<std::string>    field;                  ///< "<KEYWORD>: '<name>'"
    std::vector<std::string>    contact;                ///< names
    std::vector<std::string>    fieldOutputs;           ///< files with a format that is not of type FLUX
    std::vector<std::string>    fluxOutputs;            ///< files with a FLUX format
};

} // namespace MORVENA

#endif // GUI_CONSTRUCTIONMENU_H
