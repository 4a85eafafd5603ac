/*
 * Keeps two colour marks on a fixed set of cells, along with each cell's colour, caption and text
 * colour. setColors() rebuilds the cells through refresh(), which first looks for cells that
 * already have the colours and then finds places for the rest. click() works on that result and
 * alters just the cells involved, so a cell recoloured by refresh() keeps its colour until the
 * next setColors().
 */
#include "post_processor/styling/DualColorMarks.h"

#include "post_processor/chart_model/GuiTools.h"
#include "post_processor/styling/ColorGradient.h"

using namespace PLATFORM;

TColor DualColorMarks::paletteColor(int cell) {
    if (cell == 0)
        return clBlack;
    if (cell == 1)
        return clWhite;
    return seriesColor(static_cast<unsigned int>(cell - 2));
}

DualColorMarks::DualColorMarks() {
    for (int i = 0; i < CELLS; ++i)
        m_cells[static_cast<std::size_t>(i)].color = paletteColor(i);
}

void DualColorMarks::setColors(const std::string & firstCaption, const std::string & secondCaption,
                               const std::string & sharedCaption, TColor first, TColor second) {
    m_firstCaption = firstCaption;
    m_secondCaption = secondCaption;
    m_sharedCaption = sharedCaption;
    m_firstColor = first;
    m_secondColor = second;
    refresh();
}

void DualColorMarks::markCell(int cell, TColor colour, const std::string & caption) {
    Cell & c = m_cells[static_cast<std::size_t>(cell)];
    c.color = colour;
    c.caption = caption;
    c.textColor = contrastTextColor(colour);
}

void DualColorMarks::refresh() {
    m_firstCell = 15;
    m_secondCell = 15;
    bool firstFound = false;
    bool secondFound = false;
    for (int i = 0; i < CELLS; ++i) {
        Cell & c = m_cells[static_cast<std::size_t>(i)];
        c.caption.clear();
        // Undoes the recolouring of an earlier call, so that the search below compares against the
        // original palette.
        c.color = paletteColor(i);
        // The first cell of a colour holds its mark (black and red have two
        // cells); the second of two equal colours goes to a cell of its own.
        if (c.color == m_firstColor && !firstFound) {
            markCell(i, c.color, m_firstCaption);
            m_firstCell = i;
            firstFound = true;
        } else if (c.color == m_secondColor && !secondFound && m_secondColor != m_firstColor) {
            markCell(i, c.color, m_secondCaption);
            m_secondCell = i;
            secondFound = true;
        }
    }
    // With neither colour found, both marks would share cell 15 and the second would paint over
    // the first, so they are split over 14 and 15.
    if (!firstFound && !secondFound) {
        m_firstCell = 14;
        m_secondCell = 15;
    }
    // A colour of no cell takes cell 15 when the other mark is elsewhere;
    // when the other mark holds cell 15 with another colour, cell 14, so
    // that each cell shows the colour of its mark.
    if (!firstFound) {
        if (secondFound && m_secondCell == 15)
            m_firstCell = 14;
        markCell(m_firstCell, m_firstColor, m_firstCaption);
    }
    // The first mark is settled by now. If it was found on cell 15 and the colours differ, the
    // second moves to 14; if they are equal, both stay on 15 under the shared caption.
    if (!secondFound) {
        if (m_firstCell == 15 && m_firstColor != m_secondColor)
            m_secondCell = 14;
        markCell(m_secondCell, m_secondColor,
                 m_secondCell == m_firstCell ? m_sharedCaption : m_secondCaption);
    }
}

bool DualColorMarks::click(int cell, bool firstMark) {
    if (cell < 0 || cell >= CELLS)
        return false;
    int & mark = firstMark ? m_firstCell : m_secondCell;
    const int other = firstMark ? m_secondCell : m_firstCell;
    const std::string & ownCaption = firstMark ? m_firstCaption : m_secondCaption;
    const std::string & otherCaption = firstMark ? m_secondCaption : m_firstCaption;

    // The cell being left gets the other mark's caption if that mark stays there, and goes blank
    // otherwise. This must happen before mark, a reference to the member, is overwritten.
    m_cells[static_cast<std::size_t>(mark)].caption = mark == other ? otherCaption : std::string();
    (firstMark ? m_firstColor : m_secondColor) = cellColor(cell);
    if (cell != mark)
        m_changed = true;
    mark = cell;
    Cell & c = m_cells[static_cast<std::size_t>(cell)];
    // Compares the members after the move, so a mark that joins the other one gets the shared
    // caption.
    c.caption = m_firstCell == m_secondCell ? m_sharedCaption : ownCaption;
    c.textColor = contrastTextColor(c.color);
    return m_changed;
}
