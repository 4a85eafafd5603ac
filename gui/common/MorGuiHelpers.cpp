/*
 * Turns enumeration entries into display text, reads a number with its unit from an edit and a
 * combo into a parameter, and opens files in the configured editor. The one-argument
 * sendFile2TextEdit() only fetches the process-wide configuration, launcher and message boxes and
 * hands them to the other overload, which does the work.
 */
#include "gui/common/MorGuiHelpers.h"

#include <QComboBox>
#include <QLineEdit>

#include "base/Parameter.h"
#include "gui/common/MorConfig.h"
#include "model/KeywordList.h"
#include "platform/ValueText.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ProcessLauncher.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

std::string keywordCaption(const char * enumType, int index) {
    const std::string description = KeywordList::Description(enumType, index);
    return description.empty() ? std::string(KeywordList::Keyword(enumType, index)) : description;
}

std::string keywordDescription(const char * enumType, const std::string & keyword) {
    return KeywordList::Description(enumType, KeywordList::Enumeration(enumType, keyword));
}

void readParameterFromEdit(ZBL::Parameter & p, const char * enumType, int index, QLineEdit * edit,
                           QComboBox * combo) {
    double value = 0;
    // Text that does not parse as a number takes the clear() branch, so a failed entry does not
    // leave the parameter's earlier value in place.
    if (PLATFORM::strToDouble(PLATFORM::modelText(edit->text()), value))
        p.set(KeywordList::Keyword(enumType, index), value, PLATFORM::modelText(combo->currentText()));
    else
        p.clear();
}

void sendFile2TextEdit(const ZBL::Path & file, MorConfig & config, PLATFORM::ProcessLauncher & launcher,
                       PLATFORM::MessageBoxes & boxes) {
    std::string error;
    // A failed start is reported only through the box; callers get no result to test.
    if (!launcher.startDetached(config.editorRequest(file), error))
        boxes.messageDlg("Couldn't start editor. Set editor path manually in configuration options! Error message "
                         "was: " + error,
                         PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
}

void sendFile2TextEdit(const ZBL::Path & file) {
    sendFile2TextEdit(file, MorConfig::instance(), PLATFORM::GuiServices::processLauncher(),
                      PLATFORM::GuiServices::messageBoxes());
}

} // namespace MORVENA
