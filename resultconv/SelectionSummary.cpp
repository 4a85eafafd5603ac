/*
 * Folds the headers of several result files into one description and turns that into text lines.
 * add() takes one file at a time and updates the member fields; a code or text there is unset,
 * agreed on so far, or mixed, and later files cannot undo a mixed mark. informationLines() reads
 * the folded fields without changing them. Both bear on merging: add() reports differing texts
 * through its result, informationLines() unusable type codes through its flag.
 */
#include "resultconv/SelectionSummary.h"

namespace RESULTCONV {

using MORVENA5_OUTPUT_FILE_FILTERS::Grid;
using MORVENA5_OUTPUT_FILE_FILTERS::MaterialDef;
using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;

const char * const SelectionSummary::MIXED_TEXT = "<...>";

namespace {

/// Folds a text: copied while unset, mixed when it differs. False when it differs.
bool foldText(std::string & combined, const std::string & text) {
    if (combined.empty()) {
        combined = text;
        return true;
    }
    // Once mixed, a further ordinary text differs from "<...>" too, so the mark stays and the
    // result is false again.
    if (combined != text) {
        combined = SelectionSummary::MIXED_TEXT;
        return false;
    }
    return true;
}

/// Folds a code: taken while unset, mixed when it differs.
void foldCode(int & combined, int value, int unset) {
    // With unset 2, the values 0, 0, 1, 0 leave 0, 0, -2, -2: the mixed code equals neither the
    // unset value nor a valid code.
    if (combined == unset)
        combined = value;
    else if (combined != value)
        combined = SelectionSummary::MIXED;
}

// Compares entry by entry, so the same materials in another order count as different.
bool sameMaterials(const std::vector<MaterialDef> & a, const std::vector<MaterialDef> & b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].number != b[i].number || a[i].color.toWindowsColor() != b[i].color.toWindowsColor() ||
            a[i].name != b[i].name)
            return false;
    }
    return true;
}

/// The label padded to 15 characters, then ": ".
std::string label(const char * text) {
    // "Output type" has 11 characters and gets 4 spaces, which lines up the values after the
    // colons.
    std::string s(text);
    if (s.size() < 15)
        s.append(15 - s.size(), ' ');
    return s + ": ";
}

// The unset codes lie outside their text tables, as the mixed code does, so both come out as
// "<...>".
const char * codeText(int code, const std::vector<const char *> & texts) {
    if (code >= 0 && static_cast<std::size_t>(code) < texts.size())
        return texts[static_cast<std::size_t>(code)];
    return SelectionSummary::MIXED_TEXT;
}

} // namespace

bool SelectionSummary::add(const Morvena5OutputData & file) {
    bool sameTexts = foldText(quantity, file.m_quantity);
    foldCode(type, file.m_type, 2);
    foldCode(spaceType, file.m_spaceType, 3);
    foldCode(timeType, file.m_timeType, 3);
    // The call stands left of && so that the unit is folded even when an earlier text differed;
    // the other way round, it would be skipped.
    sameTexts = foldText(valueUnit, file.m_valueUnit) && sameTexts;
    sameTexts = foldText(timeUnit, file.m_timeUnit) && sameTexts;

    if (indices.empty())
        indices = file.m_nums;
    else {
        // Two lists of one number each are not compared: {5} followed by {9} keeps {5}. A mixed
        // {-1} stays as it is, whatever list follows.
        bool differ = indices.size() != file.m_nums.size();
        if (!differ && indices.size() > 1)
            differ = indices != file.m_nums;
        if (differ)
            indices.assign(1, -1);
    }

    foldCode(dataFormat, static_cast<int>(file.m_dataFormat), 4);

    const int fileGeometry = (file.m_grid.kind == Grid::KIND_UNKNOWN) ? -1 : static_cast<int>(file.m_grid.kind);
    // Until a file with a known grid kind arrives, each file replaces the grid size and the
    // materials. After that the sizes stay fixed and only the kind and materials are compared.
    if (geometryType == -1) {
        geometryType = fileGeometry;
        columnCount = file.m_grid.xWidths.size();
        rowCount = file.m_grid.yWidths.size();
        materials = file.m_materials;
    }
    else {
        if (geometryType != fileGeometry)
            geometryType = MIXED;
        if (!sameMaterials(materials, file.m_materials))
            materials.clear();
    }
    return sameTexts;
}

std::vector<std::string> SelectionSummary::informationLines(bool & mergeable) const {
    std::vector<std::string> lines;
    const char * typeText = codeText(type, { "FIELD OUTPUT", "FLUX OUTPUT" });
    const char * spaceText = codeText(spaceType, { "SINGLE", "MEAN", "INTEGRAL" });
    const char * timeText = codeText(timeType, { "NONE", "MEAN", "INTEGRAL" });
    // The flag is only ever cleared here, so the caller has to set it to true beforehand. Unset
    // codes clear it as well as mixed ones.
    if (type < 0 || type > 1 || spaceType < 0 || spaceType > 2 || timeType < 0 || timeType > 2)
        mergeable = false;
    lines.push_back(label("Output type") + typeText);
    lines.push_back(label("Quantity/Flux") + quantity);
    lines.push_back(label("Space type") + spaceText);
    lines.push_back(label("Time type") + timeText);
    lines.push_back(label("Value unit") + valueUnit);
    lines.push_back(label("Time unit") + timeUnit);
    lines.push_back(label("Data format") +
                    codeText(dataFormat, { "2D [time, value]", "3D [time, vector]", "4D [time, matrix]",
                                           "4D [time, matrix of pairs]" }));
    const char * countLabel = (type == 0) ? "Elements" : (type == 1) ? "Sides" : "Elements/Sides";
    // A mixed type (-2) still shows the count if the lists agree, under the label
    // "Elements/Sides"; an unset type does not.
    if (!indices.empty() && indices[0] != -1 && type != 2)
        lines.push_back(label(countLabel) + std::to_string(indices.size()));
    else
        lines.push_back(label(countLabel) + MIXED_TEXT);
    lines.push_back("");
    lines.push_back("Materials: " + (materials.empty() ? std::string(MIXED_TEXT) : std::to_string(materials.size())));
    lines.push_back(std::string("Geometry: ") +
                    codeText(geometryType, { "Plane 1D structure", "Plane 2D structure",
                                             "Rotation symmetric 3D structure" }));
    // The sizes come from one file, so the line is left out when the geometry is mixed or unset.
    // Sizes 1 and 20 give "1 column, 20 rows".
    if (geometryType >= 0 && columnCount > 0 && rowCount > 0)
        lines.push_back(std::to_string(columnCount) + (columnCount == 1 ? " column, " : " columns, ") +
                        std::to_string(rowCount) + (rowCount == 1 ? " row" : " rows"));
    return lines;
}

} // namespace RESULTCONV
