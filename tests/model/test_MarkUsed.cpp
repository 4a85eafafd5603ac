// Marking of the materials, conditions and output files that assignments use.

#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Exception.h"

#include "model/MarkUsed.h"
#include "model/MaterialDescription.h"
#include "model/MorAssignments.h"
#include "model/MorBoundaryCond.h"
#include "model/MorClimateCond.h"
#include "model/MorFieldCond.h"
#include "model/MorOutputFile.h"
#include "model/MorWallData.h"
#include "tests/support/ExceptionChecks.h"

using namespace MORVENA;

namespace {

// Checks how mark_used, mark_used_wd and mark_used_cc set the used flag of definitions that other
// entries refer to by name, and which errors they raise for names without a match. Small helpers
// build the assignments and the definition lists and turn the used flags into one vector, so that
// a single comparison covers a whole list. Several tests call the marking repeatedly on the same
// lists, so marks and references from earlier steps still count in later ones.
MorSelection record(MorSelection::assignment_t type, const std::string & name) {
    MorSelection s(type);
    s.name = name;
    return s;
}

// Names go through setName, which throws for a ';', a line break or outer blanks. An odd name such
// as "VOID " can therefore stand in an assignment but not in this list.
std::vector<MaterialDescription> materials(const std::vector<std::string> & names) {
    std::vector<MaterialDescription> list(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        list[i].setName(names[i]);
    return list;
}

// Keeps the list order, so position i of the result belongs to entry i.
std::vector<bool> flags(const std::vector<MaterialDescription> & list) {
    std::vector<bool> r;
    for (const MaterialDescription & m : list)
        r.push_back(m.used());
    return r;
}

/*! The text of the std::runtime_error that marking \a list throws; fails
    the test when it throws something else or nothing. */
template <typename List>
std::string markingError(const MorAssignments & assignments, List & list, int type) {
    try {
        mark_used(assignments, list, type);
    }
    catch (ZBL::Exception & ex) {
        // ADD_FAILURE records the failure and goes on, whereas FAIL would return without a value
        // and not compile in a function returning a string. This handler stands first so that a
        // ZBL::Exception is never accepted as a plain std::runtime_error, whatever its base class.
        ADD_FAILURE() << "ZBL::Exception instead of std::runtime_error: " << ex.what();
        return std::string();
    }
    catch (std::runtime_error & ex) {
        return ex.what();
    }
    ADD_FAILURE() << "nothing thrown";
    return std::string();
}

} // namespace


TEST(MarkUsed, materialsNamedByMaterialAssignments) {
    MorAssignments a;
    a.push_back(record(MorSelection::MATERIAL, "Brick"));
    a.push_back(record(MorSelection::MATERIAL, "VOID"));
    a.push_back(record(MorSelection::BOUNDARYCOND, "Plaster"));
    a.push_back(record(MorSelection::MATERIAL, "Brick"));      // marked again: no error
    std::vector<MaterialDescription> list = materials({"Brick", "Plaster", "VOID", "Dup", "Dup"});
    list[3].setUsed(true);                                      // a mark set before stays set
    mark_used(a, list, MorSelection::MATERIAL);
    // Plaster stays unmarked because only a BOUNDARYCOND record names it, and VOID although a
    // MATERIAL record does. The two Dup entries cause no ambiguity error since no record names
    // them.
    EXPECT_EQ((std::vector<bool>{true, false, false, true, false}), flags(list));

    // no MATERIAL record: nothing changes, whatever the entries hold
    MorAssignments none;
    none.push_back(record(MorSelection::FIELDOUTPUT, "x"));
    std::vector<MaterialDescription> clean = materials({"A", "A"});
    mark_used(none, clean, MorSelection::MATERIAL);
    EXPECT_EQ((std::vector<bool>{false, false}), flags(clean));
}

TEST(MarkUsed, unknownMaterial) {
    // case matters, nothing is trimmed: "brick" and "VOID " are ordinary names
    MorAssignments a;
    a.push_back(record(MorSelection::MATERIAL, "Brick"));
    a.push_back(record(MorSelection::MATERIAL, "Plaster"));
    a.push_back(record(MorSelection::MATERIAL, "brick"));
    a.push_back(record(MorSelection::MATERIAL, "VOID "));
    std::vector<MaterialDescription> list = materials({"Brick", "Plaster", "Clay"});
    EXPECT_EQ("[mark_used]  Invalid assignment 'brick' with type 'MATERIAL'. Check the ID names of your assignments!",
              markingError(a, list, MorSelection::MATERIAL));
    // Marks are not rolled back on failure: Brick and Plaster were handled before the third
    // record, "brick", threw.
    EXPECT_EQ((std::vector<bool>{true, true, false}), flags(list));

    // Removes "brick", so the next call gets past the two records already marked and stops at
    // "VOID ".
    a.erase(a.begin() + 2);
    EXPECT_EQ("[mark_used]  Invalid assignment 'VOID ' with type 'MATERIAL'. Check the ID names of your assignments!",
              markingError(a, list, MorSelection::MATERIAL));
}

TEST(MarkUsed, ambiguousMaterial) {
    MorAssignments a;
    a.push_back(record(MorSelection::MATERIAL, "Brick"));
    std::vector<MaterialDescription> list = materials({"Brick", "Plaster", "Brick"});
    EXPECT_EQ("[mark_used]  Ambiguous assignment 'Brick' with type 'MATERIAL'. Check whether there are multiple "
              "definitions (materials, conditions, etc.) of the same identification name!",
              markingError(a, list, MorSelection::MATERIAL));
    // The first Brick is already marked when the second one is found, so it keeps its mark despite
    // the exception.
    EXPECT_EQ((std::vector<bool>{true, false, false}), flags(list));
}

// A std::list has no index access, so this also holds mark_used to plain iteration over its
// container.
TEST(MarkUsed, conditionsInALinkedList) {
    MorAssignments a;
    a.push_back(record(MorSelection::MATERIAL, "VOID"));       // passed over by every kind
    a.push_back(record(MorSelection::INTERFACE, "Inside"));
    a.push_back(MorSelection());                               // a record without type
    a.push_back(record(MorSelection::BOUNDARYCOND, "Outside"));
    std::list<MorBoundaryCond> conds(3);
    auto it = conds.begin();
    (it++)->name = "Inside";
    (it++)->name = "Outside";
    // No increment here: the iterator must stay on the last of the three elements.
    it->name = "VOID";
    mark_used(a, conds, MorSelection::BOUNDARYCOND);
    it = conds.begin();
    // Inside is named only by an INTERFACE record, which a call for BOUNDARYCOND passes over.
    EXPECT_FALSE((it++)->used);
    EXPECT_TRUE((it++)->used);
    EXPECT_FALSE(it->used);

    a.push_back(record(MorSelection::BOUNDARYCOND, "Missing"));
    EXPECT_EQ("[mark_used]  Invalid assignment 'Missing' with type 'BOUNDARYCOND'. Check the ID names of your "
              "assignments!", markingError(a, conds, MorSelection::BOUNDARYCOND));
}

// Both kinds share one file list, so the second call meets temperature.d6o already marked and must
// accept it.
TEST(MarkUsed, outputFilesOfBothKinds) {
    MorAssignments a;
    a.push_back(record(MorSelection::FIELDOUTPUT, "temperature.d6o"));
    a.push_back(record(MorSelection::FLUXOUTPUT, "temperature.d6o"));
    std::vector<MorOutputFile> files(2);
    files[0].name = "temperature.d6o";
    files[1].name = "moisture.d6o";
    mark_used(a, files, MorSelection::FIELDOUTPUT);
    mark_used(a, files, MorSelection::FLUXOUTPUT);
    EXPECT_TRUE(files[0].used);
    EXPECT_FALSE(files[1].used);

    a.push_back(record(MorSelection::FLUXOUTPUT, "flux.d6o"));
    EXPECT_EQ("[mark_used]  Invalid assignment 'flux.d6o' with type 'FLUXOUTPUT'. Check the ID names of your "
              "assignments!", markingError(a, files, MorSelection::FLUXOUTPUT));
}


namespace {

// Assigns the public name field directly, so the text checks of MaterialDescription::setName do
// not apply here.
template <typename Definition>
std::vector<Definition> named(const std::vector<std::string> & names) {
    std::vector<Definition> list(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        list[i].name = names[i];
    return list;
}

template <typename Definition>
std::vector<bool> marks(const std::vector<Definition> & list) {
    std::vector<bool> r;
    for (const Definition & d : list)
        r.push_back(d.used);
    return r;
}

} // namespace

// Unlike mark_used, a duplicate name is no error here: both conditions refer to "W", and only the
// first of the two entries called "W" is marked.
TEST(MarkUsedWallData, firstWallDataOfTheNameIsMarked) {
    std::vector<MorBoundaryCond> bcs = named<MorBoundaryCond>({"none", "B1", "B2"});
    bcs[1].idNames[MorBoundaryCond::ID_WALLDATA] = "W";
    bcs[2].idNames[MorBoundaryCond::ID_WALLDATA] = "W";
    std::vector<MorWallData> wd = named<MorWallData>({"X", "W", "W"});
    mark_used_wd(bcs, wd);
    EXPECT_EQ(marks(wd), (std::vector<bool>{false, true, false}));

    // B1 still refers to "W" and passes again, so the error must name B2.
    bcs[2].idNames[MorBoundaryCond::ID_WALLDATA] = "w";     // case matters
    test_support::expectError([&]() { mark_used_wd(bcs, wd); },
                              "Wall data with id name 'w' referred from boundary condition 'B2' does not exist!",
                              "[mark_used_wd]");
}

TEST(MarkUsedClimate, boundaryAndFieldConditionReferences) {
    std::vector<MorBoundaryCond> bcs = named<MorBoundaryCond>({"B"});
    bcs[0].climateCondNames[MorClimateCond::TEMPER] = "Out";
    bcs[0].climateCondNames[MorClimateCond::PERCENTAGE] = "Share";
    std::vector<MorFieldCond> fcs = named<MorFieldCond>({"F"});
    // A field condition holds its climate references in its wtaModel, not directly as a boundary
    // condition does.
    fcs[0].wtaModel.climateCondNames[WTAConvectionModel::CMC_INDOOR_RELHUM] = "RH";
    std::vector<MorClimateCond> ccs = named<MorClimateCond>({"Share", "Unused", "Out", "RH", "Out"});

    mark_used_cc(bcs, ccs);
    // Out occurs at positions 2 and 4, and only the first is marked. RH waits for the field
    // condition call, which adds its mark to those already set.
    EXPECT_EQ(marks(ccs), (std::vector<bool>{true, false, true, false, false}));
    mark_used_cc(fcs, ccs);
    EXPECT_EQ(marks(ccs), (std::vector<bool>{true, false, true, true, false}));

    bcs[0].climateCondNames[MorClimateCond::RELHUM] = "Missing";
    test_support::expectError([&]() { mark_used_cc(bcs, ccs); },
                              "Climate condition with id name 'Missing' referred from boundary condition 'B' "
                              "does not exist!", "[mark_used_cc]");
    fcs[0].wtaModel.climateCondNames[WTAConvectionModel::CMC_OUTDOOR_TEMPER] = "Gone";
    test_support::expectError([&]() { mark_used_cc(fcs, ccs); },
                              "Climate condition with id name 'Gone' referred from field condition 'F' "
                              "does not exist!", "[mark_used_cc]");
}
