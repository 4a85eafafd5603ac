#ifndef GRID_XRCELL_H
#define GRID_XRCELL_H

#include <cstdint>
#include <memory>
#include <string>

#include "platform/FontRecord.h"
#include "platform/TColor.h"

class QWidget;

/*! Per-cell flags of the extended string grid (bit n of a cell's
    Properties stands for value n). */
enum class XRGridProperties {
    selected = 0,   ///< part of a selection; kept by the grid itself
    changed = 1,    ///< drawn in ChangedColor with xrgoChangedColoring
    inserted = 2,   ///< drawn in InsertedColor with xrgoInsertedColoring
    control = 3,    ///< not read by the grid
    end = 4         ///< not read by the grid
};

/*! The set bit of one flag. */
inline std::uint8_t xrBit(XRGridProperties p) { return static_cast<std::uint8_t>(1u << static_cast<unsigned int>(p)); }

/*! The attributes of one cell of the extended string grid. Its text is the
    grid's; Text here is only carried along. Each cell owns its font: copies
    get a font of their own, so a later change of the source's font does not
    reach them. */
struct XRCell {
    std::string                 Text;
    PLATFORM::TColor            Color = PLATFORM::clWhite;
    std::uint8_t                Reserved1 = 0;
    std::uint8_t                Properties = 0;     ///< set of XRGridProperties
    std::int8_t                 Alignment = 0;      ///< 0 left, 1 centred, 2 right
    std::int32_t                Reserved2 = 0;
    std::int32_t                Reserved3[2] = { 0, 0 };
    std::int32_t                Reserved4 = 0;
    std::uint8_t                Reserved5 = 0;
    QWidget *                   Control = nullptr;  ///< carried along only

    /*! A cell without font (it gets a default one when first asked). */
    XRCell() = default;
    /*! A new cell whose font has the attributes of \a font. */
    explicit XRCell(const PLATFORM::FontRecord & font);
    /*! Takes every field; the font is a new one with the source's attributes
        (a default font when the source has none). */
    XRCell(const XRCell & other);
    XRCell(XRCell && other) noexcept = default;
    /*! Copies the source into a temporary and exchanges every field with it. */
    XRCell & operator=(const XRCell & other);
    XRCell & operator=(XRCell && other) noexcept = default;

    /*! The cell's font; a cell without one gets a default font first. */
    PLATFORM::FontRecord & Font();
    bool hasFont() const { return static_cast<bool>(m_font); }

    bool has(XRGridProperties p) const { return (Properties & xrBit(p)) != 0; }
    void include(XRGridProperties p) { Properties = static_cast<std::uint8_t>(Properties | xrBit(p)); }
    void exclude(XRGridProperties p) { Properties = static_cast<std::uint8_t>(Properties & ~xrBit(p)); }

    void swap(XRCell & other) noexcept;

private:
    std::unique_ptr<PLATFORM::FontRecord> m_font;
};

#endif // GRID_XRCELL_H
