#ifndef GUI_OUTPUTWIZARDMODEL_H
#define GUI_OUTPUTWIZARDMODEL_H

#include <bitset>
#include <map>
#include <string>
#include <vector>

#include "model/MorInit.h"

namespace MORVENA {

class MorProject;

/*! One standard output of the output wizard. */
struct OutputNameDesc {
    std::string name;               ///< the output format's name
    std::string description;        ///< the text of the check lists
    bool        isField = true;     ///< field (true) or flux quantity
    int         fieldType = 48;     ///< field quantity; 48 for a flux
    int         fluxType = 16;      ///< flux quantity; 16 for a field
    int         spaceType = 3;      ///< space type; 3 in a default entry
};

/*! The output wizard without widgets: the 15 standard outputs, the four
    check lists a project offers and the creation of formats, grids, files
    and assignments. Creating twice with the same ticks gives the same
    project. */
class OutputWizardModel {
public:
    /*! The check lists: Fields, Integrals/Averages, left/top, right/bottom. */
    enum List { FIELDS, INTEGRALS, LEFT, RIGHT, NUM_LISTS };

    /*! One item of a check list. */
    struct Item {
        int         key;
        std::string text;
        bool        ticked;
    };

    /*! The standard outputs by key 0..14. */
    static std::map<int, OutputNameDesc> standardOutputs();

    /*! The items of \a list for a project with \a balanceEquations, ticked
        as they are when the wizard is shown. */
    static std::vector<Item> items(List list, const std::bitset<MorInit::NUM_BE> & balanceEquations);

    /*! Why the lists offer what they offer, for a project with
        \a balanceEquations: a note for a project without the moisture
        balance (only temperature outputs) or without the energy balance
        (the temperatures keep their initial values), naming the dialog that
        switches them on; empty when both are on. */
    static std::string balanceNote(const std::bitset<MorInit::NUM_BE> & balanceEquations);

    /*! The file name of \a key for \a side (0 whole construction, 1
        left/top, 2 right/bottom); "" where the table has none. */
    static std::string fileName(int key, int side);
    /*! The output grid of \a key. */
    static std::string gridName(int key);

    /*! Creates or replaces the format of \a key in \a project. */
    static void createFormat(MorProject & project, int key);
    /*! Creates or replaces both standard grids. */
    static void createGrids(MorProject & project);
    /*! Creates or replaces the output file of \a key for \a side and adds its
        assignment unless an equal one exists. True. */
    static bool createFileAndAssignment(MorProject & project, int key, int side);

    /*! The wizard's OK: the formats of all ticked keys in ascending order,
        the grids, the files and assignments list by list, then the project
        marked modified. \a ticked holds the ticked keys of each list, from
        top to bottom. */
    static void create(MorProject & project, const std::vector<int> (&ticked)[NUM_LISTS]);
};

} // namespace MORVENA

#endif // GUI_OUTPUTWIZARDMODEL_H
