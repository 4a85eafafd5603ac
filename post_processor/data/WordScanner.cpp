/*
 * Cuts one text line into words by shrinking a view of it from the front, so each word handed out
 * points into the caller's text and is valid only as long as that text. nextValue and nextUnsigned
 * both take their word through nextWord, so a word that fails to convert is used up all the same.
 */
#include "post_processor/data/WordScanner.h"

#include <charconv>
#include <cmath>

namespace {

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

bool WordScanner::atEnd() {
    std::size_t k = 0;
    while (k < m_rest.size() && isSeparator(m_rest[k]))
        ++k;
    m_rest.remove_prefix(k);
    return m_rest.empty();
}

bool WordScanner::nextWord(std::string_view & word) {
    if (atEnd())
        return false;
    std::size_t k = 0;
    while (k < m_rest.size() && !isSeparator(m_rest[k]))
        ++k;
    word = m_rest.substr(0, k);
    m_rest.remove_prefix(k);
    return true;
}

bool WordScanner::nextValue(DimValue & value) {
    std::string_view word;
    if (!nextWord(word))
        return false;
    value = valueOf(word);
    return true;
}

bool WordScanner::nextUnsigned(unsigned int & value) {
    std::string_view word;
    if (!nextWord(word))
        return false;
    unsigned int v = 0;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), v);
    // The whole word has to be read: "12a" stops at the "a" and fails, and value keeps what it
    // held.
    if (r.ec != std::errc() || r.ptr != word.data() + word.size())
        return false;
    value = v;
    return true;
}

DimValue WordScanner::valueOf(std::string_view word) {
    if (!word.empty() && word.front() == '+')
        word.remove_prefix(1);
    if (word.empty())
        return DimValue();
    double x = 0.0;
    auto r = std::from_chars(word.data(), word.data() + word.size(), x);
    if (r.ec == std::errc() && r.ptr == word.data() + word.size())
        return std::isfinite(x) ? DimValue(x) : DimValue();
    // "+3,5" arrives here as "3,5", becomes "3.5" and gives 3.5; "1,2,3" becomes "1.2,3", which is
    // not read to its end and stays invalid.
    const std::size_t comma = word.find(',');
    if (comma == std::string_view::npos || word.size() > 64)
        return DimValue();
    std::string copy(word);
    copy[comma] = '.';
    r = std::from_chars(copy.data(), copy.data() + copy.size(), x);
    if (r.ec == std::errc() && r.ptr == copy.data() + copy.size() && std::isfinite(x))
        return DimValue(x);
    return DimValue();
}
