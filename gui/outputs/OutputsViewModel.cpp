#include "gui/outputs/OutputsViewModel.h"

#include <algorithm>

#include "model/KeywordList.h"
#include "model/MorOutputFile.h"
#include "model/MorProject.h"
#include "platform/ColorTools.h"

namespace MORVENA {

const char * const OutputsViewModel::NO_FILES = "No output specified yet";
const char * const OutputsViewModel::NO_FORMATS = "No formats specified yet";
const char * const OutputsViewModel::NO_GRIDS = "No grids specified yet";

namespace {

// 0x00BBGGRR
const PLATFORM::TColor RED = 0x0000FF, BLUE = 0xFF0000, SKY_BLUE = 0xF0CAA6, GREEN = 0x008000, SILVER = 0xC0C0C0,
                       OLIVE = 0x008080, PURPLE = 0x800080, FUCHSIA = 0xFF00FF, YELLOW = 0x00FFFF,
                       WHITE = 0xFFFFFF, BLACK = 0x000000, GREY = 0x808080, LIGHT_BLUE = 0xFFE0E0,
                       FLUX_TINT = 0xCDFAFF, SELECTION = 0x600000;

/*! One colour per field quantity (MorOutputFormat::field_t). */
const PLATFORM::TColor FIELD_COLOURS[MorOutputFormat::NUM_F] = {
    RED,      RED,      BLUE,     BLUE,     SKY_BLUE, BLUE,     BLUE,     BLUE,     BLUE,     SKY_BLUE, // 0..9
    GREEN,    GREEN,    BLUE,     BLUE,     SKY_BLUE, SILVER,   SILVER,   SILVER,   SILVER,   OLIVE,    // 10..19
    OLIVE,    OLIVE,    OLIVE,    OLIVE,    OLIVE,    PURPLE,   PURPLE,   PURPLE,   RED,      BLUE,     // 20..29
    OLIVE,    SKY_BLUE, SKY_BLUE, SKY_BLUE, RED,      RED,      BLUE,     SKY_BLUE, SKY_BLUE, RED,      // 30..39
    GREEN,    GREEN,    GREEN,    RED,      RED,      RED,      RED,      FUCHSIA                       // 40..47
};

/*! One colour per flux quantity (MorOutputFormat::flux_t). */
const PLATFORM::TColor FLUX_COLOURS[MorOutputFormat::NUM_FX] = {
    RED,    BLUE,   BLUE,   SKY_BLUE, SKY_BLUE, GREEN,  OLIVE,  OLIVE,  // 0..7
    OLIVE,  BLUE,   YELLOW, YELLOW,   YELLOW,   BLUE,   YELLOW, YELLOW  // 8..15
};

/*! The first format of the project named \a name, or null. */
const MorOutputFormat * formatNamed(const MorProject & project, const std::string & name) {
    for (const MorOutputFormat & f : project.outputs.formats)
        if (f.name == name)
            return &f;
    return nullptr;
}

} // namespace

int OutputsViewModel::columnCount(Page page) {
    static const int COUNTS[] = { 4, 6, 2 };
    return COUNTS[page];
}

const char * OutputsViewModel::placeholder(Page page) {
    static const char * const TEXTS[] = { NO_FILES, NO_FORMATS, NO_GRIDS };
    return TEXTS[page];
}

OutputsViewModel::Row OutputsViewModel::header(Page page) {
    switch (page) {
        case FILES: return { "No", "Filename", "Output Format", "Output Grid" };
        case FORMATS: return { "No", "Name", "Type", "Quantity", "[Time]", "[Value]" };
        default: return { "No", "Name" };
    }
}

std::size_t OutputsViewModel::count(const MorProject * project, Page page) {
    if (project == nullptr)
        return 0;
    switch (page) {
        case FILES: return project->outputs.files.size();
        case FORMATS: return project->outputs.formats.size();
        default: return project->outputs.grids.size();
    }
}

const std::string & OutputsViewModel::name(const MorProject & project, Page page, std::size_t index) {
    switch (page) {
        case FILES: return project.outputs.files.at(index).name;
        case FORMATS: return project.outputs.formats.at(index).name;
        default: return project.outputs.grids.at(index).name;
    }
}

std::string OutputsViewModel::quantityText(const MorOutputFormat & format) {
    if (format.quantity < 0)
        return "(unknown)";
    try {
        const char * text = KeywordList::Description(
            format.type == MorOutputFormat::FIELD ? "MorOutputFormat::field_t" : "MorOutputFormat::flux_t",
            format.quantity);
        return text != nullptr ? std::string(text) : std::string("(unknown)");
    }
    catch (...) {
        return "(unknown)";
    }
}

std::vector<OutputsViewModel::Row> OutputsViewModel::rows(const MorProject * project, Page page) {
    std::vector<Row> result{ header(page) };
    const std::size_t n = count(project, page);
    if (n == 0) {
        Row empty(static_cast<std::size_t>(columnCount(page)));
        empty[1] = placeholder(page);
        result.push_back(empty);
        return result;
    }
    const MorOutputs & o = project->outputs;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string number = std::to_string(i + 1);
        switch (page) {
            case FILES: {
                const MorOutputFile & f = o.files[i];
                result.push_back({ number, f.name, f.formatName, f.gridName });
                break;
            }
            case FORMATS: {
                const MorOutputFormat & f = o.formats[i];
                result.push_back({ number, f.name, f.type == MorOutputFormat::FIELD ? "Field" : "Flux",
                                   quantityText(f), f.timeUnit.name(), f.valueUnit.name() });
                break;
            }
            default:
                result.push_back({ number, o.grids[i].name });
                break;
        }
    }
    return result;
}

PLATFORM::TColor OutputsViewModel::quantityColour(int type, int quantity) {
    if (type == MorOutputFormat::FIELD)
        return quantity >= 0 && quantity < MorOutputFormat::NUM_F ? FIELD_COLOURS[quantity] : WHITE;
    return quantity >= 0 && quantity < MorOutputFormat::NUM_FX ? FLUX_COLOURS[quantity] : WHITE;
}

OutputsViewModel::CellColours OutputsViewModel::cellColours(const MorProject * project, Page page, int col, int row,
                                                            const std::string & rowName, bool selected) {
    if (row == 0)
        return { PLATFORM::clBtnFace, BLACK };
    if (rowName == placeholder(page))
        return { WHITE, GREY };
    if (selected && col != 0)
        return { SELECTION, WHITE };
    if (page == GRIDS)
        return { row % 2 == 1 ? LIGHT_BLUE : WHITE, BLACK };
    const MorOutputFormat * format = nullptr;
    if (project != nullptr) {
        if (page == FILES) {
            for (const MorOutputFile & f : project->outputs.files)
                if (f.name == rowName) {
                    format = formatNamed(*project, f.formatName);
                    break;
                }
        }
        else {
            format = formatNamed(*project, rowName);
        }
    }
    if (format == nullptr)
        return { WHITE, BLACK };
    if (col == 0) {
        // the number in the colour that reads on the quantity's colour
        const PLATFORM::TColor colour = quantityColour(format->type, format->quantity);
        return { colour, PLATFORM::ContrastFontColor(colour) };
    }
    return { format->type == MorOutputFormat::FIELD ? WHITE : FLUX_TINT, BLACK };
}

std::vector<int> OutputsViewModel::columnWidths(Page page, int w) {
    switch (page) {
        case FILES: {
            const int format = std::max(100, w * 2 / 7);
            const int grid = std::max(100, w / 7);
            return { 25, w - format - grid - 29, format, grid };
        }
        case FORMATS: {
            const int q = std::min(250, (w - 145) / 2);
            return { 25, w - q - 143, 40, q, 40, 40 };
        }
        default:
            return { 25, w - 26 };
    }
}

OutputsViewModel::ActionStates OutputsViewModel::actionStates(const MorProject * project, Page page) {
    ActionStates s;
    const bool any = count(project, page) > 0;
    s.edit = s.remove = any;
    // Copying is offered for output files only: a format copy would be
    // nothing but a second name of the same definition.
    s.copy = s.visualize = any && page == FILES;
    s.assign = any && page != GRIDS;
    return s;
}

std::string OutputsViewModel::timeUnitCaption(const std::string & unit) {
    return "[" + unit + "]";
}

} // namespace MORVENA
