/*
 * Maps a grid with one heading row and one heading column onto a profile's values, so grid row r
 * and column c stand for data indices r - 1 and c - 1. A selection passes through three stages:
 * setIndex and placeAtValue change only m_working, apply hands its coordinates to the data set,
 * and reset copies them back from there. m_saved holds the record from construction for cancel.
 * The data set is looked up again for each operation, and a null result gives an empty or neutral
 * answer. Derived classes redirect the reading and writing through the virtual methods.
 */
#include "post_processor/analysis/dialogs/ProfileSheetModel.h"

#include "post_processor/chart_data/ResultFolderScan.h"
#include "post_processor/data/DataManager.h"

ProfileSheetModel::ProfileSheetModel(kx_lib::DataManager & data, int profileId) : m_data(data), m_id(profileId) {
    takeSelection();
    // Taken before any apply can alter the data set, so cancel has the untouched record to write
    // back.
    m_saved = m_working;
}

// The unnamed bool only picks this overload. Both selections stay default-constructed, because a
// virtual dataSelection called from here would run this class's version and not a derived one. A
// derived constructor can call takeSelection itself.
ProfileSheetModel::ProfileSheetModel(kx_lib::DataManager & data, int id, bool) : m_data(data), m_id(id) {}

void ProfileSheetModel::takeSelection() {
    m_working = dataSelection();
}

Dim3DOutp * ProfileSheetModel::profile() const {
    return m_data.data3D(m_id);
}

DimOutp * ProfileSheetModel::data() const {
    return profile();
}

ProfileSelection ProfileSheetModel::dataSelection() const {
    const Dim3DOutp * p = profile();
    return p != nullptr ? p->selection() : ProfileSelection();
}

int ProfileSheetModel::rowCount() const {
    const Dim3DOutp * p = profile();
    // The extra row holds the second coordinates. Without a profile the grid keeps just its corner
    // cell.
    return p != nullptr ? int(p->xCount()) + 1 : 1;
}

int ProfileSheetModel::columnCount() const {
    const Dim3DOutp * p = profile();
    return p != nullptr ? int(p->yCount()) + 1 : 1;
}

std::string ProfileSheetModel::cell(int col, int row) const {
    const Dim3DOutp * p = profile();
    // The comparison is > and not >=, because the heading takes index 0: with an xCount of 5, rows
    // 0 to 5 exist and row 6 gives an empty text.
    if (p == nullptr || row < 0 || col < 0 || row > int(p->xCount()) || col > int(p->yCount()))
        return std::string();
    if (row == 0 && col == 0)
        return cornerText();
    if (row == 0) {
        const DimValue y = p->yValue(unsigned(col - 1));
        return y.isValid() ? SheetTexts::number(y, true) : std::string();
    }
    if (col == 0) {
        const DimValue x = p->xValue(unsigned(row - 1));
        return x.isValid() ? SheetTexts::number(x, true) : std::string();
    }
    // Row comes first here although cell takes the column first: cell(3, 2) reads value(1, 2).
    return SheetTexts::number(p->value(unsigned(row - 1), unsigned(col - 1)), true);
}

std::string ProfileSheetModel::copyTable() const {
    const Dim3DOutp * p = profile();
    const DimOutp * d = data();
    if (p == nullptr || d == nullptr)
        return std::string();
    const DimHeader & h = d->header();
    // The closing "NaN" fills the corner position, so that the second coordinates stand above
    // their own columns of values.
    std::string text = d->name() + "\n" + d->sourceText() + "\n" + "NumXValues = " + std::to_string(p->xCount())
                       + "\tNumYValues = " + std::to_string(p->yCount()) + "\n" + h.value(10) + "\t" + h.value(11)
                       + "\t" + h.value(13) + "\n" + "NaN\t";
    // There is no validity test as in cell. The tab is added for each coordinate, which keeps the
    // columns aligned.
    for (unsigned int j = 0; j < p->yCount(); ++j)
        text += SheetTexts::number(p->yValue(j), true) + "\t";
    text += "\n";
    for (unsigned int i = 0; i < p->xCount(); ++i) {
        text += SheetTexts::number(p->xValue(i), true) + "\t";
        for (unsigned int j = 0; j < p->yCount(); ++j)
            text += SheetTexts::number(p->value(i, j), true) + "\t";
        text += "\n";
    }
    return text;
}

std::string ProfileSheetModel::copySelection(const SheetTexts::CellText & cell, const SheetBlock & block) {
    return SheetTexts::blockText(cell, block);
}

std::string ProfileSheetModel::meanText(const SheetBlock & block) const {
    const Dim3DOutp * p = profile();
    const DimOutp * d = data();
    // A block that touches the heading row or column has no data index for its edge (0 - 1) and
    // gives an empty text.
    if (p == nullptr || d == nullptr || block.top < 1 || block.left < 1)
        return std::string();
    // Both ends are inclusive: grid rows 2 to 4 become x0 = 1 and x1 = 3.
    const unsigned x0 = unsigned(block.top - 1), x1 = unsigned(block.bottom - 1);
    const unsigned y0 = unsigned(block.left - 1), y1 = unsigned(block.right - 1);
    const double mean = p->areaMean(x0, x1, y0, y1);
    return "Mean value of the selection\nx0= " + SheetTexts::general(p->xValueAsDouble(x0)) + "  x1= "
           + SheetTexts::general(p->xValueAsDouble(x1)) + "\ny0= " + SheetTexts::general(p->yValueAsDouble(y0))
           + "  y1= " + SheetTexts::general(p->yValueAsDouble(y1)) + "\nmean value = " + SheetTexts::mean(mean) + " "
           + d->header().zUnit().name();
}

// Tests the selection stored in the data set, not m_working, so edits in the panel show up here
// only after apply.
bool ProfileSheetModel::isInSelection(int col, int row) const {
    const Dim3DOutp * p = profile();
    if (p == nullptr || row < 1 || col < 1)
        return false;
    const ProfileSelection & s = p->selection();
    // With xFirst = 2 and xLast = 4, grid rows 3 to 5 are inside.
    return row >= int(s.xFirst) + 1 && row <= int(s.xLast) + 1 && col >= int(s.yFirst) + 1
           && col <= int(s.yLast) + 1;
}

unsigned int ProfileSheetModel::first(Axis axis) const {
    return axis == axX ? m_working.xFirst : m_working.yFirst;
}

unsigned int ProfileSheetModel::last(Axis axis) const {
    return axis == axX ? m_working.xLast : m_working.yLast;
}

unsigned int ProfileSheetModel::count(Axis axis) const {
    const Dim3DOutp * p = profile();
    // The 0 for a missing profile makes setIndex and placeAtValue return without a change.
    return p == nullptr ? 0 : axis == axX ? p->xCount() : p->yCount();
}

double ProfileSheetModel::coordinate(Axis axis, unsigned int index) const {
    const Dim3DOutp * p = profile();
    if (p == nullptr)
        return 0.0;
    return axis == axX ? p->xValueAsDouble(index) : p->yValueAsDouble(index);
}

// Index and coordinate have to change together: first and last report the index, while apply
// passes on only the coordinate. An index beyond the axis leaves both as they were. Start and end
// are not compared here.
void ProfileSheetModel::setIndex(Axis axis, bool start, unsigned int index) {
    const Dim3DOutp * p = profile();
    if (p == nullptr || index >= count(axis))
        return;
    const DimValue v = axis == axX ? p->xValue(index) : p->yValue(index);
    if (axis == axX) {
        (start ? m_working.xFirst : m_working.xLast) = index;
        (start ? m_working.xFirstValue : m_working.xLastValue) = v;
    } else {
        (start ? m_working.yFirst : m_working.yLast) = index;
        (start ? m_working.yFirstValue : m_working.yLastValue) = v;
    }
}

void ProfileSheetModel::placeAtValue(Axis axis, bool start, double value) {
    const Dim3DOutp * p = profile();
    if (p == nullptr || count(axis) == 0)
        return;
    unsigned int index = axis == axX ? FindXIndex(*p, value) : FindYIndex(*p, DimValue(value));
    // Leaves room for an end after the start: with 4 coordinates, a start found at index 3 moves
    // to 2, while an end stays at 3. The test index > 0 keeps a single coordinate from wrapping
    // the unsigned index.
    if (start && index + 1 == count(axis) && index > 0)
        --index;
    setIndex(axis, start, index);
}

bool ProfileSheetModel::apply(Axis axis) {
    // Raised before the result is known, so a refused range counts as well.
    changed = true;
    return axis == axX ? applyRange(axis, m_working.xFirstValue, m_working.xLastValue)
                       : applyRange(axis, m_working.yFirstValue, m_working.yLastValue);
}

bool ProfileSheetModel::applyRange(Axis axis, const DimValue & from, const DimValue & to) {
    Dim3DOutp * p = profile();
    if (p == nullptr)
        return false;
    return axis == axX ? p->setXSelectionByValue(from, to) : p->setYSelectionByValue(from, to);
}

// Copies one axis only, so a pending edit of the other axis survives.
void ProfileSheetModel::reset(Axis axis) {
    const ProfileSelection s = dataSelection();
    if (axis == axX) {
        m_working.xFirst = s.xFirst;
        m_working.xLast = s.xLast;
        m_working.xFirstValue = s.xFirstValue;
        m_working.xLastValue = s.xLastValue;
    } else {
        m_working.yFirst = s.yFirst;
        m_working.yLast = s.yLast;
        m_working.yFirstValue = s.yFirstValue;
        m_working.yLastValue = s.yLastValue;
    }
}

bool ProfileSheetModel::applyBlock(const SheetBlock & block) {
    // A difference below 1 means a single row or column. Blocks that include a heading are refused
    // too.
    if (block.right - block.left < 1 || block.bottom - block.top < 1 || block.top < 1 || block.left < 1)
        return false;
    // Start and end are both placed before apply, so the data set does not receive a half-moved
    // range. Grid rows 2 to 5 become indices 1 to 4.
    setIndex(axX, true, unsigned(block.top - 1));
    setIndex(axX, false, unsigned(block.bottom - 1));
    apply(axX);
    setIndex(axY, true, unsigned(block.left - 1));
    setIndex(axY, false, unsigned(block.right - 1));
    apply(axY);
    return true;
}

// Writes back the saved record for both axes at once. m_working keeps its values.
void ProfileSheetModel::cancel() {
    changed = false;
    if (Dim3DOutp * p = profile())
        p->setSelectionRecord(m_saved);
}

int ProfileSheetModel::cutRow(int row) const {
    // The heading row has no data behind it and yields -1. Grid row 1 cuts at index 0.
    return row < 1 ? -1 : m_data.add2DFromDim3D(m_id, 1, unsigned(row - 1));
}

int ProfileSheetModel::cutColumn(int col) const {
    return col < 1 ? -1 : m_data.add2DFromDim3D(m_id, 2, unsigned(col - 1));
}

std::vector<int> ProfileSheetModel::maxMinLines() const {
    const std::array<int, 3> ids = m_data.addStatisticsFromDim3D(m_id);
    if (ids[0] < 0 || ids[1] < 0 || ids[2] < 0)
        return {};
    // Ids {7, 8, 9} are returned as {8, 7, 9}.
    return {ids[1], ids[0], ids[2]};
}

std::vector<int> ProfileSheetModel::headerParameters() const {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13};
    const DimOutp * d = data();
    const bool xGeometry = d != nullptr && d->header().isSet(15);
    // One of each pair is added in any case, so the list has 14 entries. The two pairs are decided
    // separately, and without a data set they give 17 and 18.
    list.push_back(xGeometry ? 15 : 17);
    list.push_back(d != nullptr && d->header().isSet(16) ? 16 : 18);
    return list;
}

void ProfileSheetModel::writeHeader(const std::map<int, std::string> & texts) {
    DimOutp * d = data();
    if (d == nullptr)
        return;
    // Only parameters the sheet shows are written, and one without an entry in texts keeps its
    // value.
    for (int parameter : headerParameters()) {
        const auto it = texts.find(parameter);
        if (it != texts.end())
            d->header().setParameter(parameter, it->second, false);
    }
    // Has to follow the loop, since the units are formed from the parameters just stored.
    d->header().unitsFromParameters();
    d->setModified(true);
}

void ProfileSheetModel::writeValues(const SheetTexts::CellText & cell) {
    const Dim3DOutp * p = profile();
    if (p == nullptr)
        return;
    const unsigned nx = p->xCount(), ny = p->yCount();
    for (unsigned int i = 0; i < nx; ++i)
        for (unsigned int j = 0; j < ny; ++j) {
            // A fresh value for each cell, so text that is no number cannot inherit the number of
            // the cell before.
            DimValue v;
            DimValue::fromText(cell(int(j) + 1, int(i) + 1), v);
            storeValue(i, j, v);
        }
}

void ProfileSheetModel::storeValue(unsigned int i, unsigned int j, const DimValue & v) {
    if (Dim3DOutp * p = profile())
        p->setValue(i, j, v);
}
