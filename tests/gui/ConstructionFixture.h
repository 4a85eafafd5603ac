#ifndef TESTS_GUI_CONSTRUCTIONFIXTURE_H
#define TESTS_GUI_CONSTRUCTIONFIXTURE_H

// Small constructions for the tests of the construction view: a project
// made in memory with materials, steps and material assignments, published
// as the open project while the fixture lives, and undo hooks over it.

#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Unit.h"
#include "base/UnitVector.h"
#include "gui/commands/UndoListViewHooks.h"
#include "gui/commands/UndoViewHooks.h"
#include "model/AssignmentRanges.h"
#include "model/MorOutputGrid.h"
#include "model/MorProject.h"

namespace test_support {

/*! An output grid of one interval of a day per step size (h). */
inline MORVENA::MorOutputGrid outputGrid(const char * name, const std::vector<double> & steps) {
    MORVENA::MorOutputGrid g;
    g.name = name;
    for (double s : steps) {
        g.durations.push_back(ZBL::Parameter("INTERVAL", 1, "d"));
        g.stepSizes.push_back(ZBL::Parameter("STEP", s, "h"));
    }
    return g;
}

/*! A record of \a type named \a name over columns c1..c2, rows r1..r2 at
    \a location. */
inline MORVENA::MorSelection assignment(MORVENA::MorSelection::assignment_t type, const std::string & name, int c1,
                                        int r1, int c2, int r2,
                                        MORVENA::MorSelection::location_t location = MORVENA::MorSelection::ELEMENT) {
    MORVENA::MorSelection s(type);
    s.location.set(location);
    s.range = ZBL::rectangle<int>(c1, r1, c2, r2);
    s.name = name;
    return s;
}

/*! A project with \a columns x \a rows elements of the given widths and
    heights (m), the materials "A" (red), "B" (green) and "C" (blue), open
    while the object lives. */
class SmallConstruction : public MORVENA::UndoViewHooks, public MORVENA::UndoListViewHooks {
public:
    SmallConstruction(const std::vector<double> & widths, const std::vector<double> & heights) {
        project.disc.geometry = MORVENA::MorDisc::PLANE2D;
        project.disc.xSteps = ZBL::UnitVector(widths.begin(), widths.end(), ZBL::Unit("m"));
        project.disc.ySteps = ZBL::UnitVector(heights.begin(), heights.end(), ZBL::Unit("m"));
        const struct { const char * name; int r, g, b; } materials[] = {
            { "A", 200, 0, 0 }, { "B", 0, 200, 0 }, { "C", 0, 0, 200 }
        };
        for (const auto & m : materials) {
            MORVENA::MaterialDescription d;
            d.setName(m.name);
            d.setColor(ZBL::Color(m.r, m.g, m.b, 255));
            project.materials.push_back(d);
        }
        m_previous = MORVENA::currentProject;
        MORVENA::currentProject = &project;
    }
    ~SmallConstruction() override { MORVENA::currentProject = m_previous; }

    /*! Appends a material assignment of \a name over columns c1..c2, rows
        r1..r2. */
    void material(const std::string & name, int c1, int r1, int c2, int r2) {
        MORVENA::MorSelection s(MORVENA::MorSelection::MATERIAL);
        s.location.set(MORVENA::MorSelection::ELEMENT);
        s.range = ZBL::rectangle<int>(c1, r1, c2, r2);
        s.name = name;
        project.assignments.push_back(s);
    }

    // UndoViewHooks and UndoListViewHooks
    MORVENA::MorProject * openProject() override { return &project; }
    void showAssignments() override { ++assignmentViews; }
    void selectAssignment(const MORVENA::MorSelection & a) override { selected.push_back(a); }
    void selectFirstAssignment(const std::vector<MORVENA::MorSelection> & a) override { selected.push_back(a.front()); }
    void showListView(MORVENA::UndoListKind) override { ++listViews; }
    void selectListRows(MORVENA::UndoListKind, int first, int count) override { rows.push_back({ first, count }); }

    MORVENA::MorProject                     project;
    int                                     assignmentViews = 0;
    int                                     listViews = 0;
    std::vector<MORVENA::MorSelection>      selected;
    std::vector<std::pair<int, int>>        rows;

private:
    MORVENA::MorProject * m_previous = nullptr;
};

} // namespace test_support

#endif // TESTS_GUI_CONSTRUCTIONFIXTURE_H
