#ifndef GUI_TFRM_MATERIALEDITPARAMETEREDIT_H
#define GUI_TFRM_MATERIALEDITPARAMETEREDIT_H

#include <string>

#include "gui/materials/Tfrm_materialEditFrameBase.h"
#include "gui/materials/MaterialEditModel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPixmap;
class QPushButton;

namespace MORVENA {

class MaterialEditQuestions;

/*! The page of one basic parameter: its value in the base unit, "Delete
    Paramater", and for MEW the calculation from Kv(Thetal). */
class Tfrm_materialEditParameterEdit : public Tfrm_materialEditFrameBase {
    Q_OBJECT
public:
    Tfrm_materialEditParameterEdit(MaterialEditModel & model, const std::function<int(int)> & changeCallback,
                                   QWidget * parent);
    /*! Shows the parameter of a tree entry (kind 2, else "Unknown parameter"). */
    void fill(const MaterialEditModel::TreeEntry & entry);
    bool apply(const std::string & keyword, MaterialEditQuestions & questions);
    void calculateMew(MaterialEditQuestions & questions);
    /*! The picture of an equation ("FORMULA_KL", "FORMULA_DL"); null when
        there is none of that name. */
    static QPixmap formulaPicture(const std::string & name);

    QLabel *            lbl_keyword;
    QLineEdit *         edt_parameter;
    QLabel *            lbl_unit;
    QPushButton *       btn_calculateMew;
    QLabel *            lbl_calculateMewDescription;
    QLabel *            img_formula;
    QLabel *            lbl_formulaDescription;
    QCheckBox *         chk_deletePara;
    QPlainTextEdit *    mmo_description;

private:
    std::string m_remembered;
    bool        m_clearing = false;
};

} // namespace MORVENA

#endif // GUI_TFRM_MATERIALEDITPARAMETEREDIT_H
