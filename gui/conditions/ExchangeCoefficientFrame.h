#ifndef GUI_EXCHANGECOEFFICIENTFRAME_H
#define GUI_EXCHANGECOEFFICIENTFRAME_H

#include <string>
#include <vector>

#include "gui/conditions/Tfrm_KCParametersBase.h"

class QComboBox;
class QLabel;

namespace PLATFORM {
class Tfrm_validatingDoubleEdit;
}

namespace MORVENA {

/*! The exchange coefficient frames of the contact condition dialog: a heat
    or vapour exchange coefficient at a material-air boundary, constant or
    growing with the air velocity (slope and exponent), chosen from
    predefined values or user-defined. In the vapour frames the heat
    coefficient is the master value; the vapour coefficient follows by the
    Lewis relation (6e-9 s/m per W/m2K). */
class ExchangeCoefficientFrame : public Tfrm_KCParametersBase {
    Q_OBJECT
public:
    struct PredefinedValue {
        std::string name;
        double      heatCoefficient;    ///< W/m2K
    };

    ExchangeCoefficientFrame(QWidget * parent, bool vapour, bool velocity);

    void loadCondition(const MorContactCond & cond) override;
    bool storeCondition(MorContactCond & cond) override;
    bool checkValues() override;
    int captionWidth() override;

    static double heatToVapourCoefficient(double heat) { return 6e-9 * heat; }
    static double vapourToHeatCoefficient(double vapour) { return vapour / 6e-9; }
    /*! Equal, or within 0.01 of each other. */
    static bool coefficientsMatch(double a, double b);
    /*! The first entry matching \a v; none: -1 (heat frames) or 0 (vapour). */
    int findPredefined(double v) const;
    void selectCoefficient(double v);
    void applyPredefined(int index);
    void cbb_predefinedChange();
    void coefficientEditDone();
    void vapourCoefficientEditDone();

    std::vector<PredefinedValue>            predefined;
    double                                  userDefinedValue = 8.0;
    QComboBox *                             cbb_predefined;
    PLATFORM::Tfrm_validatingDoubleEdit *   frm_valdbledit_value;       ///< the heat coefficient
    PLATFORM::Tfrm_validatingDoubleEdit *   frm_valdbledit_vaporTransCoeff = nullptr;
    PLATFORM::Tfrm_validatingDoubleEdit *   frm_valdbledit_slope = nullptr;
    PLATFORM::Tfrm_validatingDoubleEdit *   frm_valdbledit_exponent = nullptr;

private:
    void showValue(PLATFORM::Tfrm_validatingDoubleEdit * edit, double v);
    void setCoefficientRowsEnabled(bool on);

    bool    m_vapour;
    bool    m_velocity;
    bool    m_guard = true;
};

} // namespace MORVENA

#endif // GUI_EXCHANGECOEFFICIENTFRAME_H
