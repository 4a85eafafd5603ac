#ifndef GUI_TMORINITIALEDITFORM_H
#define GUI_TMORINITIALEDITFORM_H

#include <vector>

#include "model/MorInitialCond.h"
#include "platform/gui/ModalForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace MORVENA {

/*! The initial condition dialog "Edit initial condition": name, quantity,
    value with unit and, for the salt quantities, the solution or the salt
    species of one initial condition. The caller puts a working copy into
    condition, shows the dialog modally and reads condition back after OK;
    Cancel leaves it as given. Created once at start. */
class TMorInitialEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorInitialEditForm(QWidget * parent = nullptr);

    void formShow() override;
    bool closeQuery(int result) override;

    /*! Shows the value and the reference controls of the selected type. */
    void updateParameter();
    bool checkParameters();
    void storeCondition();
    void fillSolutionCombo();
    /*! The solution list dialog on the project's definitions. */
    void editSolutionsBtnClick();

    /*! The selected offered type; NUM_IC for none. */
    int selectedType() const;

    MorInitialCond                              condition;
    std::vector<MorInitialCond::condition_t>    offeredTypes;

    QLineEdit *     nameEdit;
    QComboBox *     typeCombo;
    QLabel *        editLabel;
    QLineEdit *     edit;
    QComboBox *     unitCombo;
    QLabel *        idLabel;
    QComboBox *     ComboBoxSalt;
    QLabel *        solutionLabel;
    QComboBox *     solutionCombo;
    QPushButton *   editSolutionsBtn;
    QPushButton *   Button1;
    QPushButton *   okBtn;
    QPushButton *   cancelBtn;

private:
    bool m_salt;
};

/*! The one instance; null before the main window's first show. */
extern TMorInitialEditForm * MorInitialEditForm;

} // namespace MORVENA

#endif // GUI_TMORINITIALEDITFORM_H
