/*
 * Turns the condition lists of a project into grid rows, cell colours, selections and command
 * states, without holding any state of its own. The page number ties everything together: it
 * selects the list in the switches and indexes the parallel tables of enum names, table sizes,
 * colours and kinds, so these have to stay in the order of the Page enum. Row 0 is the header,
 * hence the condition at index i stands in row i + 1. count() is the common guard: it yields 0 for
 * a null project, and the functions that take a pointer check it before they dereference the
 * project.
 */
#include "gui/conditions/ConditionGridModel.h"

#include <algorithm>
#include <map>

#include "gui/common/KeywordText.h"
#include "model/KeywordList.h"
#include "model/MorProject.h"
#include "model/MorSelection.h"
#include "platform/ColorTools.h"

namespace MORVENA {

const char * const ConditionGridModel::NO_CONDITIONS = "No conditions yet";

namespace {

// TColor values are laid out as 0xBBGGRR, with red in the lowest byte: 0x0000FF is red and
// 0xF0CAA6 is RGB (166, 202, 240).
const PLATFORM::TColor RED = 0x0000FF, SKY_BLUE = 0xF0CAA6, BLUE = 0xFF0000, YELLOW = 0x00FFFF, PURPLE = 0x800080,
                       GREEN = 0x008000, OLIVE = 0x008080, SILVER = 0xC0C0C0, BLACK = 0x000000, WHITE = 0xFFFFFF;

// Indexed by page; these names select the enum in the keyword lookups of typeText() and
// typeColour().
const char * const ENUM_NAMES[] = { "MorClimateCond::condition_t", "MorBoundaryCond::condition_t",
                                    "MorInitialCond::condition_t", "MorFieldCond::condition_t",
                                    "MorContactCond::condition_t" };
/*! The size of each page's colour table. */
const int TABLE_SIZES[] = { 31, 10, 10, 19, 5 };

/*! The colour of each type keyword of a page. */
const std::map<std::string, PLATFORM::TColor> & colours(ConditionGridModel::Page page) {
    typedef std::map<std::string, PLATFORM::TColor> Map;
    // Keyed by keyword instead of by enum value, so the order of the entries does not matter. The
    // same keyword may have another colour on another page: ENESOURCE is green for climate and red
    // for field conditions.
    static const Map TABLES[] = {
        { { "TEMPER", RED }, { "HEATFLUXDENS", RED }, { "VOCDENSG", RED }, { "RELHUM", SKY_BLUE },
          { "VAPPRESS", SKY_BLUE }, { "NORRAIN", BLUE }, { "HORRAIN", BLUE }, { "WINDDIR", BLUE },
          { "WINDVEL", BLUE }, { "PREHEAD", BLUE }, { "WATFLUXDENS", BLUE }, { "GASPRESS", BLUE },
          { "SHWRAD", YELLOW }, { "DIRRAD", YELLOW }, { "DIFRAD", YELLOW }, { "LOWRAD", PURPLE },
          { "SKYEMISS", PURPLE }, { "SKYTEMP", PURPLE }, { "CLOUDCOV", PURPLE }, { "GRNDEMISS", PURPLE },
          { "GRNDTEMP", PURPLE }, { "MASSFLUXDENS", GREEN }, { "ENESOURCE", GREEN }, { "VOCSOURCE", GREEN },
          { "HEATFLOW", OLIVE }, { "WATSOURCE", OLIVE }, { "AIRFLOWRATE", BLACK }, { "AIRCHANGERATE", BLACK },
          { "VOLFLUIDFLUX", BLACK }, { "FLUIDVELOCITY", BLACK }, { "PERCENTAGE", BLACK } },
        { { "HEATCOND", RED }, { "VAPDIFF", SKY_BLUE }, { "RAIN", BLUE }, { "WATCONTC", BLUE }, { "SHWRAD", YELLOW },
          { "LOWRAD", PURPLE }, { "AIRPRESS", GREEN }, { "VOCDIFF", OLIVE }, { "SOLCONTC", SILVER },
          { "ROOM", WHITE } },
        { { "TEMPER", RED }, { "MSTCONT", BLUE }, { "MSTMASS", BLUE }, { "CAPPRESS", BLUE }, { "RELHUM", SKY_BLUE },
          { "GASPRESS", GREEN }, { "VOCMASS", OLIVE }, { "SOLMASS", SILVER }, { "SOLCONT", SILVER },
          { "SALTMASS", SILVER } },
        { { "WATSOURCE", BLUE }, { "REMWATSOUR", BLUE }, { "REMWATSINK", BLUE }, { "WATERFLOW", BLUE },
          { "MEDIAFLOW", BLUE }, { "VOCSOURCE", OLIVE }, { "VOCADSORPTION", OLIVE }, { "VOCCHEMISORPTION", OLIVE },
          { "ENESOURCE", RED }, { "REMENESOUR", RED }, { "REMENESINK", RED }, { "LW_RADIATION", YELLOW },
          { "AMBIENTRADIATION", YELLOW }, { "PCMENESOUR", SKY_BLUE }, { "PCMENESINK", SKY_BLUE },
          { "CONVECTIVE_SOURCE", SKY_BLUE }, { "AIRCHANGE", GREEN }, { "GAS_CONVECTION", GREEN },
          { "AIRFLOW", GREEN } },
        { { "AIR_MAT_HEATCOND", RED }, { "AIR_MAT_VAPDIFF", SKY_BLUE }, { "FOIL", BLUE }, { "FOIL_ADAPTIVE", BLACK },
          { "ADDITIONAL_RESISTANCE", BLACK } }
    };
    return TABLES[page];
}

} // namespace

UndoListKind ConditionGridModel::listKind(Page page) {
    static const UndoListKind KINDS[] = { UndoListKind::CLIMATE_CONDITION, UndoListKind::BOUNDARY_CONDITION,
                                          UndoListKind::INITIAL_CONDITION, UndoListKind::FIELD_CONDITION,
                                          UndoListKind::CONTACT_CONDITION };
    return KINDS[page];
}

int ConditionGridModel::pageOf(UndoListKind kind) {
    // Searches listKind() backwards, so both directions share one table and cannot disagree.
    for (int p = 0; p < NUM_PAGES; ++p)
        if (listKind(static_cast<Page>(p)) == kind)
            return p;
    return -1;
}

int ConditionGridModel::assignmentKind(Page page) {
    // NUM_A stands for climate because climate conditions are not assigned themselves;
    // actionStates() disables the assign command for that page accordingly.
    static const int KINDS[] = { MorSelection::NUM_A, MorSelection::BOUNDARYCOND, MorSelection::INITIALCOND,
                                 MorSelection::FIELDCOND, MorSelection::CONTACTCOND };
    return KINDS[page];
}

std::size_t ConditionGridModel::count(const MorProject * project, Page page) {
    if (project == nullptr)
        return 0;
    const MorConditions & c = project->conditions;
    switch (page) {
        case CLIMATE: return c.climateConditions.size();
        case BOUNDARY: return c.boundaryConditions.size();
        case INITIAL: return c.initialConditions.size();
        case FIELD: return c.fieldConditions.size();
        default: return c.contactConditions.size();
    }
}

// The index is zero-based and at() throws std::out_of_range beyond the list. Contact conditions
// keep their type in the field condition, not in type.
int ConditionGridModel::typeValue(const MorProject & project, Page page, std::size_t i) {
    const MorConditions & c = project.conditions;
    switch (page) {
        case CLIMATE: return c.climateConditions.at(i).type;
        case BOUNDARY: return c.boundaryConditions.at(i).type;
        case INITIAL: return c.initialConditions.at(i).type;
        case FIELD: return c.fieldConditions.at(i).type;
        default: return c.contactConditions.at(i).condition;
    }
}

// Returns a reference into the project's list, which stays valid only as long as that list is not
// changed.
const std::string & ConditionGridModel::name(const MorProject & project, Page page, std::size_t i) {
    const MorConditions & c = project.conditions;
    switch (page) {
        case CLIMATE: return c.climateConditions.at(i).name;
        case BOUNDARY: return c.boundaryConditions.at(i).name;
        case INITIAL: return c.initialConditions.at(i).name;
        case FIELD: return c.fieldConditions.at(i).name;
        default: return c.contactConditions.at(i).name;
    }
}

// A type whose description lookup throws still gets a text, its number in brackets: 42 becomes
// "[42]". One unknown value therefore does not stop rows() from filling the grid.
std::string ConditionGridModel::typeText(Page page, int type) {
    try {
        return KeywordText::describe(ENUM_NAMES[page], type);
    }
    catch (...) {
        return "[" + std::to_string(type) + "]";
    }
}

PLATFORM::TColor ConditionGridModel::typeColour(Page page, int type) {
    // Rejects out-of-range values before the keyword lookup: on the contact page, with 5 types, 0
    // to 4 pass and 5 gives white.
    if (type < 0 || type >= TABLE_SIZES[page])
        return WHITE;
    try {
        const auto & table = colours(page);
        const auto it = table.find(KeywordList::Keyword(ENUM_NAMES[page], type));
        return it == table.end() ? WHITE : it->second;
    }
    catch (...) {
        return WHITE;
    }
}

std::vector<ConditionGridModel::Row> ConditionGridModel::rows(const MorProject * project, Page page) {
    std::vector<Row> result{ Row{ "No", "Type", "Name" } };
    const std::size_t n = count(project, page);
    // Covers a null project as well, so the loop below dereferences project only when there is
    // one. The grid has at least two rows in either case.
    if (n == 0) {
        result.push_back(Row{ "", NO_CONDITIONS, "" });
        return result;
    }
    for (std::size_t i = 0; i < n; ++i)
        result.push_back(Row{ std::to_string(i + 1), typeText(page, typeValue(*project, page, i)),
                              name(*project, page, i) });
    return result;
}

ConditionGridModel::CellColours ConditionGridModel::cellColours(const MorProject * project, Page page, int col,
                                                                int row, bool selected) {
    const bool empty = count(project, page) == 0;
    // The number column shows the type colour even in a selected row; its header cell takes the
    // general list colours below.
    if (col == 0 && row > 0) {
        // Row numbers start at 1, so with three conditions row 3 is the last that has a type and
        // row 4 is painted plain.
        if (empty || static_cast<std::size_t>(row) > count(project, page))
            return { WHITE, BLACK };
        // the number in the colour that reads on the type colour (black on
        // black or blue could not be read)
        const PLATFORM::TColor colour = typeColour(page, typeValue(*project, page, static_cast<std::size_t>(row - 1)));
        return { colour, PLATFORM::ContrastFontColor(colour) };
    }
    return listCellColours(row, selected, empty);
}

ConditionGridModel::CellColours ConditionGridModel::listCellColours(int row, bool selected, bool emptyList) {
    CellColours c{ WHITE, BLACK };
    // Selection is tested before the stripes and wins over them, while the header row is never
    // shown as selected.
    if (selected && row > 0)
        c = { 0x600000, WHITE };            // RGB (0, 0, 96)
    else if (row == 0)
        c.background = PLATFORM::clBtnFace;
    else if (row % 2 == 1)
        c.background = 0xFFE0E0;            // RGB (224, 224, 255)
    // Applied last, so the placeholder text stays grey even when its row is selected and has the
    // dark background.
    if (emptyList && row > 0)
        c.text = 0x808080;
    return c;
}

int ConditionGridModel::typeColumnWidth(int clientWidth) {
    // 400 pixels give 160; 200 would give 80 and is raised to 120, 800 would give 320 and is cut
    // to 200.
    const int t = static_cast<int>(clientWidth * 2.0 * 0.2);
    return std::max(120, std::min(t, 200));
}

ConditionGridModel::Rows ConditionGridModel::selectedRows(int first, int count, int rowCount) {
    // rowCount includes the header. The outer max wins when only a header exists: rowCount 1 gives
    // row 1, not 0. Only first is clamped here, last simply follows from the count.
    first = std::max(1, std::min(first, rowCount - 1));
    return { first, count > 0 ? first + count - 1 : first };
}

ConditionGridModel::Rows ConditionGridModel::keptRows(int top, int bottom, int rowCount) {
    // Cuts the old selection at the new end before its length is computed. With rows 2 to 6
    // selected and a refill to 5 rows, bottom becomes 4 and rows 2 to 4 stay selected; rows 5 to 6
    // shrink to row 4 alone.
    bottom = std::min(bottom, rowCount - 1);
    top = std::min(top, bottom);
    return selectedRows(top, bottom - top + 1, rowCount);
}

ConditionGridModel::ActionStates ConditionGridModel::actionStates(const MorProject * project, Page page) {
    ActionStates s;
    // The placeholder row of an empty list is no condition, so the decision rests on count() and
    // not on the number of grid rows.
    s.copy = s.edit = s.remove = count(project, page) > 0;
    s.assign = s.copy && page != CLIMATE;
    return s;
}

} // namespace MORVENA
