/*
 * Gives each cell a font record of its own through copying, assignment and swapping. Assignment
 * builds on the other two: it copies the source, then exchanges contents with that copy, whose
 * destructor frees the old values.
 */
#include "grid/XRCell.h"

#include <utility>

XRCell::XRCell(const PLATFORM::FontRecord & font)
    : m_font(std::make_unique<PLATFORM::FontRecord>(font))
{
}

XRCell::XRCell(const XRCell & other)
    : Text(other.Text), Color(other.Color), Reserved1(other.Reserved1), Properties(other.Properties),
      Alignment(other.Alignment), Reserved2(other.Reserved2), Reserved4(other.Reserved4),
      Reserved5(other.Reserved5), Control(other.Control),
      m_font(std::make_unique<PLATFORM::FontRecord>(other.m_font ? *other.m_font : PLATFORM::FontRecord()))
{
    Reserved3[0] = other.Reserved3[0];
    Reserved3[1] = other.Reserved3[1];
}

XRCell & XRCell::operator=(const XRCell & other) {
    // Whatever can throw does so in this copy, so a failed allocation leaves the target unchanged;
    // assigning a cell to itself works too.
    XRCell copy(other);
    swap(copy);
    return *this;
}

PLATFORM::FontRecord & XRCell::Font() {
    // A moved-from cell also arrives here with a null font pointer.
    if (!m_font)
        m_font = std::make_unique<PLATFORM::FontRecord>();
    return *m_font;
}

void XRCell::swap(XRCell & other) noexcept {
    using std::swap;
    swap(Text, other.Text);
    swap(Color, other.Color);
    swap(Reserved1, other.Reserved1);
    swap(Properties, other.Properties);
    swap(Alignment, other.Alignment);
    swap(Reserved2, other.Reserved2);
    swap(Reserved3, other.Reserved3);
    swap(Reserved4, other.Reserved4);
    swap(Reserved5, other.Reserved5);
    swap(Control, other.Control);
    swap(m_font, other.m_font);
}
