#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_PROFILESHEETMODEL_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_PROFILESHEETMODEL_H

#include <map>
#include <string>
#include <vector>

#include "post_processor/analysis/dialogs/SheetTexts.h"
#include "post_processor/data/Dim3DOutp.h"

class DimOutp;
namespace kx_lib { class DataManager; }

/*! What the sheet of a profile shows and does, without widgets: the table
    of the values over the first coordinate (rows) and the second (columns),
    the copy texts, the area-weighted mean of a block, the working selection
    of both coordinates that the selection panel edits, the cuts, and the
    writing back of header and values.

    This class serves a profile data set held by the data manager (looked
    up by its id at every use); FieldSheetModel serves the current time
    step of a field. */
class ProfileSheetModel {
public:
    /*! Which coordinate: the first (rows) or the second (columns). */
    enum Axis { axX = 0, axY = 1 };

    /*! The profile \a profileId of \a data; the working and the saved
        selection are its selection record. */
    ProfileSheetModel(kx_lib::DataManager & data, int profileId);
    virtual ~ProfileSheetModel() = default;

    /*! The values shown (null when the data set is gone). */
    virtual Dim3DOutp * profile() const;
    /*! The data set whose name, source text and header the sheet shows. */
    virtual DimOutp * data() const;

    // --- table ---
    int rowCount() const;
    int columnCount() const;
    /*! The corner cell: empty here. */
    virtual std::string cornerText() const { return std::string(); }
    /*! A cell of the table: coordinates in row 0 and column 0 (empty when
        invalid), values trimmed or "NaN". */
    std::string cell(int col, int row) const;
    /*! Name, source text, counts, titles, then the second coordinates
        after "NaN" and one line per first coordinate; from the line of the
        second coordinates on every line ends with a tab. */
    std::string copyTable() const;
    static std::string copySelection(const SheetTexts::CellText & cell, const SheetBlock & block);
    /*! The mean of the block (grid rows and columns); Dim3DOutp's
        OutpRangeError for a block of one row or column. */
    std::string meanText(const SheetBlock & block) const;
    /*! Whether the cell lies in the profile's selection rectangle. */
    bool isInSelection(int col, int row) const;

    // --- working selection ---
    const ProfileSelection & working() const { return m_working; }
    unsigned int first(Axis axis) const;
    unsigned int last(Axis axis) const;
    unsigned int count(Axis axis) const;
    double coordinate(Axis axis, unsigned int index) const;
    /*! Start or end index of \a axis and its coordinate. */
    void setIndex(Axis axis, bool start, unsigned int index);
    /*! The first index whose coordinate is not below \a value (the last
        when none; for a start the one before the last then). */
    void placeAtValue(Axis axis, bool start, double value);
    /*! The data set's selection of \a axis by the working values; false
        when it was refused (start above end). Counts as a change. */
    bool apply(Axis axis);
    /*! The working indices of \a axis from the data's selection again. */
    void reset(Axis axis);
    /*! False for a block of fewer than two rows or columns; else the rows
        and the columns of the block become the selection of both axes. */
    bool applyBlock(const SheetBlock & block);
    /*! The data set's selection as it was at the start. */
    virtual void cancel();

    // --- cuts (new ids; -1 when failed) ---
    /*! A time series along grid row \a row (kind 1) or column \a col (2). */
    int cutRow(int row) const;
    int cutColumn(int col) const;
    /*! The three statistics series, the second first; empty when one
        failed. */
    std::vector<int> maxMinLines() const;

    // --- edits ---
    bool headerModified = false;
    bool valuesModified = false;
    bool changed = false;

    /*! The header parameters the sheet shows: 1..11, 13, and 15 or 17 and
        16 or 18 (by which one is set). */
    virtual std::vector<int> headerParameters() const;
    /*! Header parameters from \a texts (by parameter), the units again, the
        data set marked modified. */
    void writeHeader(const std::map<int, std::string> & texts);
    /*! Every value from cell (j+1, i+1), "NaN" and non-numbers invalid. */
    void writeValues(const SheetTexts::CellText & cell);

protected:
    ProfileSheetModel(kx_lib::DataManager & data, int id, bool);
    /*! The data's selection of both axes, as applied. */
    virtual ProfileSelection dataSelection() const;
    virtual bool applyRange(Axis axis, const DimValue & from, const DimValue & to);
    virtual void storeValue(unsigned int i, unsigned int j, const DimValue & v);
    void takeSelection();

    kx_lib::DataManager &   m_data;
    int                     m_id;
    ProfileSelection        m_working;
    ProfileSelection        m_saved;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_PROFILESHEETMODEL_H
