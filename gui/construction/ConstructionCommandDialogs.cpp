/*
 * Runs the forms behind the construction commands modally and hands their contents back as plain
 * values. A method takes the program-wide instance of its form or a temporary one, sets the fields
 * the form needs and runs it; the results are meant for use only after Ok, which the methods with
 * a bool result report as true. Program-wide forms are shared between calls, so temporary changes
 * to their widgets have to be taken back. Units cross this interface as names and become ZBL::Unit
 * objects here.
 */
#include "gui/construction/ConstructionCommandDialogs.h"

#include <memory>

#include <QComboBox>

#include "base/Unit.h"
#include "base/UnitVector.h"
#include "gui/common/MorConfig.h"
#include "gui/construction/TMorAutoDiscForm.h"
#include "gui/construction/TMorColRowChangeForm.h"
#include "gui/construction/TMorDiscForm.h"
#include "gui/common/TMorEditNumberForm.h"
#include "gui/construction/TMorGridSetupForm.h"
#include "gui/common/TMorInfoForm.h"
#include "gui/common/MainWindowLink.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/QtModalRunner.h"

namespace MORVENA {

namespace {

/*! The program's one dialog of its kind, or one of \a own while the main
    window has not made it. */
template <typename Form>
Form & dialog(Form * instance, std::unique_ptr<Form> & own, QWidget * owner) {
    if (instance != nullptr)
        return *instance;
    // The pointer belongs to the calling method, so a form made here lives until that method
    // returns and its fields can still be read after the run.
    own.reset(new Form(owner));
    return *own;
}

/*! \a value in the unit named \a unit, in metres. */
double inMetres(double value, const std::string & unit) {
    // Conversion works on a UnitVector, so the single number goes in as a vector of one; 25 with
    // the unit cm comes back as 0.25.
    ZBL::UnitVector v(&value, &value + 1, ZBL::Unit(unit));
    v.convert(ZBL::Unit("m"));
    return v[0];
}

} // namespace

ConstructionCommandDialogs::ConstructionCommandDialogs(QWidget * owner, PLATFORM::ModalRunner * runner) :
    m_owner(owner),
    m_runner(runner)
{
}

PLATFORM::ModalRunner & ConstructionCommandDialogs::runner() {
    if (m_runner != nullptr)
        return *m_runner;
    // Made on first use and shared by all objects of this class that were given no runner.
    static PLATFORM::QtModalRunner modal;
    return modal;
}

bool ConstructionCommandDialogs::discretise(const ZBL::rectangle<int> & selection, double rangeSize, bool xDirection,
                                            std::vector<double> & widths) {
    std::unique_ptr<TMorDiscForm> own;
    TMorDiscForm & form = dialog(MorDiscForm, own, m_owner);
    form.selectedRange = selection;
    form.rangeSize = rangeSize;
    form.xDirection = xDirection;
    if (runner().run(form) != PLATFORM::mrOk)
        return false;
    widths = form.elementWidths;
    return true;
}

bool ConstructionCommandDialogs::editNumberWithUnit(double & value, std::string & unit, const std::string & title,
                                                    const std::string & label) {
    ZBL::Unit u(unit);
    if (MORVENA::editNumberWithUnit(m_owner, value, u, title, label, m_runner) != PLATFORM::mrOk)
        return false;
    unit = u.name();
    return true;
}

bool ConstructionCommandDialogs::changeColumnsAndRows(const ZBL::rectangle<int> & selection, double & width,
                                                      double & height, std::string & widthUnit,
                                                      std::string & heightUnit) {
    std::unique_ptr<TMorColRowChangeForm> own;
    TMorColRowChangeForm & form = dialog(MorColRowChangeForm, own, m_owner);
    form.selectedRange = selection;
    if (runner().run(form) != PLATFORM::mrOk)
        return false;
    widthUnit = PLATFORM::modelText(form.colUnitCombo->currentText());
    heightUnit = PLATFORM::modelText(form.rowUnitCombo->currentText());
    // A value of -1 marks a dimension that stays as it is and must pass unconverted: in cm it
    // would turn into -0.01, and the caller, which tests for -1, would take that for a real width.
    width = form.newColWidth == -1 ? -1 : inMetres(form.newColWidth, widthUnit);
    height = form.newRowHeight == -1 ? -1 : inMetres(form.newRowHeight, heightUnit);
    return true;
}

bool ConstructionCommandDialogs::autoDiscretise(MorAssignments & assignments, std::vector<double> & columnWidths,
                                                std::vector<double> & rowHeights) {
    std::unique_ptr<TMorAutoDiscForm> own;
    TMorAutoDiscForm & form = dialog(MorAutoDiscForm, own, m_owner);
    if (runner().run(form) != PLATFORM::mrOk)
        return false;
    assignments = form.assignments;
    columnWidths = form.columnWidths;
    rowHeights = form.rowHeights;
    return true;
}

void ConstructionCommandDialogs::newConstructionNotice() {
    std::unique_ptr<TMorInfoForm> own;
    // Without a main window the configuration comes from the global instance, so the notice does
    // not depend on one.
    MorConfig & config = MorMainWindow != nullptr ? MorMainWindow->config() : MorConfig::instance();
    dialog(MorInfoForm, own, m_owner).showInfo(1, config, runner());
}

bool ConstructionCommandDialogs::setupGrid(bool newConstruction, GridSetupValues & values) {
    std::unique_ptr<TMorGridSetupForm> own;
    TMorGridSetupForm & form = dialog(MorGridSetupForm, own, m_owner);
    int result = PLATFORM::mrCancel;
    if (newConstruction) {
        result = form.executeNew(runner());
    }
    else {
        form.depth = values.depth;
        // A unit name that the combo does not offer falls back to the first entry.
        if (!PLATFORM::selectComboItem(form.zUnitCombo, PLATFORM::qtText(values.zUnit)))
            form.zUnitCombo->setCurrentIndex(0);
        form.orientationAngle = values.orientationAngle;
        form.pieSliceAngle = values.pieSliceAngle;
        form.colWidths = values.colWidths;
        form.rowHeights = values.rowHeights;
        form.typeCombo->setCurrentIndex(values.type);
        // The type is fixed while an existing construction is edited. The form may be the shared
        // instance, so the combo is enabled again right after the run, before the result is
        // tested, and a cancelled edit cannot leave it locked for the next new construction.
        form.typeCombo->setEnabled(false);
        result = form.executeEdit(runner());
        form.typeCombo->setEnabled(true);
    }
    if (result != PLATFORM::mrOk)
        return false;
    values.type = form.typeCombo->currentIndex();
    values.depth = form.depth;
    values.zUnit = PLATFORM::modelText(form.zUnitCombo->currentText());
    values.orientationAngle = form.orientationAngle;
    values.pieSliceAngle = form.pieSliceAngle;
    // When editing, the widths and heights only inform the form; the caller's lists stay as they
    // were.
    if (newConstruction) {
        values.colWidths = form.colWidths;
        values.rowHeights = form.rowHeights;
    }
    return true;
}

} // namespace MORVENA
