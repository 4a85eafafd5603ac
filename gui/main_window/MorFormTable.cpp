#include "gui/main_window/MorFormTable.h"

#include "gui/tools/TMorAboutForm.h"
#include "gui/construction/TMorAssignmentsForm.h"
#include "gui/construction/TMorAutoDiscForm.h"
#include "gui/simulation/TMorBatchRunForm.h"
#include "gui/conditions/TMorBoundaryEditForm.h"
#include "gui/construction/TMorChooseSideForm.h"
#include "gui/climate/TMorClimateConvertForm.h"
#include "gui/climate/TMorClimateEditForm.h"
#include "gui/climate/TMorClimateImportForm.h"
#include "gui/construction/TMorColRowChangeForm.h"
#include "gui/conditions/TMorConditionsForm.h"
#include "gui/common/TMorConsoleForm.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/construction/TMorCreateAssignOutputForm.h"
#include "gui/construction/TMorDiscForm.h"
#include "gui/construction/TMorGridSetupForm.h"
#include "gui/common/TMorInfoForm.h"
#include "gui/conditions/TMorInitialEditForm.h"
#include "gui/materials/TMorMatEditForm.h"
#include "gui/materials/TMorMatImportForm.h"
#include "gui/materials/TMorMaterialListForm.h"
#include "gui/materials/TMorMaterialsForm.h"
#include "gui/tools/TMorNewProjectForm.h"
#include "gui/outputs/TMorOutputFileEditForm.h"
#include "gui/outputs/TMorOutputFormatEditForm.h"
#include "gui/outputs/TMorOutputGridEditForm.h"
#include "gui/outputs/TMorOutputOptionsForm.h"
#include "gui/outputs/TMorOutputWizardForm.h"
#include "gui/outputs/TMorOutputsForm.h"
#include "gui/simulation/TMorPollutantOptionsForm.h"
#include "gui/tools/TMorPreferencesForm.h"
#include "gui/tools/TMorProjectInfoForm.h"
#include "gui/simulation/TMorSaltOptionsForm.h"
#include "gui/simulation/TMorSaltSolutionsForm.h"
#include "gui/simulation/TMorSimLogfileForm.h"
#include "gui/simulation/TMorSimSetupForm.h"
#include "gui/simulation/TMorSimStartForm.h"
#include "gui/simulation/TMorSolutionDefEditForm.h"
#include "gui/simulation/TMorSolverSetupForm.h"
#include "gui/common/TMorTimeUnitSelectForm.h"
#include "gui/simulation/TMorWallEditForm.h"
#include "gui/simulation/TMorWallsForm.h"

namespace MORVENA {

namespace {

template <typename Form>
void make(Form *& pointer, QWidget * owner, std::vector<QWidget *> & forms) {
    Form * form = new Form(owner);
    form->hide();
    pointer = form;
    forms.push_back(form);
}

} // namespace

std::vector<QWidget *> MorFormTable::create(QWidget * owner) {
    std::vector<QWidget *> forms;
    make<TMorAboutForm>(MorAboutForm, owner, forms);
    make<TMorAssignmentsForm>(MorAssignmentsForm, owner, forms);
    make<TMorAutoDiscForm>(MorAutoDiscForm, owner, forms);
    make<TMorBatchRunForm>(MorBatchRunForm, owner, forms);
    make<TMorBoundaryEditForm>(MorBoundaryEditForm, owner, forms);
    make<TMorChooseSideForm>(MorChooseSideForm, owner, forms);
    make<TMorClimateConvertForm>(MorClimateConvertForm, owner, forms);
    make<TMorClimateEditForm>(MorClimateEditForm, owner, forms);
    make<TMorClimateImportForm>(MorClimateImportForm, owner, forms);
    make<TMorColRowChangeForm>(MorColRowChangeForm, owner, forms);
    make<TMorConditionsForm>(MorConditionsForm, owner, forms);
    make<TMorConsoleForm>(MorConsoleForm, owner, forms);
    make<TMorConstructionForm>(MorConstructionForm, owner, forms);
    make<TMorCreateAssignOutputForm>(MorCreateAssignOutputForm, owner, forms);
    make<TMorDiscForm>(MorDiscForm, owner, forms);
    make<TMorGridSetupForm>(MorGridSetupForm, owner, forms);
    make<TMorInfoForm>(MorInfoForm, owner, forms);
    make<TMorInitialEditForm>(MorInitialEditForm, owner, forms);
    make<TMorMaterialsForm>(MorMaterialsForm, owner, forms);
    make<TMorMatEditForm>(MorMatEditForm, owner, forms);
    make<TMorMatImportForm>(MorMatImportForm, owner, forms);
    make<TMorMaterialListForm>(MorMaterialListForm, owner, forms);
    make<TMorNewProjectForm>(MorNewProjectForm, owner, forms);
    make<TMorOutputFormatEditForm>(MorOutputFormatEditForm, owner, forms);
    make<TMorOutputFileEditForm>(MorOutputFileEditForm, owner, forms);
    make<TMorOutputGridEditForm>(MorOutputGridEditForm, owner, forms);
    make<TMorOutputOptionsForm>(MorOutputOptionsForm, owner, forms);
    make<TMorOutputsForm>(MorOutputsForm, owner, forms);
    make<TMorOutputWizardForm>(MorOutputWizardForm, owner, forms);
    make<TMorPollutantOptionsForm>(MorPollutantOptionsForm, owner, forms);
    make<TMorProjectInfoForm>(MorProjectInfoForm, owner, forms);
    make<TMorSaltOptionsForm>(MorSaltOptionsForm, owner, forms);
    make<TMorSaltSolutionsForm>(MorSaltSolutionsForm, owner, forms);
    make<TMorSimLogfileForm>(MorSimLogfileForm, owner, forms);
    make<TMorSimSetupForm>(MorSimSetupForm, owner, forms);
    make<TMorSimStartForm>(MorSimStartForm, owner, forms);
    make<TMorSolutionDefEditForm>(MorSolutionDefEditForm, owner, forms);
    make<TMorSolverSetupForm>(MorSolverSetupForm, owner, forms);
    make<TMorTimeUnitSelectForm>(MorTimeUnitSelectForm, owner, forms);
    make<TMorWallsForm>(MorWallsForm, owner, forms);
    make<TMorWallEditForm>(MorWallEditForm, owner, forms);
    make<TMorPreferencesForm>(MorPreferencesForm, owner, forms);
    return forms;
}

void MorFormTable::release() {
    MorAboutForm = nullptr;
    MorAssignmentsForm = nullptr;
    MorAutoDiscForm = nullptr;
    MorBatchRunForm = nullptr;
    MorBoundaryEditForm = nullptr;
    MorChooseSideForm = nullptr;
    MorClimateConvertForm = nullptr;
    MorClimateEditForm = nullptr;
    MorClimateImportForm = nullptr;
    MorColRowChangeForm = nullptr;
    MorConditionsForm = nullptr;
    MorConsoleForm = nullptr;
    MorConstructionForm = nullptr;
    MorCreateAssignOutputForm = nullptr;
    MorDiscForm = nullptr;
    MorGridSetupForm = nullptr;
    MorInfoForm = nullptr;
    MorInitialEditForm = nullptr;
    MorMaterialsForm = nullptr;
    MorMatEditForm = nullptr;
    MorMatImportForm = nullptr;
    MorMaterialListForm = nullptr;
    MorNewProjectForm = nullptr;
    MorOutputFormatEditForm = nullptr;
    MorOutputFileEditForm = nullptr;
    MorOutputGridEditForm = nullptr;
    MorOutputOptionsForm = nullptr;
    MorOutputsForm = nullptr;
    MorOutputWizardForm = nullptr;
    MorPollutantOptionsForm = nullptr;
    MorProjectInfoForm = nullptr;
    MorSaltOptionsForm = nullptr;
    MorSaltSolutionsForm = nullptr;
    MorSimLogfileForm = nullptr;
    MorSimSetupForm = nullptr;
    MorSimStartForm = nullptr;
    MorSolutionDefEditForm = nullptr;
    MorSolverSetupForm = nullptr;
    MorTimeUnitSelectForm = nullptr;
    MorWallsForm = nullptr;
    MorWallEditForm = nullptr;
    MorPreferencesForm = nullptr;
}

} // namespace MORVENA
