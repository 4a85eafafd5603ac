#ifndef GUI_MATERIALEDITORSERVICES_H
#define GUI_MATERIALEDITORSERVICES_H

#include "gui/materials/MaterialEditQuestions.h"

namespace PLATFORM {
class ModalRunner;
}

namespace MORVENA {

class MorConfig;

/*! What the material editor's dialogs share: the runner of their modal
    forms (that of the simulation dialogs unless one is installed), the
    settings, and the questions of the models answered with the process's
    message boxes (PLATFORM::GuiServices). Not owned; GUI thread only. */
class MaterialEditorServices {
public:
    static PLATFORM::ModalRunner & runner();
    static void setRunner(PLATFORM::ModalRunner * runner);
    static MorConfig & config();
    /*! The models' questions as message boxes ("Morvena Info" boxes for
        information). */
    static MaterialEditQuestions & questions();
};

} // namespace MORVENA

#endif // GUI_MATERIALEDITORSERVICES_H
