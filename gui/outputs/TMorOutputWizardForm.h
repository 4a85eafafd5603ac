#ifndef GUI_TMOROUTPUTWIZARDFORM_H
#define GUI_TMOROUTPUTWIZARDFORM_H

#include <map>
#include <vector>

#include "gui/outputs/OutputWizardModel.h"
#include "platform/gui/ModalForm.h"

class QLabel;
class QListWidget;

namespace MORVENA {

/*! The output wizard: four check lists of standard outputs; OK creates or
    replaces their formats, the two standard grids and their output files
    with assignments in the open project. Records no undo step. Created
    once at start, shown modally. */
class TMorOutputWizardForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorOutputWizardForm(QWidget * parent = nullptr);

    /*! Fills the map and the four lists with their default ticks. */
    void formShow() override;
    /*! Asks, then creates the outputs and closes with OK. */
    void ButtonOkClick();

    /*! Creates or replaces the format of standard output \a key. */
    void createFormat(int key);
    /*! Creates or replaces the output file of \a key for \a side (0 whole
        construction, 1 left/top, 2 right/bottom) and adds its assignment. */
    bool createFileAndAssignment(int key, int side);

    std::map<int, OutputNameDesc>   outputs;
    std::vector<int>                keys[OutputWizardModel::NUM_LISTS];
    QListWidget *                   lists[OutputWizardModel::NUM_LISTS];
    QListWidget *&                  CheckListBoxFields = lists[OutputWizardModel::FIELDS];
    QListWidget *&                  CheckListBoxIntegrals = lists[OutputWizardModel::INTEGRALS];
    QListWidget *&                  CheckListBoxLeft = lists[OutputWizardModel::LEFT];
    QListWidget *&                  CheckListBoxRight = lists[OutputWizardModel::RIGHT];
    /*! Above the lists: why they offer only some outputs (a balance
        equation is off); hidden when the energy and moisture balances are
        on. */
    QLabel *                        balanceNote = nullptr;
};

/*! The one instance; null before the main window's first show. */
extern TMorOutputWizardForm * MorOutputWizardForm;

} // namespace MORVENA

#endif // GUI_TMOROUTPUTWIZARDFORM_H
