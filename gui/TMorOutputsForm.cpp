/*
 * Shows the output definitions of the current project on three tabbed pages, one table each for
 * files, formats and grids. The constructor builds the pages once; updateView then reads
 * currentProject and refills the three tables together, so they reflect the same project state.
 */
#include "gui/TMorOutputsForm.h"

#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/MorGlobals.h"
#include "gui/MorLayoutManager.h"
#include "model/MorProject.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorOutputsForm * MorOutputsForm = nullptr;

TMorOutputsForm::TMorOutputsForm(QWidget * parent) :
    MorViewForm(parent, MorLayoutManager::OUTPUTS_FORM, "Outputs", MorLayoutManager::designSize(420),
                MorLayoutManager::designSize(154)),
    PageControlOutputs(new QTabWidget(this))
{
    PageControlOutputs->setObjectName("PageControlOutputs");
    // Builds one tab with a table filling it. The table is returned through the reference
    // parameter, so each call sets the member passed as its last argument, and the page itself is
    // the return value.
    auto addPage = [this](const char * name, const char * caption, const char * gridName, const QStringList & heads,
                          QTableWidget *& grid) {
        QWidget * page = new QWidget(PageControlOutputs);
        page->setObjectName(name);
        QVBoxLayout * layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        grid = makeTable(page, gridName, heads);
        layout->addWidget(grid);
        PageControlOutputs->addTab(page, caption);
        return page;
    };
    // Only this page is kept, because filesPageActive compares the current tab with it.
    TabSheetFiles = addPage("TabSheetFiles", "Output Files", "StringGridFiles",
                            { "File name", "Output format", "Output grid" }, StringGridFiles);
    addPage("TabSheetFormats", "Output Formats", "StringGridFormats", { "Name", "Time unit" }, StringGridFormats);
    addPage("TabSheetGrids", "Output Grids", "StringGridGrids", { "Name", "Intervals" }, StringGridGrids);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControlOutputs);
}

// Compares widgets rather than tab indexes, so the answer does not depend on the tab order.
bool TMorOutputsForm::filesPageActive() const {
    return PageControlOutputs->currentWidget() == TabSheetFiles;
}

void TMorOutputsForm::updateView() {
    std::vector<QStringList> files, formats, grids;
    if (currentProject != nullptr) {
        const MorOutputs & o = currentProject->outputs;
        for (const MorOutputFile & f : o.files)
            files.push_back({ PLATFORM::qtText(f.name), PLATFORM::qtText(f.formatName),
                              PLATFORM::qtText(f.gridName) });
        for (const MorOutputFormat & f : o.formats)
            formats.push_back({ PLATFORM::qtText(f.name), PLATFORM::qtText(f.timeUnit.name()) });
        // The second column holds the number of durations, not their values: a grid with three
        // durations shows "3".
        for (const MorOutputGrid & g : o.grids)
            grids.push_back({ PLATFORM::qtText(g.name), QString::number(g.durations.size()) });
    }
    // Runs without a project too, passing three empty row lists.
    fillTable(StringGridFiles, files);
    fillTable(StringGridFormats, formats);
    fillTable(StringGridGrids, grids);
}

} // namespace MORVENA
