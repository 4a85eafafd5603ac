/*
 * Gives the material editor's dialogs one access point to the modal runner, the settings and the
 * message boxes. Runner and settings come from SimServices, except that an installed runner takes
 * precedence. The models' questions go through one shared adapter that turns each call into a box
 * of PLATFORM::GuiServices.
 */
#include "gui/materials/MaterialEditorServices.h"

#include "gui/common/SimServices.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

namespace {

// Not owned: whoever installs a runner must keep it alive until it is replaced. Null selects the
// runner of the simulation dialogs.
PLATFORM::ModalRunner * g_runner = nullptr;

class BoxQuestions : public MaterialEditQuestions {
public:
    bool confirm(const std::string & text) override {
        // Only mrYes counts as consent; any other result is a No.
        return PLATFORM::GuiServices::messageBoxes().messageDlg(text, PLATFORM::MsgDlgType::Confirmation,
                                                                PLATFORM::mbYes | PLATFORM::mbNo) == PLATFORM::mrYes;
    }
    void error(const std::string & text) override {
        PLATFORM::GuiServices::messageBoxes().messageDlg(text, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    }
    void captionedError(const std::string & caption, const std::string & text) override {
        PLATFORM::GuiServices::messageBoxes().error(caption, text);
    }
    void information(const std::string & caption, const std::string & text) override {
        PLATFORM::GuiServices::messageBoxes().information(caption, text);
    }
};

} // namespace

PLATFORM::ModalRunner & MaterialEditorServices::runner() {
    return g_runner != nullptr ? *g_runner : SimServices::runner();
}

void MaterialEditorServices::setRunner(PLATFORM::ModalRunner * runner) {
    g_runner = runner;
}

MorConfig & MaterialEditorServices::config() {
    return SimServices::config();
}

MaterialEditQuestions & MaterialEditorServices::questions() {
    static BoxQuestions boxes;
    return boxes;
}

} // namespace MORVENA
