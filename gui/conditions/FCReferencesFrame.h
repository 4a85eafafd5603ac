#ifndef GUI_FCREFERENCESFRAME_H
#define GUI_FCREFERENCESFRAME_H

#include <string>
#include <utility>
#include <vector>

#include "gui/conditions/Tfrm_FCParametersBase.h"

namespace MORVENA {

class Tfrm_DirectionSelection;

/*! A field condition frame of climate references only: one chooser per
    reference, "No Parameter" or, with a flow direction, the direction
    choice kept in FLOW_DIRECTION (0 left, 1 right, 2 top, 3 bottom; unit
    "-"). Its entries always check out. */
class FCReferencesFrame : public Tfrm_FCParametersBase {
    Q_OBJECT
public:
    typedef std::vector<std::pair<const char *, MorClimateCond::condition_t>> References;

    FCReferencesFrame(QWidget * parent, const References & references, bool flowDirection,
                      const std::string & explanation);

    void loadCondition(const MorFieldCond & cond) override;
    bool storeCondition(MorFieldCond & cond) override;
    bool checkValues() override {
        errorText.clear();
        return true;
    }

    /*! The direction of a condition: FLOW_DIRECTION truncated to an
        integer; 0 (left) when it is empty or not 1 to 3. */
    static int flowDirection(const MorFieldCond & cond);

    Tfrm_DirectionSelection * frm_DirectionSelection1 = nullptr;    ///< null without flow direction
};

} // namespace MORVENA

#endif // GUI_FCREFERENCESFRAME_H
