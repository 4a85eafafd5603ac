/*
 * Builds the command-line text from the arguments, takes a file path out of it and decides by the
 * extension how that file is opened.
 */
#include "post_processor/main_window/KurvexCommandLine.h"

#include "base/Exception.h"
#include "base/StringUtils.h"

std::string KurvexCommandLine::Join(const std::vector<std::string> & arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += arguments[i];
    }
    return text;
}

ZBL::Path KurvexCommandLine::FileOf(const std::string & text) {
    std::string file = ZBL::trim_copy(text, " \t\r");
    if (!file.empty() && file.front() == '"') {
        file.erase(0, 1);
        // A lone quote is already empty after the erase, and pop_back on an empty string is
        // undefined.
        if (!file.empty())
            file.pop_back();
    }
    const ZBL::Path given(file);
    if (file.empty() || given.isAbsolute())
        return given;
    const ZBL::Path absolute = given.absolutePath();
    // An absolute form that is not valid gives way to the path as given.
    return absolute.isValid() ? absolute : given;
}

KurvexCommandLine::FileKind KurvexCommandLine::KindOf(const ZBL::Path & file) {
    std::string extension;
    try {
        extension = file.extension();
    }
    catch (const ZBL::Exception &) {
        return FileKind::DataFile;
    }
    if (extension == "qpj")
        return FileKind::Project;
    if (extension == "cht")
        return FileKind::ChartFile;
    return FileKind::DataFile;
}
