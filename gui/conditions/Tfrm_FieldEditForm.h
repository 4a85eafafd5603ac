#ifndef GUI_TFRM_FIELDEDITFORM_H
#define GUI_TFRM_FIELDEDITFORM_H

#include <string>
#include <vector>

#include "model/MorFieldCond.h"
#include "platform/gui/ModalForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace PLATFORM {
class ModalRunner;
}

namespace MORVENA {

class ParameterRowsBox;
class Tfrm_FCParametersBase;

/*! The field condition dialog "Edit field condition": name, kind, optional
    time limits and one parameter frame for the kind. Created by its caller
    for one use; editNewCondition() or editCondition() shows it, condition()
    gives the confirmed condition after OK. Every kind keeps its own working
    copy while the dialog lives, so switching kinds and back restores what
    was entered. The dialog never changes the project. */
class Tfrm_FieldEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    /*! \a runner shows the dialog (null: SimServices::runner()). */
    explicit Tfrm_FieldEditForm(QWidget * parent = nullptr, PLATFORM::ModalRunner * runner = nullptr);

    /*! A new energy source named "<specify name>" (made unique). */
    int editNewCondition();
    /*! A copy of \a cond; Cancel without showing when preparing fails. */
    int editCondition(const MorFieldCond & cond);
    /*! The edited condition (stores the entries once more). */
    MorFieldCond condition();

    void formShow() override;
    bool closeQuery(int result) override;
    void cbb_conditionChange();
    void helpBtnClick();
    bool checkInput();
    /*! Name, times and the frame's values into the condition and its kind's
        working copy; false when the frame could not store a value. */
    bool storeEntries();

    /*! The kinds offered, in the order of the type list. */
    static const std::vector<MorFieldCond::condition_t> & offeredKinds();
    /*! A new frame for \a kind; null for kinds without one. */
    static Tfrm_FCParametersBase * createFrame(int kind, QWidget * parent);

    MorFieldCond                currentCondition;
    std::string                 initialName;
    std::vector<MorFieldCond>   kindConditions;     ///< one working copy per kind
    Tfrm_FCParametersBase *     parameterFrame = nullptr;

    ParameterRowsBox *  grp_specification;
    QLineEdit *         edt_name;
    QComboBox *         cbb_condition;
    QLineEdit *         edt_startTime;
    QComboBox *         cbb_startTimeUnit;
    QLineEdit *         edt_endTime;
    QComboBox *         cbb_endTimeUnit;
    QPushButton *       helpBtn;
    QPushButton *       okBtn;
    QPushButton *       cancelBtn;

private:
    void updateConditionCombo(int kind);
    void showTimeLimits();
    void setupParameterFrame();
    int showModal();

    PLATFORM::ModalRunner * m_runner;
};

} // namespace MORVENA

#endif // GUI_TFRM_FIELDEDITFORM_H
