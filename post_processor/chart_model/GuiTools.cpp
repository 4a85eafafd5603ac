/*
 * Offers helpers without shared state for series colours, text splitting, folders, message boxes
 * and resource texts. The three dialog functions differ in their buttons and all go through
 * showBox, which turns a failure to show the box into a result value. Loading a resource likewise
 * reports problems by its return value and an error text.
 */
#include "post_processor/chart_model/GuiTools.h"

#include <cctype>

#include <QFile>
#include <QFileInfo>

#include "base/Exception.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalResult.h"

namespace {

// Red, green and blue per row. seriesColor uses n as the row index, so its limit of 25 has to
// follow the number of rows.
const unsigned char SERIES_COLORS[25][3] = {
    { 0, 0, 0 }, { 255, 0, 0 }, { 0, 0, 255 }, { 0, 128, 0 }, { 255, 0, 255 },
    { 128, 0, 0 }, { 0, 255, 0 }, { 0, 0, 128 }, { 128, 128, 0 }, { 255, 165, 0 },
    { 128, 0, 128 }, { 0, 255, 255 }, { 46, 139, 87 }, { 64, 224, 208 }, { 135, 206, 235 },
    { 238, 130, 238 }, { 154, 205, 50 }, { 255, 105, 180 }, { 250, 128, 114 }, { 127, 255, 0 },
    { 139, 69, 19 }, { 0, 255, 127 }, { 160, 82, 45 }, { 245, 255, 250 }, { 216, 191, 216 }
};

// Control characters count as blank as well. The casts are needed for UTF-8 text: a byte above 127
// can be a negative char, for which the ctype functions are undefined.
bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0 || std::iscntrl(static_cast<unsigned char>(c)) != 0;
}

std::string trimmed(const std::string & text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

PLATFORM::MsgDlgType boxType(int dialogType) {
    switch (dialogType) {
        case mtWarning: return PLATFORM::MsgDlgType::Warning;
        case mtError: return PLATFORM::MsgDlgType::Error;
        case mtInformation: return PLATFORM::MsgDlgType::Information;
        case mtConfirmation: return PLATFORM::MsgDlgType::Confirmation;
        default: return PLATFORM::MsgDlgType::Custom;
    }
}

int showBox(const std::string & caption, const std::string & text, int dialogType, int buttons) {
    PLATFORM::MessageBoxRequest request;
    request.type = boxType(dialogType);
    request.caption = caption;
    request.text = text;
    request.buttons = buttons;
    try {
        return PLATFORM::GuiServices::messageBoxes().show(request);
    }
    catch (std::exception &) {
        // mrNone equals none of the button results, so a caller that tests for mrYes does not go
        // ahead when no box appeared.
        return PLATFORM::mrNone;
    }
}

} // namespace

// Numbers 0 to 24 come from the table and 25 to 49 are black. Since n is unsigned, a negative
// argument wraps to a large number and gets the fixed colour.
PLATFORM::TColor seriesColor(unsigned int n) {
    if (n >= 50)
        return PLATFORM::rgbColor(112, 128, 144);
    if (n >= 25)
        return PLATFORM::clBlack;
    return PLATFORM::rgbColor(SERIES_COLORS[n][0], SERIES_COLORS[n][1], SERIES_COLORS[n][2]);
}

bool pointInRect(int x, int y, const PLATFORM::SurfaceRect & rect) {
    return rect.left <= x && x <= rect.right && rect.top <= y && y <= rect.bottom;
}

// Trimming first makes the scan start on a word: "  plot  a b " returns "plot" and leaves "a b" in
// the text.
std::string splitFirstWord(std::string & text) {
    text = trimmed(text);
    if (text.empty())
        return std::string();
    std::size_t i = 0;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    std::string word = trimmed(text.substr(0, i));
    // When the word fills the whole text, i equals the size and substr(i + 1) would throw, hence
    // the separate case.
    text = i < text.size() ? trimmed(text.substr(i + 1)) : std::string();
    return word;
}

ZBL::Path folderOfPath(const ZBL::Path & path) {
    if (!path.isValid() || !path.isFile())
        return path;
    try {
        return path.parentPath();
    }
    catch (ZBL::Exception &) {
        return path;
    }
}

void messageDialog(const std::string & caption, const std::string & text, int dialogType) {
    showBox(caption, text, dialogType, PLATFORM::mbOK);
}

int yesNoDialog(const std::string & caption, const std::string & text, int dialogType) {
    return showBox(caption, text, dialogType, PLATFORM::mbYes | PLATFORM::mbNo);
}

int yesNoCancelDialog(const std::string & caption, const std::string & text, int dialogType) {
    return showBox(caption, text, dialogType, PLATFORM::mbYes | PLATFORM::mbNo | PLATFORM::mbCancel);
}

bool loadResourceText(std::ostringstream & target, const std::string & module, const std::string & moduleName,
                      const std::string & resourceName, std::string & errorText) {
    std::string path = resourceName;
    // A name that starts with ":/" is already complete and ignores the module. Otherwise a slash
    // is added only if the module lacks one: ":/kurvex" and "Default.pal" give
    // ":/kurvex/Default.pal".
    if (!module.empty() && resourceName.rfind(":/", 0) != 0)
        path = module + (module.back() == '/' ? "" : "/") + resourceName;
    QFile file(QString::fromStdString(path));
    // Only the program's own resources, never a file of the file system.
    if (path.rfind(":/", 0) != 0 || !file.exists()) {
        errorText += "Cannot find Ressource in: " + moduleName + "\nbecause: resource '" + path + "' does not exist";
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        errorText += "Cannot load Ressource from: " + moduleName + "\nbecause: " + file.errorString().toStdString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // The target is written only after this test, so every false result leaves it as it was.
    if (bytes.isEmpty())
        return false;
    target.write(bytes.constData(), bytes.size());
    return true;
}
