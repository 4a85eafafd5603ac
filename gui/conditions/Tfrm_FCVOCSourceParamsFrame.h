#ifndef GUI_TFRM_FCVOCSOURCEPARAMSFRAME_H
#define GUI_TFRM_FCVOCSOURCEPARAMSFRAME_H

#include "gui/conditions/FCReferencesFrame.h"

namespace MORVENA {

/*! The parameter frame of a simple pollutant source to the gas phase. */
class Tfrm_FCVOCSourceParamsFrame : public FCReferencesFrame {
public:
    explicit Tfrm_FCVOCSourceParamsFrame(QWidget * parent = nullptr);
};

} // namespace MORVENA

#endif // GUI_TFRM_FCVOCSOURCEPARAMSFRAME_H
