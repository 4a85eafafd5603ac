#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_SHEETTEXTS_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_SHEETTEXTS_H

#include <functional>
#include <string>

class DimValue;

/*! A rectangle of grid cells, inclusive (column left..right, row
    top..bottom); row 0 and column 0 are the grids' header cells. */
struct SheetBlock {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool isEmpty() const { return right < left || bottom < top; }
};

/*! The texts the data sheets show and copy. */
class SheetTexts {
public:
    typedef std::function<std::string(int col, int row)> CellText;

    /*! A table value: "NaN" when invalid, else formatValue (trimmed or not). */
    static std::string number(const DimValue & v, bool trim);
    /*! Numbers in labels and edits: the general text, 15 significant digits. */
    static std::string general(double v);
    /*! A computed mean: general format, precision 7, 4 exponent digits. */
    static std::string mean(double v);

    /*! The block's rows, each cell followed by a tab, each row by "\n";
        empty when the block is empty or touches row 0 or column 0. */
    static std::string rowsText(const CellText & cell, const SheetBlock & block);
    /*! The block with its headers: a tab and the header texts of its
        columns (tab-separated), "\n"; then per row its header text, a tab
        and its cells (tab-separated), rows separated by "\n". Empty as
        rowsText(). */
    static std::string blockText(const CellText & cell, const SheetBlock & block);
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_SHEETTEXTS_H
