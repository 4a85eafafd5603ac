#ifndef GUI_TFRM_MATERIALEDITGENERALINFO_H
#define GUI_TFRM_MATERIALEDITGENERALINFO_H

#include <functional>

#include <QColor>

#include "gui/materials/Tfrm_materialEditFrameBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace MORVENA {

class MaterialEditQuestions;

/*! The page of the material tree's root: display name (taken at once when
    the field is left), English and German names (taken by Modify),
    material file and storage kind, display colour. */
class Tfrm_materialEditGeneralInfo : public Tfrm_materialEditFrameBase {
    Q_OBJECT
public:
    Tfrm_materialEditGeneralInfo(MaterialEditModel & model, const std::function<int(int)> & changeCallback,
                                 QWidget * parent);
    void fill();
    /*! Modify on the root. */
    bool apply(MaterialEditQuestions & questions);
    /*! The colour chooser of the colour panel (a colour dialog; tests
        replace it). An invalid colour means cancelled. */
    std::function<QColor(const QColor & current)> chooseColor;
    /*! A click on the colour panel. */
    void colorClicked();

    QLineEdit *     edt_materialNameOrg;
    QLineEdit *     edt_nameEnglish;
    QLineEdit *     edt_nameGerman;
    QLineEdit *     edt_materialFile;
    QLabel *        lbl_materialStorageType;
    QPushButton *   pnl_color;

private:
    void nameLeft();
    void otherNameLeft();
    void showColor();

    std::string m_savedName, m_savedEnglish, m_savedGerman;
};

} // namespace MORVENA

#endif // GUI_TFRM_MATERIALEDITGENERALINFO_H
