#ifndef GUI_TFRM_KCFOILPARAMS_H
#define GUI_TFRM_KCFOILPARAMS_H

#include "gui/conditions/Tfrm_KCParametersBase.h"

class QComboBox;
class QLabel;

namespace MM {
class Foils;
}

namespace PLATFORM {
class Tfrm_validatingDoubleEdit;
}

namespace MORVENA {

/*! A vapour retarder with a constant sd-value, chosen from the settings'
    constant-sd foil products or user-defined. A loaded condition whose
    product is unknown or carries another sd-value becomes a new product of
    the list, so later frames offer it too. Stores no flux of liquid water,
    air and salt. */
class Tfrm_KCFoilParams : public Tfrm_KCParametersBase {
    Q_OBJECT
public:
    explicit Tfrm_KCFoilParams(QWidget * parent = nullptr);

    void loadCondition(const MorContactCond & cond) override;
    bool storeCondition(MorContactCond & cond) override;
    bool checkValues() override;
    int captionWidth() override;

    MM::Foils * findFoil(const std::string & name);
    /*! A new product (the name made free with "_1", "_2", ...) with \a sd;
        returns its item in the product list. */
    int addFoil(const std::string & name, double sd);
    void showProduct();
    void sdEditDone();
    static bool sdValuesMatch(double a, double b);

    QComboBox *     cbb_product;
    PLATFORM::Tfrm_validatingDoubleEdit * frm_valdbledit_sdValue;
    QLabel *        lbl_productComment;
    double          userDefinedValue = 0;

protected:
    std::string errorPrefix() const override { return "Error in sd-value input field.\n"; }
};

} // namespace MORVENA

#endif // GUI_TFRM_KCFOILPARAMS_H
