#ifndef GRID_XRGRIDMODEL_H
#define GRID_XRGRIDMODEL_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "grid/GridCoord.h"
#include "grid/XRCell.h"
#include "platform/FontRecord.h"
#include "platform/TColor.h"
#include "platform/gui/PostedMessage.h"

/*! Extended options of the string grid (bit n of ExtOptions for value n). */
enum XRGridOption {
    xrgoMultiSelect = 0,        ///< Ctrl with the left button adds a range
    xrgoBorderSelect = 1,       ///< double-click on a fixed cell selects a row or column
    xrgoChangedColoring = 2,    ///< changed cells in ChangedColor
    xrgoInsertedColoring = 3    ///< inserted cells in InsertedColor
};
inline std::uint8_t xrOption(XRGridOption o) { return static_cast<std::uint8_t>(1u << o); }

/*! Access to the texts of the grid's cells, which the base grid keeps. */
class GridTexts {
public:
    virtual ~GridTexts() = default;
    virtual std::string cellText(int col, int row) const = 0;
    virtual void setCellText(int col, int row, const std::string & text) = 0;
};

/*! How one cell is to be drawn. */
struct CellPaint {
    PLATFORM::TColor        brush = PLATFORM::clWhite;
    PLATFORM::FontRecord    font;
    CellRect                fill;       ///< the background rectangle
    CellRect                text;       ///< where the text goes
    int                     format = 0; ///< text flags: Alignment | single line (0x20) | vertically centred (0x4)
};

/*! Everything of the extended string grid that is not a widget: the cell
    attribute matrix, the colours and options, the update lock, the
    selection ranges and what mouse, keys and scroll messages do to them,
    and the decision how a cell is drawn. The grid widget forwards its
    events here; tests drive it without a window.

    The counts and options of the base grid are mirrored here (the widget
    keeps them equal). Cell indices outside the matrix throw
    std::out_of_range.
*/
class XRGridModel {
public:
    // The base grid's values used here.
    static constexpr unsigned int GO_RANGE_SELECT = 1u << 4;
    static constexpr unsigned int GO_ROW_SELECT = 1u << 12;
    static constexpr int MB_LEFT = 0;
    static constexpr int SS_CTRL = 4;
    static constexpr int GD_FIXED = 4;
    static constexpr unsigned int WM_HSCROLL = 0x114;
    static constexpr unsigned int WM_VSCROLL = 0x115;

    /*! The matrix for a 5 x 5 base grid with one fixed row and column, every
        cell made from \a gridFont. */
    XRGridModel(GridTexts & texts, const PLATFORM::FontRecord & gridFont);

    // --- base grid mirror
    int             ColCount = 5;
    int             RowCount = 5;
    int             FixedCols = 1;
    int             FixedRows = 1;
    unsigned int    Options = 31;
    PLATFORM::FontRecord gridFont;      ///< the font of new cells

    // --- state of the extended grid
    PLATFORM::TColor    SelectionColor = 0xFF0000;
    PLATFORM::TColor    ChangedColor = 0xDCF5F5;
    PLATFORM::TColor    InsertedColor = 0xFFFF00;
    bool                ShowLines = true;
    bool                CtrlDown = false;
    bool                Locked = false;
    int                 Depth = 0;
    std::vector<std::vector<XRCell>> CellAttrs;     ///< [column][row]
    GridRange           Range;
    GridSelectionsVect  Selections;
    std::uint8_t        ExtOptions = 1;             ///< {xrgoMultiSelect}
    XRGridProperties    TestOptions = XRGridProperties::selected;

    /*! The base grid's repaint (erase and draw at once); leaves the lock. */
    std::function<void()> onBaseRepaint;

    // --- lock
    void BeginUpdate();
    void EndUpdate();
    /*! Ends the lock whatever its depth (the grid's Repaint). */
    void resetLock();

    // --- matrix
    /*! The matrix follows the base grid's row count (appending cells made
        from gridFont, or removing the last rows). */
    void rowsFollow(int baseRowCount);
    /*! The matrix follows the base grid's column count. */
    void colsFollow(int baseColCount);
    /*! The record of a cell; throws std::out_of_range outside the matrix. */
    XRCell & cell(int col, int row);
    const XRCell & cell(int col, int row) const;

    // --- accessors of the grid
    void SetProperty(unsigned int col, unsigned int row, const XRCell & value) { cell(int(col), int(row)) = value; }
    XRCell & GetProperty(unsigned int col, unsigned int row) { return cell(int(col), int(row)); }
    void SetCellColor(unsigned int col, unsigned int row, PLATFORM::TColor color);
    PLATFORM::TColor GetCellColor(unsigned int col, unsigned int row) const { return cell(int(col), int(row)).Color; }
    void SetSelectionColor(PLATFORM::TColor color) { SelectionColor = color; baseRepaint(); }
    void SetChangedColor(PLATFORM::TColor color) { ChangedColor = color; baseRepaint(); }
    void SetInsertedColor(PLATFORM::TColor color) { InsertedColor = color; baseRepaint(); }
    void SetLines(bool on) { ShowLines = on; baseRepaint(); }
    /*! With xrgoMultiSelect in the new set, the base options lose row
        selection and gain range selection; an unchanged set does nothing. */
    void SetExtOptions(std::uint8_t options);

    // --- clearing
    void Clear();
    void ClearStrings();
    void ClearColors();
    void ClearFlags();
    bool IsEmpty() const;

    // --- selection
    void SetSelections();
    bool getSelections(std::vector<GridCoord> & out) const;

    // --- input; col and row are the cell under the pointer (-1: none)
    void mouseDown(int button, int shift, int col, int row);
    void mouseMove(int col, int row);
    void mouseUp(int button, int col, int row);
    /*! A double-click on (col, row); true when it selected a row or column. */
    bool dblClick(int col, int row);
    void keyDown(int shift) { CtrlDown = (shift & SS_CTRL) != 0; }
    void keyUp() { CtrlDown = false; }

    /*! The three values of a scroll message: the scroll bar's handle
        (LParam), the position (high word of WParam, signed) and the code
        (low word). False for other messages. */
    static bool decodeScroll(const PLATFORM::PostedMessage & message, std::intptr_t & handle, int & pos, int & code);

    /*! How the cell is drawn (without the lock test): brush, font with its
        contrast colour, fill and text rectangles and text flags. \a state
        holds GD_FIXED for a fixed cell. */
    CellPaint decideCell(int col, int row, const CellRect & rect, int state,
                         PLATFORM::TColor fixedColor, int gridLineWidth);

private:
    void baseRepaint() { if (onBaseRepaint) onBaseRepaint(); }
    void clearAllSelectedFlags();

    GridTexts & m_texts;
};

#endif // GRID_XRGRIDMODEL_H
