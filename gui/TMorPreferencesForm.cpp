/*
 * Defines the preferences dialog and its global pointer; its constructor hands the form to
 * StubForm::setUp.
 */
#include "gui/TMorPreferencesForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorPreferencesForm * MorPreferencesForm = nullptr;

TMorPreferencesForm::TMorPreferencesForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorPreferencesForm", "Preferences");
}

} // namespace MORVENA
