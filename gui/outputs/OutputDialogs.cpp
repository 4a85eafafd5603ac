/*
 * Gives the outputs view one replaceable access point to its dialogs. instance() returns the
 * installed object or, without one, an adapter that drives the program's global form objects. For
 * files and grids the adapter copies the caller's object into the form, runs it modally and copies
 * the result back only on OK.
 */
#include "gui/outputs/OutputDialogs.h"

#include <QComboBox>

#include "gui/common/SimServices.h"
#include "gui/outputs/TMorOutputFileEditForm.h"
#include "gui/outputs/TMorOutputFormatEditForm.h"
#include "gui/outputs/TMorOutputGridEditForm.h"
#include "gui/outputs/TMorOutputWizardForm.h"
#include "gui/common/TMorTimeUnitSelectForm.h"
#include "platform/gui/ModalRunner.h"

namespace MORVENA {

namespace {

/*! The program's dialogs, shown through the shared modal runner; without
    their forms (before the main window made them) every dialog answers
    Cancel. */
class FormOutputDialogs : public OutputDialogs {
public:
    bool editOutputFile(MorOutputFile & file, bool keepFileName) override {
        if (MorOutputFileEditForm == nullptr)
            return false;
        MorOutputFileEditForm->outputFile = file;
        // The form object is reused between calls, so the flag is set each time before running;
        // otherwise the previous call's value would apply.
        MorOutputFileEditForm->keepFileName = keepFileName;
        if (SimServices::runner().run(*MorOutputFileEditForm) != PLATFORM::mrOk)
            return false;
        file = MorOutputFileEditForm->outputFile;
        return true;
    }
    bool newFormat(MorOutputFormat & format) override {
        if (MorOutputFormatEditForm == nullptr || MorOutputFormatEditForm->execute(format) != PLATFORM::mrOk)
            return false;
        format = MorOutputFormatEditForm->currentFormat();
        return true;
    }
    bool editFormat(std::size_t index) override {
        // A missing form counts as success here, because false is reserved for the user declining
        // to carry a new name into the output files.
        return MorOutputFormatEditForm == nullptr || MorOutputFormatEditForm->editFormat(index);
    }
    bool newGrid(MorOutputGrid & grid) override {
        if (MorOutputGridEditForm == nullptr)
            return false;
        MorOutputGridEditForm->outputGrid = grid;
        if (SimServices::runner().run(*MorOutputGridEditForm) != PLATFORM::mrOk)
            return false;
        grid = MorOutputGridEditForm->outputGrid;
        return true;
    }
    bool editGrid(std::size_t index) override {
        return MorOutputGridEditForm == nullptr || MorOutputGridEditForm->editGrid(index);
    }
    void runWizard() override {
        if (MorOutputWizardForm != nullptr)
            SimServices::runner().run(*MorOutputWizardForm);
    }
    bool selectTimeUnit(std::string & unit) override {
        if (MorTimeUnitSelectForm == nullptr || SimServices::runner().run(*MorTimeUnitSelectForm) != PLATFORM::mrOk)
            return false;
        // Read after the form has closed with OK; on any other result the caller's text stays
        // unchanged.
        unit = MorTimeUnitSelectForm->ComboBoxUnits->currentText().toStdString();
        return true;
    }
};

// Not owned, so an installed object has to outlive its use here or be replaced by null first.
OutputDialogs * installed = nullptr;

} // namespace

OutputDialogs & OutputDialogs::instance() {
    // Created on the first call and shared by all later ones, so the returned reference stays
    // valid when fakes come and go.
    static FormOutputDialogs forms;
    return installed != nullptr ? *installed : forms;
}

void OutputDialogs::setInstance(OutputDialogs * dialogs) {
    installed = dialogs;
}

} // namespace MORVENA
