#ifndef PLATFORM_GUI_STRINGGRID_H
#define PLATFORM_GUI_STRINGGRID_H

#include <cstdint>
#include <functional>
#include <string>

#include <QTableWidget>

#include "platform/FontRecord.h"
#include "platform/TColor.h"
#include "platform/gui/PostedMessage.h"

class QPainter;

namespace PLATFORM {

/*! What a cell is drawn with: the painter, the brush colour and the font
    (with its colour). Derived grids change brush and font before the base
    drawing runs. */
struct GridCanvas {
    QPainter *  painter = nullptr;
    TColor      brushColor = clWindow;
    FontRecord  font;
};

/*! A rectangle of cells, inclusive. */
struct GridRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

/*! A table of texts in the manner of the program's forms: ColCount columns
    and RowCount rows, of which the first FixedCols columns and FixedRows
    rows are fixed (drawn in FixedColor, never selected, headers of the
    others). The fixed rows and columns are real cells here, so that indices
    are the same as everywhere else in the program.

    Cells are drawn through the virtual DrawCell(), which raises OnDrawCell;
    mouse, key and scroll-bar input reach the virtual handlers MouseDown,
    MouseMove, MouseUp, Click, DblClick, KeyDown, KeyUp and WndProc first,
    whose base versions do the grid's own handling. Scroll-bar actions arrive
    at WndProc as WM_VSCROLL/WM_HSCROLL messages before the grid scrolls.
*/
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    /*! Options; the set holds bit n for option n. */
    enum GridOption {
        goFixedVertLine = 0, goFixedHorzLine = 1, goVertLine = 2, goHorzLine = 3, goRangeSelect = 4,
        goDrawFocusSelected = 5, goRowSizing = 6, goColSizing = 7, goRowMoving = 8, goColMoving = 9,
        goEditing = 10, goTabs = 11, goRowSelect = 12, goAlwaysShowEditor = 13, goThumbTracking = 14
    };
    typedef unsigned int GridOptions;
    static constexpr GridOptions bit(GridOption o) { return 1u << o; }
    /*! The options of a new grid: both line kinds and range selection (31). */
    static constexpr GridOptions DEFAULT_OPTIONS = 31;

    /*! Draw state of a cell (a set). */
    enum DrawState { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
    /*! Shift state of input events (a set). */
    enum ShiftState { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
    enum MouseButton { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

    /*! Scroll messages and their codes. */
    static constexpr unsigned int WM_HSCROLL = 0x114;
    static constexpr unsigned int WM_VSCROLL = 0x115;
    enum ScrollCode {
        SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4,
        SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7, SB_ENDSCROLL = 8
    };

    explicit StringGrid(QWidget * parent = nullptr);

    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount(); }
    /*! The counts are at least 1 and never below the fixed counts + 1. */
    virtual void SetColCount(int count);
    virtual void SetRowCount(int count);
    int FixedCols() const { return m_fixedCols; }
    int FixedRows() const { return m_fixedRows; }
    /*! Values that leave no non-fixed column (row) are refused (ignored). */
    void SetFixedCols(int count);
    void SetFixedRows(int count);

    std::string Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string & text);

    GridOptions Options() const { return m_options; }
    virtual void SetOptions(GridOptions options);

    TColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(TColor color) { m_fixedColor = color; viewport()->update(); }
    TColor Color() const { return m_color; }
    void SetColor(TColor color) { m_color = color; viewport()->update(); }
    int GridLineWidth() const { return m_gridLineWidth; }
    bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool on) { m_defaultDrawing = on; viewport()->update(); }
    /*! The grid's font (new cells of derived grids copy it). */
    FontRecord Font() const;
    void SetFont(const FontRecord & font);

    int ColWidth(int col) const { return columnWidth(col); }
    void SetColWidth(int col, int width) { setColumnWidth(col, width); }
    int RowHeight(int row) const { return rowHeight(row); }
    void SetRowHeight(int row, int height) { setRowHeight(row, height); }

    /*! The cell under a point of the cells' area (viewport pixels); -1 for
        a coordinate on no cell. */
    void MouseToCell(int x, int y, int & col, int & row) const;
    /*! The cell's rectangle in viewport pixels (empty when hidden). */
    QRect CellRect(int col, int row) const;
    /*! The grid's own selection: the rectangle around the selected cells
        outside the fixed rows and columns (a whole selected row spans the
        data columns), or the current cell. */
    GridRect Selection() const;
    /*! The current cell. */
    int Col() const { return currentColumn(); }
    int Row() const { return currentRow(); }

    /*! Draws the grid at once. */
    virtual void Repaint();

    /*! Whether the lines between cells are shown (the options' line kinds
        still apply). */
    void setGridLinesShown(bool on);

    // Handlers of the framework's kind; the base versions do the grid's own work.
    virtual void DrawCell(GridCanvas & canvas, int col, int row, const QRect & rect, int state);
    virtual void MouseDown(int button, int shift, int x, int y);
    virtual void MouseMove(int shift, int x, int y);
    virtual void MouseUp(int button, int shift, int x, int y);
    virtual void Click();
    virtual void DblClick();
    virtual void KeyDown(int & key, int shift);
    virtual void KeyUp(int & key, int shift);
    virtual void WndProc(PostedMessage & message);

    /*! The mouse position last seen by the grid, in viewport pixels. */
    QPoint cursorClientPos() const { return m_cursorPos; }

    /*! Paints one cell: the base paint's fill (with DefaultDrawing) and
        DrawCell(). Called by the grid's item delegate. */
    void paintCell(QPainter & painter, int col, int row, const QRect & rect, int state);

    std::function<void(StringGrid & grid, int col, int row, const QRect & rect, int state)> OnDrawCell;
    std::function<void(StringGrid & grid)> OnClick;
    std::function<void(StringGrid & grid)> OnDblClick;

protected:
    /*! The base grid's own cell drawing: the cell text at the left (with
        DefaultDrawing), then OnDrawCell. */
    void inheritedDrawCell(GridCanvas & canvas, int col, int row, const QRect & rect, int state, bool drawText);
    /*! Draws \a text into \a rect on one line, vertically centred, with the
        canvas font, aligned left (0), centred (1) or right (2). */
    static void drawCellText(GridCanvas & canvas, const QRect & rect, const std::string & text, int alignment);

    /*! A range grid's selection: Ctrl does not extend the range (see
        RangeSelectTable). */
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex & index,
                                                         const QEvent * event = nullptr) const override;
    void mousePressEvent(QMouseEvent * event) override;
    void mouseMoveEvent(QMouseEvent * event) override;
    void mouseReleaseEvent(QMouseEvent * event) override;
    void mouseDoubleClickEvent(QMouseEvent * event) override;
    void keyPressEvent(QKeyEvent * event) override;
    void keyReleaseEvent(QKeyEvent * event) override;

    static int shiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

private:
    void scrollAction(bool vertical, int action);
    void scrollReleased(bool vertical);
    void updateSelectionBehaviour();

    int             m_fixedCols = 1;
    int             m_fixedRows = 1;
    GridOptions     m_options = DEFAULT_OPTIONS;
    TColor          m_fixedColor = clBtnFace;
    TColor          m_color = clWindow;
    int             m_gridLineWidth = 1;
    bool            m_defaultDrawing = true;
    bool            m_gridLinesShown = true;
    TColor          m_fontColor = clWindowText;
    QPoint          m_cursorPos;
    QMouseEvent *   m_mouseEvent = nullptr;     ///< the event being handled
    QKeyEvent *     m_keyEvent = nullptr;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_STRINGGRID_H
