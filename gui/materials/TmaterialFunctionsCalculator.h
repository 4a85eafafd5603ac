#ifndef GUI_TMATERIALFUNCTIONSCALCULATOR_H
#define GUI_TMATERIALFUNCTIONSCALCULATOR_H

#include "gui/materials/MaterialCalculatorModel.h"
#include "platform/gui/ModalForm.h"

class QLabel;
class QLineEdit;

namespace MORVENA {

class MaterialDescription;

/*! The moisture state calculator of one material: one of moisture content,
    relative humidity, capillary pressure, its logarithm or the saturation
    degree in, the others and the transport properties out. */
class TmaterialFunctionsCalculator : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TmaterialFunctionsCalculator(const MaterialDescription & material, QWidget * parent = nullptr);
    /*! Shows the dialog modally; a material without moisture storage gets
        the warning "No moisture storage. Calculator not possible" instead.
        False then. */
    bool showCalculator();
    /*! Fills the fields (as when shown) without showing. */
    bool prepare();
    /*! The field was left: the state follows a valid input. */
    void editExit(MaterialCalculatorModel::Field field);
    void fillFields();

    MaterialCalculatorModel model;
    QLineEdit *             edits[MaterialCalculatorModel::NUM_FIELDS];
    QLabel *                lbl_moistureRange;
};

} // namespace MORVENA

#endif // GUI_TMATERIALFUNCTIONSCALCULATOR_H
