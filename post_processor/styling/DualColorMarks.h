#ifndef POST_PROCESSOR_STYLING_DUALCOLORMARKS_H
#define POST_PROCESSOR_STYLING_DUALCOLORMARKS_H

#include <array>
#include <string>

#include "platform/TColor.h"

/*! Two colours chosen at once from 16 colour cells, without widgets: the
    first and the second colour each mark the cell that holds them, and the
    marked cells carry short captions (one of each mark's, or the shared
    one when both marks sit on the same cell).

    Cells 0 and 1 are black and white, cells 2 to 15 the default series
    colours 1 to 14 (black and red have two cells; the first one holds the
    mark). A colour that no cell has is shown on cell 14 (first) or 15
    (second), which then takes that colour; of two equal colours the second
    mark goes to cell 15. Where such a mark would land on the cell of the
    other mark with another colour, it takes cell 14, so every mark's cell
    shows its own colour. */
class DualColorMarks {
public:
    static const int CELLS = 16;

    /*! The colour cell \a cell has before any colour is shown on it. */
    static PLATFORM::TColor paletteColor(int cell);

    DualColorMarks();

    /*! Stores captions and colours and marks the cells that hold them. */
    void setColors(const std::string & firstCaption, const std::string & secondCaption,
                   const std::string & sharedCaption, PLATFORM::TColor first, PLATFORM::TColor second);

    /*! A click on \a cell moves the first mark (\a firstMark) or the
        second one there and takes the cell's colour. Returns whether the
        owner is to be told: from the first click that moved a mark on,
        every click tells it. Cells outside 0..15 are ignored (false). */
    bool click(int cell, bool firstMark);

    PLATFORM::TColor firstColor() const { return m_firstColor; }
    PLATFORM::TColor secondColor() const { return m_secondColor; }
    int firstCell() const { return m_firstCell; }
    int secondCell() const { return m_secondCell; }
    /*! True once a click moved a mark to another cell; never reset. */
    bool changed() const { return m_changed; }

    PLATFORM::TColor cellColor(int cell) const { return m_cells[static_cast<std::size_t>(cell)].color; }
    const std::string & cellCaption(int cell) const { return m_cells[static_cast<std::size_t>(cell)].caption; }
    PLATFORM::TColor cellTextColor(int cell) const { return m_cells[static_cast<std::size_t>(cell)].textColor; }

private:
    struct Cell {
        PLATFORM::TColor color = PLATFORM::clBlack;
        std::string      caption;
        PLATFORM::TColor textColor = PLATFORM::clBlack;
    };

    void refresh();
    /*! Puts a mark's colour and caption on \a cell. */
    void markCell(int cell, PLATFORM::TColor colour, const std::string & caption);

    std::array<Cell, CELLS> m_cells;
    int                     m_firstCell = 0;
    int                     m_secondCell = 0;
    std::string             m_firstCaption = "Bkg";
    std::string             m_secondCaption = "Shd";
    std::string             m_sharedCaption = "B/S";
    PLATFORM::TColor        m_firstColor = PLATFORM::clBlack;
    PLATFORM::TColor        m_secondColor = PLATFORM::clBlue;
    bool                    m_changed = false;
};

#endif // POST_PROCESSOR_STYLING_DUALCOLORMARKS_H
