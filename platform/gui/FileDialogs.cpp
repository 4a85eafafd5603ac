#include "platform/gui/FileDialogs.h"

namespace PLATFORM {

namespace {

std::vector<std::string> split(const std::string & text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string trimmed(const std::string & text) {
    const std::string::size_type first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> qtEntries(const std::string & filter) {
    std::vector<std::string> entries;
    if (filter.empty())
        return entries;
    const std::vector<std::string> parts = split(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string description = trimmed(parts[i]);
        if (!description.empty() && description.back() == ')') {
            const std::string::size_type open = description.rfind('(');
            if (open != std::string::npos)
                description = trimmed(description.substr(0, open));
        }
        std::string patterns;
        for (std::string pattern : split(parts[i + 1], ';')) {
            pattern = trimmed(pattern);
            if (pattern.empty())
                continue;
            if (pattern == "*.*")
                pattern = "*";
            patterns += (patterns.empty() ? "" : " ") + pattern;
        }
        if (patterns.empty())
            continue;
        entries.push_back((description.empty() ? std::string() : description + " ") + "(" + patterns + ")");
    }
    return entries;
}

} // namespace

std::string qtFileFilter(const std::string & filter) {
    std::string result;
    for (const std::string & entry : qtEntries(filter))
        result += (result.empty() ? "" : ";;") + entry;
    return result;
}

std::string qtFileFilterEntry(const std::string & filter, int index) {
    const std::vector<std::string> entries = qtEntries(filter);
    if (index < 1 || index > static_cast<int>(entries.size()))
        return std::string();
    return entries[static_cast<std::size_t>(index - 1)];
}

std::string withDefaultExtension(const std::string & fileName, const std::string & defaultExt) {
    if (fileName.empty() || defaultExt.empty())
        return fileName;
    const std::string::size_type slash = fileName.rfind('/');
    const std::string::size_type dot = fileName.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1))
        return fileName;
    return fileName + "." + defaultExt;
}

} // namespace PLATFORM
