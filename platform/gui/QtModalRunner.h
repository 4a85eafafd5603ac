#ifndef PLATFORM_GUI_QTMODALRUNNER_H
#define PLATFORM_GUI_QTMODALRUNNER_H

#include "platform/gui/ModalRunner.h"

namespace PLATFORM {

/*! Runs a form in Qt's modal loop. */
class QtModalRunner : public ModalRunner {
public:
    int run(ModalForm & form) override;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_QTMODALRUNNER_H
