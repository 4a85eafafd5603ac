/*
 * Shows the current project's conditions in five tabs, each with a table of number and name. The
 * constructor builds the tabs through one local helper that also fills in the table members.
 * updateView() then reads the project's five condition lists, turns each into rows with names()
 * and refills the matching table. Nothing is cached here, so updateView() has to run again after
 * the project or a list changes.
 */
#include "gui/TMorConditionsForm.h"

#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/MorGlobals.h"
#include "gui/MorLayoutManager.h"
#include "model/MorProject.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorConditionsForm * MorConditionsForm = nullptr;

namespace {

// A template because the condition lists have different element types; it needs only iteration and
// a name member.
template <typename List>
std::vector<QStringList> names(const List & list) {
    std::vector<QStringList> rows;
    // The number comes from the rows gathered so far, before the new one is added: the first
    // condition sees size 0 and gets 1, the third sees 2 and gets 3.
    for (const auto & c : list)
        rows.push_back({ QString::number(rows.size() + 1), PLATFORM::qtText(c.name) });
    return rows;
}

} // namespace

TMorConditionsForm::TMorConditionsForm(QWidget * parent) :
    MorViewForm(parent, MorLayoutManager::CONDITIONS_FORM, "Conditions", 300, 200),
    conditionPages(new QTabWidget(this))
{
    conditionPages->setObjectName("conditionPages");
    // The table is passed as a reference to the pointer, so the call sets the member itself, while
    // the page comes back as the return value. The order of the calls below is the order of the
    // tabs.
    auto addPage = [this](const char * name, const char * caption, QTableWidget *& grid, const char * gridName) {
        QWidget * page = new QWidget(conditionPages);
        page->setObjectName(name);
        QVBoxLayout * layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        grid = makeTable(page, gridName, { "No.", "Name" });
        layout->addWidget(grid);
        conditionPages->addTab(page, caption);
        return page;
    };
    TabSheetClimateConds = addPage("TabSheetClimateConds", "Climate", StringGridClimateConds,
                                   "StringGridClimateConds");
    TabSheetBoundaryConds = addPage("TabSheetBoundaryConds", "Boundary", StringGridBoundaryConds,
                                    "StringGridBoundaryConds");
    TabSheetInitialConds = addPage("TabSheetInitialConds", "Initial", StringGridInitialConds,
                                   "StringGridInitialConds");
    TabSheetFieldConds = addPage("TabSheetFieldConds", "Field", StringGridFieldConds, "StringGridFieldConds");
    TabSheetContactConds = addPage("TabSheetContactConds", "Contact", StringGridContactConds,
                                   "StringGridContactConds");
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(conditionPages);
}

std::string TMorConditionsForm::activePageCaption() const {
    return conditionPages->tabText(conditionPages->currentIndex()).toStdString();
}

void TMorConditionsForm::updateView() {
    // The tables are emptied explicitly, since otherwise the rows of the last project would stay
    // on view.
    if (currentProject == nullptr) {
        for (QTableWidget * grid : { StringGridClimateConds, StringGridBoundaryConds, StringGridInitialConds,
                                     StringGridFieldConds, StringGridContactConds })
            fillTable(grid, {});
        return;
    }
    const MorConditions & c = currentProject->conditions;
    fillTable(StringGridClimateConds, names(c.climateConditions));
    fillTable(StringGridBoundaryConds, names(c.boundaryConditions));
    fillTable(StringGridInitialConds, names(c.initialConditions));
    fillTable(StringGridFieldConds, names(c.fieldConditions));
    fillTable(StringGridContactConds, names(c.contactConditions));
}

} // namespace MORVENA
