// Pictures of the climate editor in the whole program under a virtual X
// server: the climate condition dialog on the example's outdoor temperature
// and on a condition with a sine course, and the climate import with the
// examples' climate folder as climate database and its one location
// selected. Arguments: examples folder, project file name, folder of the
// pictures. Exit code 0 when all three were written.

#include <stdexcept>
#include <string>

#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include "gui/common/MorConfig.h"
#include "gui/common/SimServices.h"
#include "gui/climate/TMorClimateEditForm.h"
#include "gui/climate/TMorClimateImportForm.h"
#include "model/AssignmentRanges.h"
#include "model/MorProject.h"
#include "platform/gui/WindowCapture.h"

#include "tests/gui/PictureContent.h"
#include "tests/gui/ScreenshotProgram.h"
#include "tests/gui/WholeTexts.h"

#include "tests/gui/program_pictures/ProgramPictures.h"

using namespace MORVENA;

namespace {

void picture(PLATFORM::ModalForm & form, const std::filesystem::path & file) {
    form.beginModal();
    form.show();
    form.raise();
    screenshot_program::settle(300);
    PLATFORM::saveWindowPng(form, file.string());
    picture_content::requireContent(file.string(), 12);   // the course is drawn in the chart
    whole_texts::requireWholeCaptions(form, file.filename().string());
    form.hide();
}

void pictureClimate(const MorClimateCond & cond, const std::filesystem::path & file) {
    TMorClimateEditForm & form = *MorClimateEditForm;
    form.climateCond() = cond;
    picture(form, file);
}

} // namespace

int climateScreens(int argc, char ** argv) {
    return screenshot_program::run(argc, argv, "climate_screens", 3,
                                   [](TMorMainForm &, const std::filesystem::path & pictures,
                                      const std::string & stem) {
        if (currentProject == nullptr || MorClimateEditForm == nullptr || MorClimateImportForm == nullptr)
            throw std::runtime_error("the project or the climate dialogs did not open");
        int written = 0;
        for (const MorClimateCond & c : currentProject->conditions.climateConditions)
            if (c.name == "Outdoor temperature") {
                pictureClimate(c, pictures / (stem + "_climate_outdoor_temperature.png"));
                ++written;
            }

        MorClimateCond sine;
        sine.type = MorClimateCond::TEMPER;
        sine.kind = MorClimateCond::SINUS;
        sine.name = "Sine course";
        sine.para[MorClimateCond::CP_MEANVALUE].set("MEANVALUE", 20, "C");
        sine.para[MorClimateCond::CP_AMPLITUDE1].set("AMPLITUDE1", 5, "K");
        sine.para[MorClimateCond::CP_OSCPERIOD1].set("OSCPERIOD1", 1, "d");
        sine.para[MorClimateCond::CP_PHASESHIFT1].set("PHASESHIFT1", 0, "h");
        pictureClimate(sine, pictures / (stem + "_climate_sine.png"));
        ++written;

        MorConfig & config = SimServices::config();
        const std::filesystem::path climate =
            std::filesystem::path(config.placeholderPath(PathPlaceholders::PROJECT).str()).parent_path() / "climate";
        config.setPlaceholderPath(PathPlaceholders::CLIMATE, ZBL::Path(climate.string()));
        TMorClimateImportForm & import = *MorClimateImportForm;
        import.oneDimensional = true;
        import.beginModal();
        const QList<QTreeWidgetItem *> found =
            import.TreeView->findItems("Synthetic_Temperate", Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty())
            throw std::runtime_error("no location Synthetic_Temperate in " + climate.string());
        import.TreeView->setCurrentItem(found.front());
        import.show();
        import.raise();
        screenshot_program::settle(300);
        PLATFORM::saveWindowPng(import, (pictures / (stem + "_climate_import.png")).string());
        picture_content::requireContent((pictures / (stem + "_climate_import.png")).string());
        if (import.TreeView->topLevelItemCount() == 0)
            throw std::runtime_error("the climate database tree is empty");
        // the inside conditions' names whole on one line, no notice of the
        // climate database folder, which holds the example
        QTableWidget & inside = *import.ValueListEditorClimate;
        whole_texts::requireWholeColumn(
            inside, 0, 0, [&inside](int row) { return inside.item(row, 0)->text(); }, 6,
            "the climate import's inside conditions");
        if (!import.lbl_databaseNotice->isHidden())
            throw std::runtime_error("the climate import shows the notice \""
                                     + import.lbl_databaseNotice->text().toStdString() + "\"");
        // the example location has every outside quantity but the sky's
        // long-wave data: all other exterior conditions are offered
        for (int i : { 0, 1, 2, 4 })
            if (!(import.chklst_outsideClimate->item(i)->flags() & Qt::ItemIsEnabled))
                throw std::runtime_error("the climate import does not offer "
                                         + import.chklst_outsideClimate->item(i)->text().toStdString());
        import.hide();
        return ++written;
    });
}
