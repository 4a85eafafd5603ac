// Removal of the definitions that nothing in a project uses; part of the
// version-6 export, kept apart from the project file code.

#include "model/MorProject.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "base/Message.h"
#include "model/MarkUsed.h"

namespace MORVENA {

namespace {

const char * const FUNC_ID = "[MorProject::removeUnused]";

bool isMarked(const MaterialDescription & m) { return m.used(); }
void clearMark(MaterialDescription & m) { m.setUsed(false); }

template <typename Definition>
bool isMarked(const Definition & d) { return d.used; }
template <typename Definition>
void clearMark(Definition & d) { d.used = false; }

template <typename List>
void clearMarks(List & list) {
    for (auto & d : list)
        clearMark(d);
}

/*! Erases the unmarked entries; the marked ones keep their order. */
template <typename List>
void removeUnmarked(List & list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto & d) { return !isMarked(d); }), list.end());
}

/*! Runs \a step; any standard exception (ZBL::Exception included) is
    reported as an error and replaced by ZBL::Exception \a failureText. */
template <typename Step>
void guarded(const char * failureText, Step step) {
    try {
        step();
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        throw ZBL::Exception(failureText, FUNC_ID);
    }
}

/*! The entries of \a list, in list order, whose name \a keep accepts. */
template <typename T, typename Predicate>
std::vector<T> kept(const std::vector<T> & list, Predicate keep) {
    std::vector<T> result;
    for (const T & entry : list)
        if (keep(entry.name))
            result.push_back(entry);
    return result;
}

} // namespace


void MorProject::removeUnused() {
    guarded("Error in material assignment!", [this]() {
        clearMarks(materials);
        mark_used(assignments, materials, MorSelection::MATERIAL);
    });
    removeUnmarked(materials);

    guarded("Error in condition assignments!", [this]() {
        MorConditions & c = conditions;
        clearMarks(c.boundaryConditions);
        clearMarks(c.initialConditions);
        clearMarks(c.contactConditions);
        clearMarks(c.fieldConditions);
        mark_used(assignments, c.boundaryConditions, MorSelection::BOUNDARYCOND);
        mark_used(assignments, c.initialConditions, MorSelection::INITIALCOND);
        mark_used(assignments, c.contactConditions, MorSelection::CONTACTCOND);
        mark_used(assignments, c.fieldConditions, MorSelection::FIELDCOND);
        removeUnmarked(c.boundaryConditions);
        removeUnmarked(c.initialConditions);
        removeUnmarked(c.contactConditions);
        removeUnmarked(c.fieldConditions);

        // wall data and climate conditions count only for the conditions kept
        clearMarks(c.walls);
        mark_used_wd(c.boundaryConditions, c.walls);
        removeUnmarked(c.walls);
        clearMarks(c.climateConditions);
        mark_used_cc(c.boundaryConditions, c.climateConditions);
        mark_used_cc(c.fieldConditions, c.climateConditions);
        removeUnmarked(c.climateConditions);
    });

    guarded("Error in output file assignments!", [this]() {
        MorOutputs & o = outputs;
        clearMarks(o.files);
        mark_used(assignments, o.files, MorSelection::FIELDOUTPUT);
        mark_used(assignments, o.files, MorSelection::FLUXOUTPUT);
        removeUnmarked(o.files);

        const std::vector<MorOutputFile> & files = o.files;
        o.formats = kept(o.formats, [&files](const std::string & name) {
            return std::any_of(files.begin(), files.end(),
                               [&name](const MorOutputFile & f) { return f.formatName == name; });
        });
        o.grids = kept(o.grids, [&files](const std::string & name) {
            if (name == "UPDATE_GRID" && !files.empty())
                return true;
            return std::any_of(files.begin(), files.end(),
                               [&name](const MorOutputFile & f) { return f.gridName == name; });
        });
    });
}

} // namespace MORVENA
