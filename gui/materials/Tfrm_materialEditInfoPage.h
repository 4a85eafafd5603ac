#ifndef GUI_TFRM_MATERIALEDITINFOPAGE_H
#define GUI_TFRM_MATERIALEDITINFOPAGE_H

#include "gui/materials/Tfrm_materialEditFrameBase.h"

namespace MORVENA {

/*! The three pages of static text of the material editor: on the flags
    (kind FLAGS), the basic parameters (PARAMETERS) and the material
    functions (FUNCTIONS). */
class Tfrm_materialEditInfoPage : public Tfrm_materialEditFrameBase {
    Q_OBJECT
public:
    enum Kind { FLAGS, PARAMETERS, FUNCTIONS };
    Tfrm_materialEditInfoPage(Kind kind, MaterialEditModel & model, const std::function<int(int)> & changeCallback,
                              QWidget * parent);
};

} // namespace MORVENA

#endif // GUI_TFRM_MATERIALEDITINFOPAGE_H
