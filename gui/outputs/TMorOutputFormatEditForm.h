#ifndef GUI_TMOROUTPUTFORMATEDITFORM_H
#define GUI_TMOROUTPUTFORMATEDITFORM_H

#include <string>
#include <vector>

#include "model/MorOutputFormat.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace MORVENA {

/*! The output format dialog: what an output file writes (a field or flux
    quantity), its reductions over space and time, the units and the number
    layout, on the working copy `outputFormat`. Offers only combinations it
    can express in a unit and derives the value unit from them. Created once
    at start, shown modally. */
class TMorOutputFormatEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorOutputFormatEditForm(QWidget * parent = nullptr);

    /*! Shows \a format for editing; the modal result. */
    int execute(const MorOutputFormat & format);
    /*! The working copy (after OK the edited format). */
    MorOutputFormat currentFormat() const { return outputFormat; }
    /*! The names of the open project's formats, for the name check. */
    void collectFormatNames();
    /*! Edits the project's format at \a position in place; false only when
        the user declines renaming the references of output files. */
    bool editFormat(std::size_t position);

    void formShow() override;
    bool closeQuery(int result) override;
    void typeComboChange();
    void spaceTypeComboChange();
    void binaryCheckClick();
    void updateValueUnits();

    MorOutputFormat             outputFormat;
    std::vector<std::string>    existingNames;
    std::vector<int>            fieldQuantities;
    std::vector<int>            fluxQuantities;

    QLineEdit *     nameEdit;
    QComboBox *     typeCombo;
    QComboBox *     quantityCombo;
    QComboBox *     spaceTypeCombo;
    QComboBox *     timeTypeCombo;
    QComboBox *     timeUnitCombo;
    QComboBox *     valueUnitCombo;
    QCheckBox *     binaryCheck;
    QLabel *        LabelFieldWidth;
    QLineEdit *     EditFieldWidth;
    QLabel *        LabelPrecision;
    QLineEdit *     EditPrecision;
    QLabel *        LabelNumberFormat;
    QComboBox *     ComboNumberFormat;
    QPushButton *   okBtn;

private:
    void fillQuantityCombo(int type);
    void fillTimeTypeCombo(const std::vector<int> & types);
    int selectedType() const;
    int selectedQuantity() const;
    bool m_filling = false;
};

/*! The one instance; null before the main window's first show. */
extern TMorOutputFormatEditForm * MorOutputFormatEditForm;

} // namespace MORVENA

#endif // GUI_TMOROUTPUTFORMATEDITFORM_H
