#ifndef GUI_TFRM_KCFOILADAPTIVEPARAMSFRAME_H
#define GUI_TFRM_KCFOILADAPTIVEPARAMSFRAME_H

#include <utility>
#include <vector>

#include "gui/conditions/Tfrm_KCParametersBase.h"

class QComboBox;
class QCPGraph;
class QCustomPlot;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace MM {
class Foils;
}

namespace MORVENA {

/*! A vapour retarder whose sd-value depends on the relative humidity, from
    the settings' foil products with sd(rh) functions: for both diffusion
    directions (direction-dependent) or one (direction-independent). The
    chosen product's curves are drawn over the relative humidity in %. A
    loaded condition that matches no product becomes a new product of the
    list. Raises no change events. */
class Tfrm_KCFoilAdaptiveParamsFrame : public Tfrm_KCParametersBase {
    Q_OBJECT
public:
    Tfrm_KCFoilAdaptiveParamsFrame(QWidget * parent, bool directionDependent);

    void loadCondition(const MorContactCond & cond) override;
    bool storeCondition(MorContactCond & cond) override;
    bool checkValues() override;
    int captionWidth() override;

    MM::Foils * findFoil(const std::string & name);
    bool foilMatchesCondition(const MM::Foils & p, const MorContactCond & c) const;
    void showProduct(const MM::Foils * p);
    void showCurveGroups(bool on);
    void cbb_productChange();

    bool directionDependent() const { return m_dependent; }

    QGroupBox *     grp_chart;
    QComboBox *     cbb_productSelection;
    QCustomPlot *   chart_sdCurves;
    QCPGraph *      lnsrs_sdPlus;
    QCPGraph *      lnsrs_sdMinus;
    QGroupBox *     grp_installation;
    QRadioButton *  rb_positiveDir;
    QRadioButton *  rb_negativeDir;
    QGroupBox *     grp_productComments;
    QLabel *        lbl_productComment;
    /*! The drawn points (100 * rh, sd) of the two series. */
    std::vector<std::pair<double, double>> sdPlusPoints;
    std::vector<std::pair<double, double>> sdMinusPoints;

protected:
    std::string errorPrefix() const override { return "Error in given foil selection.\n"; }

private:
    std::vector<MM::Foils> & products();
    void clearSeries();

    bool m_dependent;
    bool m_guard = true;
};

} // namespace MORVENA

#endif // GUI_TFRM_KCFOILADAPTIVEPARAMSFRAME_H
