// The converter's window state: the scan of a folder, the description of
// the selected files, the conversion choices and the help.

#include "resultconv/ConverterModel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/HelpViewer.h"
#include "base/Path.h"
#include "resultconv/ConversionOptions.h"
#include "resultconv/ConverterDialogs.h"
#include "resultconv/ProgressView.h"
#include "resultconv/SelectionSummary.h"

namespace RESULTCONV {

namespace fs = std::filesystem;

namespace {

/// The text that marks a result file in its first line.
const char * const RESULT_MARKER = "Morvena 5 Output";
/// The first line is read no further than this: the marker stands at its start.
const std::size_t FIRST_LINE_LIMIT = 65536;

/// True when the first line of \a path holds the result marker; false for
/// anything that cannot be opened or read (folders included). Only regular
/// files are opened: opening a named pipe or a device waits for a peer that
/// may never come, and the window would wait with it.
bool hasResultMarker(const std::string & path) {
    // With an error code the check reports a missing or unreadable path as false instead of
    // throwing.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    char c;
    // The size is tested before a character is taken, so a large file without a line break costs
    // at most the limit in memory. The end of the file also ends the loop, and what was read so
    // far is still searched.
    while (line.size() < FIRST_LINE_LIMIT && in.get(c) && c != '\n')
        line += c;
    return line.find(RESULT_MARKER) != std::string::npos;
}

bool isFolder(const std::string & text) {
    std::error_code ec;
    return !text.empty() && fs::is_directory(text, ec);
}

} // namespace

std::string ConverterModel::ChoiceList::selectedText() const {
    // An index of -1 or one beyond the list gives an empty text, which is also the answer for an
    // empty list.
    if (itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= items.size())
        return std::string();
    return items[static_cast<std::size_t>(itemIndex)];
}

// The dialogs object is abstract and held by reference, so it must outlive the model. The model
// starts with one blank row and no conversion on offer.
ConverterModel::ConverterModel(ConverterDialogs & dialogs, ProgressView & progress, const std::string & hostFolder) :
    m_dialogs(dialogs),
    m_progress(progress),
    m_hostFolder(hostFolder),
    m_helpFolder(hostFolder + "/resultconv_help")
{
    resetFileList(false);
}

ConverterModel::~ConverterModel() = default;

void ConverterModel::message(int type, const std::string & text) {
    m_dialogs.messageBox(static_cast<ConverterDialogs::BoxType>(type), text);
}

// The first column takes 40 percent but at least 180; the second gets the rest less 2. A width of
// 600 gives 240 and 358, a width of 400 gives 180 and 218.
std::pair<int, int> ConverterModel::fileListColumnWidths(int clientWidth) {
    const int first = std::max(180, static_cast<int>(0.4 * clientWidth));
    return std::make_pair(first, clientWidth - first - 2);
}

// Unlike refresh(), this shows no message for a path that is not a folder, so an incomplete path
// just leaves the list empty.
void ConverterModel::directoryChanged(const std::string & text) {
    m_state.directoryText = text;
    resetFileList(false);
    if (isFolder(text))
        scanOutputDirectory(text);
}

// Accepts the rows in either order: (5, 2) becomes 2 to 5. A negative top means no selection and
// sets the bottom to -1 too. The information and choices are not updated here;
// showFileInformation() does that.
void ConverterModel::selectRows(int top, int bottom) {
    if (top > bottom)
        std::swap(top, bottom);
    m_state.selectionTop = top;
    m_state.selectionBottom = top < 0 ? -1 : bottom;
}

void ConverterModel::formShow() {
    resetFileList(false);
    if (m_state.directoryText != m_hostFolder)
        refresh();
}

void ConverterModel::refresh() {
    resetFileList(false);
    if (m_state.directoryText.empty())
        m_state.directoryText = m_hostFolder + "/examples";
    const std::string path = m_state.directoryText;
    if (isFolder(path))
        scanOutputDirectory(path);
    else {
        message(ConverterDialogs::ERROR_BOX, "Invalid directory!");
        resetFileList(false);
    }
}

// Returns the list to one blank row. With enable false the records are dropped as well; the scan
// passes true because it has just filled them and still needs them.
void ConverterModel::resetFileList(bool enable) {
    m_state.selectionTop = 0;
    m_state.selectionBottom = 0;
    m_state.rows.assign(1, std::make_pair(std::string(), std::string()));
    m_state.informationLines.clear();
    m_state.fileListEnabled = enable;
    if (!enable) {
        m_fileInfos.clear();
        m_fileNames.clear();
    }
    // Has to follow the clearing above, since the choices depend on whether file records exist.
    updateConversionChoices(SelectionSummary());
}

void ConverterModel::scanOutputDirectory(const std::string & directory) {
    m_fileInfos.clear();
    std::error_code ec;
    // An error while stepping through the folder ends the loop without an exception, and the files
    // found until then are still listed.
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string full = directory + "/" + it->path().filename().string();
        if (!hasResultMarker(full))
            continue;
        // a damaged header is listed with what could be read
        Record & record = m_fileInfos[full];
        record = Record();
        std::string ignored;
        try {
            // The record is already in the map at this point, so a read that throws still leaves
            // an entry for the file.
            record.read(full, true, ignored, true, nullptr, false);
        }
        catch (const std::exception &) {
        }
    }
    if (m_fileInfos.empty()) {
        resetFileList(false);
        return;
    }
    // Must come before the rows are filled, because it replaces them with the blank row.
    resetFileList(true);
    m_fileNames.clear();
    for (const auto & entry : m_fileInfos)
        m_fileNames.push_back(entry.first);
    // Groups the files by data format. The stable sort keeps the order of the map within a format.
    std::stable_sort(m_fileNames.begin(), m_fileNames.end(), [this](const std::string & a, const std::string & b) {
        return m_fileInfos.at(a).m_dataFormat < m_fileInfos.at(b).m_dataFormat;
    });
    // Rows and m_fileNames are filled in the same order: a row number is used as an index into
    // m_fileNames when files are looked up, so neither may be sorted alone.
    m_state.rows.clear();
    for (const std::string & path : m_fileNames)
        m_state.rows.emplace_back("[" + fs::path(path).filename().string() + "]", m_fileInfos.at(path).m_quantity);
    m_outputDirectory = directory;
    m_state.selectionTop = 0;
    m_state.selectionBottom = static_cast<int>(m_fileNames.size()) - 1;
    showFileInformation();
}

void ConverterModel::showFileInformation() {
    m_state.informationLines.clear();
    m_state.mergeSameQuantityEnabled = false;
    if (m_fileInfos.size() != m_state.rows.size()) {
        message(ConverterDialogs::WARNING_BOX, "File list and file mapping size mismatch!");
        return;
    }
    const int top = m_state.selectionTop;
    const int bottom = m_state.selectionBottom;
    // Without a selection the information stays empty and merging stays off, while the conversion
    // choices are left as they were.
    if (top < 0)
        return;
    // Merging needs at least two rows, and add() must accept each file. The loop goes on after a
    // refusal, because the summary has to cover the whole selection.
    bool mergeable = bottom > top;
    SelectionSummary summary;
    for (int pos = top; pos <= bottom; ++pos) {
        const auto it = (static_cast<std::size_t>(pos) < m_fileNames.size())
                        ? m_fileInfos.find(m_fileNames[static_cast<std::size_t>(pos)]) : m_fileInfos.end();
        if (it == m_fileInfos.end()) {
            message(ConverterDialogs::ERROR_BOX, "Somehow the file string grid, the file name vector and the file "
                    "info mapping got out of sync. Close program and start new!");
            continue;
        }
        if (!summary.add(it->second))
            mergeable = false;
    }
    m_state.informationLines = summary.informationLines(mergeable);
    m_state.mergeSameQuantityEnabled = mergeable;
    updateConversionChoices(summary);
}

void ConverterModel::mouseWheelDown() {
    const int last = static_cast<int>(m_state.rows.size()) - 1;
    // The wheel reduces a selection to one row, counted from its top: rows 2 to 5 become row 3 on
    // the way down and row 1 on the way up. The last and first row are the limits.
    m_state.selectionTop = m_state.selectionBottom = std::min(m_state.selectionTop + 1, last);
    showFileInformation();
}

void ConverterModel::mouseWheelUp() {
    m_state.selectionTop = m_state.selectionBottom = std::max(m_state.selectionTop - 1, 0);
    showFileInformation();
}

void ConverterModel::updateConversionChoices(const SelectionSummary & summary) {
    State & s = m_state;
    // Everything is switched off first, so the early returns below leave no choice from an earlier
    // selection behind.
    s.tecplotConvertEnabled = s.tecplotAutoConvertEnabled = false;
    s.tecplotChoice = ChoiceList();
    s.geometryChoiceEnabled = s.geometryExportEnabled = false;
    s.genericConvertEnabled = s.genericAutoConvertEnabled = false;
    s.genericChoice = ChoiceList();
    if (m_fileInfos.empty())
        return;
    s.tecplotAutoConvertEnabled = s.genericAutoConvertEnabled = true;

    // Joining files needs several rows, one common time unit, a first index that is not -1 and a
    // single type.
    const bool joinable = s.selectionTop != s.selectionBottom && summary.timeUnit != SelectionSummary::MIXED_TEXT &&
                          !summary.indices.empty() && summary.indices[0] != -1 &&
                          summary.type != SelectionSummary::MIXED;
    auto fill = [](ChoiceList & list, const std::vector<std::string> & options, std::initializer_list<int> entries,
                   int selected) {
        // The selected number is a position in this shortened list, not an option number. With
        // entries 0 and 4 and selected 1, the joined X-Y plot, option 4, is preselected.
        list.enabled = true;
        for (int e : entries)
            list.items.push_back(options[static_cast<std::size_t>(e)]);
        list.itemIndex = selected;
    };
    const std::vector<std::string> & tecplot = ConversionOptions::tecplot();
    const std::vector<std::string> & generic = ConversionOptions::generic();
    switch (summary.dataFormat) {
        case 0:
            if (joinable)
                fill(s.tecplotChoice, tecplot, { 0, 4 }, 1);
            else
                fill(s.tecplotChoice, tecplot, { 0 }, 0);
            fill(s.genericChoice, generic, { 0 }, 0);
            break;
        case 1:
            if (joinable)
                fill(s.tecplotChoice, tecplot, { 1, 6, 5 }, 1);
            else
                fill(s.tecplotChoice, tecplot, { 1, 6 }, 0);
            fill(s.genericChoice, generic, { 1 }, 0);
            break;
        case 2:
            fill(s.tecplotChoice, tecplot, { 2, 1 }, 0);
            fill(s.genericChoice, generic, { 2, 3 }, 0);
            break;
        case 3:
            fill(s.tecplotChoice, tecplot, { 3, 1 }, 0);
            fill(s.genericChoice, generic, { 4 }, 0);
            break;
        default:
            // Other formats keep the automatic conversion enabled from above, but offer no list
            // and no manual conversion.
            return;
    }
    s.tecplotConvertEnabled = s.genericConvertEnabled = true;
    // Format 0 is the one offered format without geometry choices.
    if (summary.dataFormat != 0)
        s.geometryChoiceEnabled = s.geometryExportEnabled = true;
}

void ConverterModel::addProgressLines(const std::string & text) {
    std::istringstream in(text);
    std::string line;
    // A line break at the end adds no blank line, and an empty text adds nothing.
    while (std::getline(in, line))
        m_progress.addLine(line);
}

bool ConverterModel::showHelp(void * window) {
    static const char * const TOPIC = "Introduction";
    std::intptr_t shown = 0;
    // Set before the try block so that the error message can name a page even when the viewer or
    // the path throws.
    std::string page = m_helpFolder + "/" + TOPIC + ".htm";
    std::string reason;
    try {
        ZBL::HtmlHelpA & help = ZBL::HtmlHelpA::instance();
        page = (ZBL::Path(m_helpFolder) / (std::string(TOPIC) + ".htm")).str();
        shown = help.show(ZBL::HtmlHelpA::HH_DISPLAY_TOPIC, ZBL::Path(m_helpFolder), TOPIC, window);
        if (shown == 0)
            reason = help.failureReason();
    }
    catch (const std::exception &) {
        shown = 0;
    }
    // The page the viewer was asked for, and why it showed nothing when
    // the viewer told (the program that opens pages is missing).
    if (shown == 0)
        message(ConverterDialogs::ERROR_BOX,
                "Unable to open help file '" + page + "'!" + (reason.empty() ? std::string() : "\n" + reason));
    return shown != 0;
}

void ConverterModel::mergeSameQuantity() {
    message(ConverterDialogs::ERROR_BOX, "Feature is not implemented yet!");
}

std::vector<std::string> ConverterModel::selectedFiles() const {
    std::vector<std::string> files;
    const int top = m_state.selectionTop;
    if (top < 0)
        return files;
    // After a reset the selection is row 0 while m_fileNames is empty. The size test then yields
    // an empty list instead of reading past the end.
    for (int pos = top; pos <= m_state.selectionBottom && static_cast<std::size_t>(pos) < m_fileNames.size(); ++pos)
        files.push_back(m_fileNames[static_cast<std::size_t>(pos)]);
    return files;
}

} // namespace RESULTCONV
