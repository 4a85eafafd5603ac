/*
 * Edits a time series through three selections: the series' own, a working copy that the setters
 * change, and a saved copy taken at construction. apply() hands the working copy to the series,
 * reset() fetches the series' selection back, and cancel() restores the saved one. Grid rows are
 * one higher than point indices because row 0 holds the headings, so functions taking rows
 * subtract 1 before they touch the series. The kinds of change collect in one set, which
 * startEditing() and cancel() empty.
 */
#include "post_processor/analysis/dialogs/SeriesSheetModel.h"

#include "base/Unit.h"
#include "post_processor/chart_data/ResultFolderScan.h"
#include "post_processor/data/Dim2DOutp.h"

SeriesSheetModel::SeriesSheetModel(Dim2DOutp & series)
    : m_series(series), m_working(&series, series.selection()), m_saved(&series, series.selection()) {}

std::string SeriesSheetModel::headerText(int parameter) const {
    return m_series.header().value(parameter);
}

int SeriesSheetModel::rowCount() const {
    // One row more than there are points, for the heading row: 3 points give 4 rows, an empty
    // series still gives 1.
    return int(m_series.size()) + 1;
}

void SeriesSheetModel::readPoint(unsigned int i, DimValue & time, DimValue & value) const {
    if (!m_series.point(i, time, value, ZBL::Unit()))
        throw Dim2DOutp::RangeError("Range exceed");
}

std::string SeriesSheetModel::cell(int col, int row) const {
    // The heading row is answered without reading a point, so it works for an empty series too.
    // Its corner cell carries the number of points.
    if (row == 0)
        return col == 0 ? std::to_string(m_series.size()) : col == 1 ? "X" : col == 2 ? "Y" : "";
    if (col == 0)
        return std::to_string(row);
    DimValue t, v;
    readPoint(unsigned(row - 1), t, v);
    // Every column from 2 on yields the value, so a subclass with more than three columns has to
    // answer the additional ones itself.
    return col == 1 ? SheetTexts::number(t, true) : SheetTexts::number(v, false);
}

std::string SeriesSheetModel::copyTable() const {
    std::string text;
    for (unsigned int i = 0; i < m_series.size(); ++i) {
        DimValue t, v;
        readPoint(i, t, v);
        text += SheetTexts::number(t, true) + "\t" + SheetTexts::number(v, false) + "\n";
    }
    return text;
}

std::string SeriesSheetModel::copySelection(const SheetTexts::CellText & cell, const SheetBlock & block) {
    return SheetTexts::rowsText(cell, block);
}

std::string SeriesSheetModel::meanText(int top, int bottom) const {
    double mean = 0;
    // The row checks come first because top = 0 would turn into a huge unsigned index. Rows 2..5
    // ask for the mean of points 1..4.
    if (top < 1 || bottom < top || !m_series.timeWeightedMean(unsigned(top - 1), unsigned(bottom - 1), mean))
        return "Mean cannot be created";
    return "Mean value of the selection\n x0= " + SheetTexts::general(timeAt(unsigned(top - 1))) + "  x1= "
           + SheetTexts::general(timeAt(unsigned(bottom - 1))) + "\nmean value = " + SheetTexts::mean(mean) + " "
           + m_series.header().valueUnit().name();
}

std::string SeriesSheetModel::integralText(int top, int bottom) const {
    double integral = 0;
    if (top < 1 || bottom < top || !m_series.integral(unsigned(top - 1), unsigned(bottom - 1), integral))
        return "Mean cannot be created";
    // The unit is printed as a product because an area under the curve is a value times an x
    // distance.
    return "Integral of the selection\n x0= " + SheetTexts::general(timeAt(unsigned(top - 1))) + "  x1= "
           + SheetTexts::general(timeAt(unsigned(bottom - 1))) + "\nintegral value = " + SheetTexts::mean(integral)
           + " " + m_series.header().valueUnit().name() + " * " + m_series.header().xUnit().name();
}

bool SeriesSheetModel::isRowSelected(int row) const {
    const T2DSelection & s = m_series.selection();
    // Tests the series' selection, not the working one, so edits show here only after apply(). A
    // selection of points 2..4 marks rows 3..5.
    return row >= int(s.start(0)) + 1 && row <= int(s.end(0)) + 1;
}

double SeriesSheetModel::timeAt(unsigned int index) const {
    return m_series.xValueAsDouble(index);
}

void SeriesSheetModel::setFirst(unsigned int index) {
    m_working.setStart(index, 0);
}

void SeriesSheetModel::setLast(unsigned int index) {
    m_working.setEnd(index, 0);
}

void SeriesSheetModel::startByTime(double time) {
    m_working.setStartByValue(DimValue(time), 0);
}

void SeriesSheetModel::placeAtTime(double time, bool start) {
    // An empty series has no index that could be placed, so the working selection is left alone.
    if (m_series.isEmpty())
        return;
    const std::uint32_t index = FindXIndex(m_series, DimValue(time));
    if (start)
        setFirst(index);
    else
        setLast(index);
}

void SeriesSheetModel::apply() {
    // Both ends go over in one call, so the series never holds a new start with an old end.
    m_series.setSelection(first(), last());
    m_changes.insert(SeriesEnums::ckSheetSelection);
}

void SeriesSheetModel::applyRows(int top, int bottom) {
    if (top < 1 || bottom < top || m_series.isEmpty())
        return;
    // Set the end first when the new start lies beyond the old end.
    if (unsigned(top - 1) > last()) {
        // With points 2..4 selected and rows 8..10 wanted, the end moves to 9 before the start
        // moves to 7, which keeps start <= end at every step.
        setLast(unsigned(bottom - 1));
        setFirst(unsigned(top - 1));
    } else {
        // Here the new start is not beyond the old end, so it can go first. With points 5..9
        // selected and rows 2..4 wanted, the start moves to 1, and only then is the end 3 no
        // longer below it.
        setFirst(unsigned(top - 1));
        setLast(unsigned(bottom - 1));
    }
    apply();
}

void SeriesSheetModel::selectAll() {
    m_series.resetSelection();
    // Must follow resetSelection(), since reset() copies whatever the series has selected at that
    // moment.
    reset();
    m_changes.insert(SeriesEnums::ckSheetSelection);
}

void SeriesSheetModel::reset() {
    // The copy is complete before the swap, so an exception while it is made leaves the working
    // selection unchanged.
    T2DSelection fresh(&m_series, m_series.selection());
    m_working.swap(fresh);
}

bool SeriesSheetModel::wholeRangeSelected() const {
    return m_series.isWholeRangeSelected();
}

void SeriesSheetModel::cancel() {
    // Restores the selection only: header and values already written to the series stay, and the
    // working copy keeps its state until reset().
    m_series.setSelection(m_saved.start(0), m_saved.end(0));
    m_changes.clear();
}

void SeriesSheetModel::headerEdited(int parameter) {
    m_headerModified = true;
    // Parameters 10 and 11 are the axis titles and get kinds of their own; any other number counts
    // as a general header change.
    m_changes.insert(parameter == 10   ? SeriesEnums::ckSheetXTitle
                     : parameter == 11 ? SeriesEnums::ckSheetYTitle
                                       : SeriesEnums::ckSheetHeader);
}

void SeriesSheetModel::valueEdited() {
    m_valuesModified = true;
    m_changes.insert(SeriesEnums::ckSheetValues);
}

void SeriesSheetModel::startEditing() {
    m_headerModified = m_valuesModified = false;
    m_changes.clear();
}

void SeriesSheetModel::writeHeader(const std::vector<std::string> & texts) {
    // Parameters count from 1 and the texts from 0, so texts[0] becomes parameter 1. A shorter
    // vector leaves the remaining parameters as they are, and surplus texts are ignored.
    for (int i = 1; i <= HEADER_COUNT && i <= int(texts.size()); ++i)
        m_series.header().setParameter(i, texts[std::size_t(i - 1)], false);
    // Runs after the loop so that the units are derived from the complete set of new texts.
    m_series.header().unitsFromParameters();
    m_series.setModified(true);
}

void SeriesSheetModel::writeValues(const SheetTexts::CellText & cell) {
    // Point i is read from row i + 1, the same layout cell() uses. The texts come through the
    // callback because this class's own cell() would only return what the series already holds.
    for (unsigned int i = 0; i < m_series.size(); ++i) {
        DimValue t, v;
        DimValue::fromText(cell(1, int(i) + 1), t);
        DimValue::fromText(cell(2, int(i) + 1), v);
        m_series.setPoint(i, t, v, ZBL::Unit());
    }
    m_series.setModified(true);
}
