#ifndef POST_PROCESSOR_STYLING_FONTSELECTION_H
#define POST_PROCESSOR_STYLING_FONTSELECTION_H

#include <string>
#include <vector>

#include "platform/FontRecord.h"

/*! What the font frame shows, without widgets: the sorted list of font
    names with the selected one, the list of sizes (texts) with the size
    text and its item, the four style flags and the colour. show() fills it
    from a font, apply() writes it into one. */
class FontSelection {
public:
    /*! \a names: the fonts known to the screen (sorted here). */
    explicit FontSelection(std::vector<std::string> names);

    /*! "8" to "12", then "14" to "38" in steps of 2. */
    static std::vector<std::string> standardSizes();

    const std::vector<std::string> & names() const { return m_names; }
    const std::vector<std::string> & sizes() const { return m_sizes; }
    /*! The selected name's row, -1 for none. */
    int nameRow() const { return m_nameRow; }
    /*! The size list's selected row, -1 when the size text is no item. */
    int sizeRow() const { return m_sizeRow; }
    const std::string & sizeText() const { return m_sizeText; }

    /*! The row of \a name, added at its sorted place when missing. */
    int addName(const std::string & name);
    /*! The row of the size \a size, inserted before the first item not
        smaller than it (appended when there is none) when missing. */
    int addSize(int size);

    /*! The user's edits. */
    void selectName(int row);
    void selectSize(int row);
    /*! A typed size text; selects the item of that text, else none. */
    void setSizeText(const std::string & text);

    /*! Shows \a font: its name (added when unknown), its size (added when
        missing), its style flags and colour. */
    void show(const PLATFORM::FontRecord & font);
    /*! Writes the selection into \a font, changing the size, name and style
        only where they differ and the colour always. False, with nothing
        changed, when the size text is not a whole number. */
    bool apply(PLATFORM::FontRecord & font);
    /*! The or-ed style bits of the four flags. */
    int style() const;

    bool             bold = false;
    bool             italic = false;
    bool             underline = false;
    bool             strikeOut = false;
    PLATFORM::TColor colour = PLATFORM::clBlack;

private:
    std::vector<std::string> m_names;
    std::vector<std::string> m_sizes;
    int                      m_nameRow = -1;
    int                      m_sizeRow = -1;
    std::string              m_sizeText;
};

#endif // POST_PROCESSOR_STYLING_FONTSELECTION_H
