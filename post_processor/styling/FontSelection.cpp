/*
 * Holds the state of a font form: two lists, their selected rows, the size text and the style
 * flags. show() adds missing list entries and selects them, the select and set methods follow the
 * user, and apply() writes the outcome back. The size text, not the selected row, decides the
 * size. Inserts into a list shift its selected row so that it still points at the same entry.
 */
#include "post_processor/styling/FontSelection.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

/*! \a text as a whole number (surrounding blanks allowed); false for none. */
bool wholeNumber(const std::string & text, int & value) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const char * begin = text.c_str() + first;
    char * end = nullptr;
    errno = 0;
    const long v = std::strtol(begin, &end, 10);
    // Rejects text without digits and values beyond int, which matters where long is wider. The
    // value is written only on success: " 12 " gives 12, while "12pt" and "12.5" fail at the check
    // for trailing text.
    if (end == begin || errno != 0 || v < INT_MIN || v > INT_MAX)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return false;
    value = static_cast<int>(v);
    return true;
}

int rowOf(const std::vector<std::string> & list, const std::string & text) {
    const auto it = std::find(list.begin(), list.end(), text);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

} // namespace

FontSelection::FontSelection(std::vector<std::string> names) : m_names(std::move(names)), m_sizes(standardSizes()) {
    // unique() drops only neighbouring duplicates, and addName() searches by halves, so both rely
    // on this sort.
    std::sort(m_names.begin(), m_names.end());
    m_names.erase(std::unique(m_names.begin(), m_names.end()), m_names.end());
}

std::vector<std::string> FontSelection::standardSizes() {
    std::vector<std::string> sizes;
    for (int s = 8; s <= 38; s += s < 12 ? 1 : 2)
        sizes.push_back(std::to_string(s));
    return sizes;
}

int FontSelection::addName(const std::string & name) {
    const auto it = std::lower_bound(m_names.begin(), m_names.end(), name);
    const int row = static_cast<int>(it - m_names.begin());
    if (it == m_names.end() || *it != name) {
        m_names.insert(it, name);
        // An insert at or above the selected row moves that entry down by one. With no selection
        // the row is -1 and stays so.
        if (m_nameRow >= row)
            ++m_nameRow;
    }
    return row;
}

int FontSelection::addSize(int size) {
    const std::string text = std::to_string(size);
    int row = rowOf(m_sizes, text);
    if (row >= 0)
        return row;
    row = static_cast<int>(m_sizes.size());
    for (std::size_t i = 0; i < m_sizes.size(); ++i) {
        int value = 0;
        // items that are no number are passed over
        if (wholeNumber(m_sizes[i], value) && value >= size) {
            row = static_cast<int>(i);
            break;
        }
    }
    m_sizes.insert(m_sizes.begin() + row, text);
    if (m_sizeRow >= row)
        ++m_sizeRow;
    return row;
}

void FontSelection::selectName(int row) {
    m_nameRow = row >= 0 && row < static_cast<int>(m_names.size()) ? row : -1;
}

void FontSelection::selectSize(int row) {
    if (row < 0 || row >= static_cast<int>(m_sizes.size())) {
        // Only the row is cleared; the size text stays, and apply() still reads it.
        m_sizeRow = -1;
        return;
    }
    m_sizeRow = row;
    m_sizeText = m_sizes[row];
}

void FontSelection::setSizeText(const std::string & text) {
    m_sizeText = text;
    m_sizeRow = rowOf(m_sizes, text);
}

void FontSelection::show(const PLATFORM::FontRecord & font) {
    m_nameRow = addName(font.name);
    selectSize(addSize(font.size));
    bold = font.bold();
    italic = font.italic();
    underline = font.underline();
    strikeOut = font.strikeOut();
    colour = font.color;
}

int FontSelection::style() const {
    using PLATFORM::FontRecord;
    return (bold ? FontRecord::fsBold : 0) | (italic ? FontRecord::fsItalic : 0) |
           (underline ? FontRecord::fsUnderline : 0) | (strikeOut ? FontRecord::fsStrikeOut : 0);
}

bool FontSelection::apply(PLATFORM::FontRecord & font) {
    int size = 0;
    // Parsed before anything is written, so a failure leaves the font untouched.
    if (!wholeNumber(m_sizeText, size))
        return false;
    if (size != font.size) {
        // A typed size may have no row yet: "13" joins the list here, while " 12" finds the
        // existing "12".
        if (m_sizeRow < 0)
            m_sizeRow = addSize(size);
        font.size = size;
    }
    // Without a selected name the font keeps its own.
    if (m_nameRow >= 0 && m_names[m_nameRow] != font.name)
        font.name = m_names[m_nameRow];
    if (style() != font.style)
        font.style = style();
    font.color = colour;
    return true;
}
