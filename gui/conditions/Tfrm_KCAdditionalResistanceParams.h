#ifndef GUI_TFRM_KCADDITIONALRESISTANCEPARAMS_H
#define GUI_TFRM_KCADDITIONALRESISTANCEPARAMS_H

#include "gui/conditions/Tfrm_KCParametersBase.h"

class QCheckBox;
class QLabel;

namespace PLATFORM {
class Tfrm_validatingDoubleEdit;
}

namespace MORVENA {

/*! Additional resistances between material layers: heat, vapour (as
    sd-value), liquid water, air and (hidden) salt, each switched on by its
    row's box and made a barrier (1e50, no flux) by "Barrier". */
class Tfrm_KCAdditionalResistanceParams : public Tfrm_KCParametersBase {
    Q_OBJECT
public:
    enum Row { HEAT, VAPOUR, WATER, AIR, SALT, NUM_ROWS };

    /*! A value at or above this loads as a barrier; a confirmed entry above
        it becomes one. */
    static constexpr double BARRIER_LIMIT = 1e20;
    static constexpr double BARRIER = 1e50;

    explicit Tfrm_KCAdditionalResistanceParams(QWidget * parent = nullptr);
    void loadCondition(const MorContactCond & cond) override;
    bool storeCondition(MorContactCond & cond) override;
    bool checkValues() override;
    int captionWidth() override;

    void enableResistanceRow(int row, bool on);
    void switchClick(int row);
    void barrierClick(int row);
    void resistanceEditDone(int row);

    /*! The sd-value in m of a vapour diffusion resistance in m/s. */
    static double sdValueOfResistance(double resistance);

    QCheckBox *     switches[NUM_ROWS];
    QCheckBox *     barriers[NUM_ROWS];
    QLabel *        captions[NUM_ROWS];
    QLabel *        units[NUM_ROWS];
    PLATFORM::Tfrm_validatingDoubleEdit * edits[NUM_ROWS];

protected:
    std::string errorPrefix() const override { return "Error one or more input fileds:\n"; }
};

} // namespace MORVENA

#endif // GUI_TFRM_KCADDITIONALRESISTANCEPARAMS_H
