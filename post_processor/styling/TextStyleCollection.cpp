/*
 * Fills the collection with its four standard styles and looks styles up by their look, appending
 * those not found.
 */
#include "post_processor/styling/TextStyleCollection.h"

TextStyleCollection::TextStyleCollection() {
    TextStyle normal;
    m_styles.push_back(normal);
    // Each style is copied from an earlier one, so Subheading inherits bold from Heading, while
    // Keywords starts from the plain style.
    TextStyle heading = normal;
    heading.name = "Heading";
    heading.bold = true;
    heading.color = PLATFORM::clBlue;
    m_styles.push_back(heading);
    TextStyle subheading = heading;
    subheading.name = "Subheading";
    subheading.color = PLATFORM::clNavy;
    m_styles.push_back(subheading);
    TextStyle keywords = normal;
    keywords.name = "Keywords";
    keywords.italic = true;
    keywords.color = PLATFORM::clMaroon;
    m_styles.push_back(keywords);
}

int TextStyleCollection::Find(const TextStyle & style) const {
    // The lowest number wins when several styles look alike.
    for (std::size_t i = 0; i < m_styles.size(); ++i)
        if (m_styles[i].sameLook(style))
            return static_cast<int>(i);
    return -1;
}

int TextStyleCollection::FindOrAppend(const TextStyle & style) {
    const int found = Find(style);
    if (found >= 0)
        return found;
    m_styles.push_back(style);
    m_styles.back().standard = false;
    return static_cast<int>(m_styles.size() - 1);
}
