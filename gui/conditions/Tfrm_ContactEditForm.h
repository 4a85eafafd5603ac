#ifndef GUI_TFRM_CONTACTEDITFORM_H
#define GUI_TFRM_CONTACTEDITFORM_H

#include <map>
#include <string>

#include "model/MorContactCond.h"
#include "platform/gui/ModalForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace PLATFORM {
class ModalRunner;
}

namespace MORVENA {

class ParameterRowsBox;
class Tfrm_KCParametersBase;

/*! The contact condition dialog "Edit contact condition": name, type, kind
    (for the types that have kinds) and one parameter frame for the type
    and kind. Created by its caller for one use; newCondition() or
    editCondition() shows it, condition() gives the confirmed condition
    after OK. Every type and kind keeps its own working copy while the
    dialog lives. The dialog never changes the project. */
class Tfrm_ContactEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    /*! \a runner shows the dialog (null: SimServices::runner()). */
    explicit Tfrm_ContactEditForm(QWidget * parent = nullptr, PLATFORM::ModalRunner * runner = nullptr);

    /*! A new additional resistance named "<specify name>" (made unique). */
    int newCondition();
    /*! A copy of \a cond; Cancel without showing when preparing fails. */
    int editCondition(const MorContactCond & cond);
    /*! The confirmed condition (selection and entries stored once more). */
    const MorContactCond & condition();

    void formShow() override;
    bool closeQuery(int result) override;
    void cbb_conditionChange();
    void cbb_kindChange();
    void helpBtnClick();
    bool checkInput();
    void storeSelection();
    /*! Name and frame values into the condition and its working copy;
        false when the frame could not store a value. */
    bool storeCurrentCondition();

    /*! A new frame for the type and kind; null when the pair has none. */
    static Tfrm_KCParametersBase * createFrame(int condition, int kind, QWidget * parent);
    /*! The kinds a type allows, ascending. */
    static std::vector<int> kindsOf(int condition);

    MorContactCond              currentCondition;
    std::string                 initialName;
    MorContactCond              workingCopies[MorContactCond::NUM_C][MorContactCond::NUM_K + 1];
    std::map<int, std::string>  kindStrings;
    Tfrm_KCParametersBase *     parameterFrame = nullptr;

    ParameterRowsBox *  grp_general;
    QLineEdit *         edt_name;
    QComboBox *         cbb_condition;
    QComboBox *         cbb_kind;
    QPushButton *       helpBtn;
    QPushButton *       okBtn;
    QPushButton *       cancelBtn;

private:
    void updateKindStrings();
    void updateConditionCombo();
    void updateKindCombo();
    void setupParameterFrame();
    int showModal();

    PLATFORM::ModalRunner * m_runner;
    bool                    m_locked = false;   ///< OK stays off for a kind its type does not allow
};

} // namespace MORVENA

#endif // GUI_TFRM_CONTACTEDITFORM_H
