/*
 * Shows the current project's materials as a two-column table of name and file path. The
 * constructor builds the grid once, and updateView rebuilds the rows from currentProject on each
 * call.
 */
#include "gui/TMorMaterialsForm.h"

#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/MorGlobals.h"
#include "gui/MorLayoutManager.h"
#include "model/MorProject.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorMaterialsForm * MorMaterialsForm = nullptr;

TMorMaterialsForm::TMorMaterialsForm(QWidget * parent) :
    MorViewForm(parent, MorLayoutManager::MATERIALS_FORM, "Materials", MorLayoutManager::designSize(375),
                MorLayoutManager::designSize(169)),
    m_grid(makeTable(this, "StringGridMaterials", { "Name", "Material file" }))
{
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
}

// Without a project the row list stays empty and still goes to fillTable.
void TMorMaterialsForm::updateView() {
    std::vector<QStringList> rows;
    if (currentProject != nullptr)
        for (const MaterialDescription & m : currentProject->materials)
            rows.push_back({ PLATFORM::qtText(m.name()), PLATFORM::qtText(m.filePath().str()) });
    fillTable(m_grid, rows);
}

} // namespace MORVENA
