/*
 * Turns chart windows into the text lines of a collection file and reads such a file back into
 * paths. Write joins what Lines returns and passes it to a file writer that is committed at the
 * end; Read loads the file into one bounded buffer, cuts it at line feeds and checks each line
 * before keeping it. Opening the paths is left to the caller, who sorts them with IsChartFile and
 * IsExistingFile.
 */
#include "post_processor/main_window/ChartCollection.h"

#include <fstream>
#include <sstream>

#include "base/Exception.h"
#include "base/Path.h"
#include "base/SafeFileWriter.h"

const std::size_t ChartCollection::MaxLines = 10000;
const std::size_t ChartCollection::MaxLineLength = 4096;
const std::size_t ChartCollection::MaxListedMissing = 20;

namespace {

std::string absoluteText(const std::string & file) {
    try {
        return ZBL::Path(file).absolutePath().str();
    }
    catch (const ZBL::Exception &) {
        // A name that cannot be made absolute is listed as it stands, so one bad name does not
        // stop the whole save.
        return file;
    }
}

} // namespace

std::vector<std::string> ChartCollection::Lines(const std::vector<Window> & windows) {
    std::vector<std::string> lines;
    for (const Window & window : windows) {
        if (!window.chartFilePath.empty()) {
            lines.push_back(window.chartFilePath);
            continue;
        }
        for (const std::string & file : window.dataFiles)
            lines.push_back(absoluteText(file));
    }
    return lines;
}

void ChartCollection::Write(const std::string & file, const std::vector<Window> & windows) {
    const char * const FUNC_ID = "[ChartCollection::Write]";
    std::string text;
    for (const std::string & line : Lines(windows))
        text += line + "\n";
    ZBL::SafeFileWriter writer(file);
    // Each step runs only when the one before it succeeded, so commit is not reached after a
    // failed write.
    if (!writer.open() || !writer.write(text) || !writer.commit())
        throw ZBL::Exception("Cannot write file '" + file + "'.", FUNC_ID);
}

std::vector<std::string> ChartCollection::Read(const std::string & file) {
    const char * const FUNC_ID = "[ChartCollection::Read]";
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ZBL::Exception("Cannot open chart collection '" + file + "'.", FUNC_ID);
    // The longest file that can hold MaxLines lines of MaxLineLength bytes.
    const std::size_t maxBytes = MaxLines * (MaxLineLength + 2) + 3;
    std::string text;
    // One byte more than allowed is asked for: a count of maxBytes + 1 proves the file too long
    // without reading the rest. A shorter file ends the read with eof and fail set, which is
    // normal here, so only bad() counts as an error.
    text.resize(maxBytes + 1);
    in.read(&text[0], static_cast<std::streamsize>(text.size()));
    if (in.bad())
        throw ZBL::Exception("Cannot read chart collection '" + file + "'.", FUNC_ID);
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes)
        throw ZBL::Exception("Chart collection '" + file + "' is too long.", FUNC_ID);
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);

    std::vector<std::string> paths;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string where = "Chart collection '" + file + "', line " + std::to_string(lineNumber) + ": ";
        if (line.size() > MaxLineLength)
            throw ZBL::Exception(where + "line longer than " + std::to_string(MaxLineLength) + " characters.",
                                 FUNC_ID);
        if (line.find('\0') != std::string::npos)
            throw ZBL::Exception(where + "not a text line.", FUNC_ID);
        // Blank lines are skipped but have been counted, so the line number in a message matches
        // the one in an editor.
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        // Checked before the push, so exactly MaxLines entries pass and only the next non-blank
        // line throws.
        if (paths.size() == MaxLines)
            throw ZBL::Exception(where + "more than " + std::to_string(MaxLines) + " entries.", FUNC_ID);
        paths.push_back(line);
    }
    return paths;
}

bool ChartCollection::IsChartFile(const std::string & path) {
    try {
        return ZBL::Path(path).extension() == "cht";
    }
    catch (const ZBL::Exception &) {
        return false;
    }
}

bool ChartCollection::IsExistingFile(const std::string & path) {
    try {
        return ZBL::Path(path).isFile();
    }
    catch (const ZBL::Exception &) {
        return false;
    }
}

std::string ChartCollection::MissingText(const std::string & collection, const std::vector<std::string> & missing) {
    std::string text = "Chart collection '" + collection + "': " + std::to_string(missing.size()) +
                       (missing.size() == 1 ? " file does" : " files do") + " not exist and will not be opened:";
    for (std::size_t i = 0; i < missing.size() && i < MaxListedMissing; ++i)
        text += "\n" + missing[i];
    // With 23 missing files, 20 are named and the text ends in "... and 3 more."
    if (missing.size() > MaxListedMissing)
        text += "\n... and " + std::to_string(missing.size() - MaxListedMissing) + " more.";
    return text;
}
