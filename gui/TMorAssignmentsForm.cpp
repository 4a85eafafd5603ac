/*
 * Lists the current project's assignments in a table of type, name and range. setFilter() stores
 * the filter text and calls updateView(), which builds the rows anew, asking shown() about each
 * assignment. With no project the table is filled with no rows.
 */
#include "gui/TMorAssignmentsForm.h"

#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/MorGlobals.h"
#include "gui/MorLayoutManager.h"
#include "model/KeywordList.h"
#include "model/MorProject.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorAssignmentsForm * MorAssignmentsForm = nullptr;

namespace {

/*! Whether the filter shows assignments of \a type. */
bool shown(const std::string & filter, int type) {
    // The texts are compared exactly, so whoever calls setFilter() must use these spellings, case
    // included.
    if (filter == "All assignments")
        return true;
    if (filter == "Material")
        return type == MorSelection::MATERIAL;
    if (filter == "Boundary condition")
        return type == MorSelection::BOUNDARYCOND;
    if (filter == "Initial condition")
        return type == MorSelection::INITIALCOND;
    if (filter == "Field condition")
        return type == MorSelection::FIELDCOND;
    if (filter == "Contact condition")
        return type == MorSelection::CONTACTCOND;
    // Other texts match no type; "No assignments" needs no case of its own and gives an empty list
    // by ending here.
    return false;
}

} // namespace

TMorAssignmentsForm::TMorAssignmentsForm(QWidget * parent) :
    MorViewForm(parent, MorLayoutManager::ASSIGNMENTS_FORM, "Assignments", MorLayoutManager::designSize(486), 0),
    m_grid(makeTable(this, "StringGridAssignments", { "Type", "Name", "Range" }))
{
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
}

void TMorAssignmentsForm::setFilter(const std::string & filter) {
    m_filter = filter;
    updateView();
}

void TMorAssignmentsForm::updateView() {
    std::vector<QStringList> rows;
    if (currentProject != nullptr) {
        for (const MorSelection & s : currentProject->assignments) {
            if (!shown(m_filter, s.type))
                continue;
            std::string kind;
            // A type whose keyword lookup throws is listed as "?", so one odd assignment does not
            // stop the rest from being shown.
            try {
                kind = KeywordList::Keyword("MorSelection::assignment_t", s.type);
            }
            catch (...) {
                kind = "?";
            }
            rows.push_back({ PLATFORM::qtText(kind), PLATFORM::qtText(s.name), PLATFORM::qtText(s.rangeText()) });
        }
    }
    fillTable(m_grid, rows);
}

} // namespace MORVENA
