/*
 * Turns the bytes of a database file into pieces that a record can parse. The usual path is
 * read_database_file() for the raw text, split_database_tables() for two parallel lists of ids and
 * texts, then explode_entries() to cut one table into entries. next_entry_line() and
 * first_number() serve records that read an entry line by line. The functions share no state:
 * results go out through reference parameters, and the bool functions report failure by returning
 * false.
 */
#include "substances/DatabaseTables.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "base/StringUtils.h"

namespace SUBSTANCES {

namespace {

const char * const TABLE_KEYWORD = "TABLE";

} // namespace


bool read_database_file(const std::string & filename, std::string & content) {
    content.clear();
    std::error_code ec;
    // The error_code overload below reports a missing path as false instead of throwing.
    const std::filesystem::path p = std::filesystem::u8path(filename);
    // only a regular file: a folder is no database, a device has no end and
    // opening a pipe waits for its writer
    if (filename.empty() || !std::filesystem::is_regular_file(p, ec))
        return false;
    // Binary mode keeps the bytes as they are on every platform, so CR LF pairs arrive here and
    // are dealt with in split_database_tables().
    std::ifstream in(p, std::ios_base::in | std::ios_base::binary);
    if (!in.is_open())
        return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        content.clear();
        return false;
    }
    return true;
}


bool split_database_tables(const std::string & content, std::vector<std::string> & tableIds,
                           std::vector<std::string> & tableTexts, const std::string & funcId,
                           std::string & errmsg)
{
    tableIds.clear();
    tableTexts.clear();
    const std::string::size_type keywordLength = std::char_traits<char>::length(TABLE_KEYWORD);
    std::string::size_type pos = 0;
    // compare() clips to the text's length, so content shorter than three bytes simply differs.
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0)
        pos = 3;    // UTF-8 byte order mark
    while (pos < content.size()) {
        std::string::size_type end = content.find('\n', pos);
        std::string line;
        // The last line may lack a line feed; setting pos to the size ends the loop after it.
        if (end == std::string::npos) {
            line = content.substr(pos);
            pos = content.size();
        }
        else {
            line = content.substr(pos, end - pos);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();    // CR LF line end
            pos = end + 1;
        }

        if (line.empty() || line[0] == '#')
            continue;
        // Lines starting with '#' are gone by now, so this catches those that start with a blank
        // or tab, such as "  ##".
        if (line.find_first_not_of("# \t") == std::string::npos)
            continue;
        const std::string::size_type tablePos = line.find(TABLE_KEYWORD);
        if (tablePos != std::string::npos) {
            // the id begins one character after the keyword; a header that
            // ends before that has the empty id
            const std::string::size_type idPos = tablePos + keywordLength + 1;
            // For "TABLE VOC_DATA" tablePos is 0 and idPos is 0 + 5 + 1 = 6, which gives
            // "VOC_DATA".
            std::string id;
            if (idPos < line.size())
                id = ZBL::trim_copy(line.substr(idPos), " \t\r");
            tableIds.push_back(id);
            // Both lists grow together, so index i always means the same table; a repeated id
            // opens a second table instead of joining the first.
            tableTexts.push_back(std::string());
            continue;
        }
        if (tableIds.empty()) {
            errmsg = funcId + "Expected table keyword 'TABLE', got line '" + line + "'!\n";
            return false;
        }
        tableTexts.back() += line + "\n";
    }
    return true;
}


bool explode_entries(const std::string & text, std::vector<std::string> & entries,
                     const std::string & keyword, bool skipCommentLines)
{
    entries.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (skipCommentLines && !line.empty() && line[0] == '#')
            continue;
        if (line.find(keyword) != std::string::npos) {
            entries.push_back(line + "\n");
        }
        else {
            // This is the sole failure, so a false return always leaves entries empty.
            if (entries.empty())
                return false;
            entries.back() += line + "\n";
        }
    }
    return true;
}


void next_entry_line(std::istream & in, std::string & line, bool & exhausted) {
    if (!std::getline(in, line)) {
        // At the end of the stream getline() can leave the previous text in line, hence the clear.
        // exhausted is never reset here, so one flag can cover several calls.
        line.clear();
        exhausted = true;
    }
}


bool first_number(const std::string & line, double & value) {
    std::string::size_type pos = line.find_first_not_of(" \t");
    if (pos == std::string::npos)
        return false;
    const std::string::size_type begin = pos;
    auto isDigit = [&line](std::string::size_type i) { return i < line.size() && line[i] >= '0' && line[i] <= '9'; };
    if (line[pos] == '+' || line[pos] == '-')
        ++pos;
    // Counts digits on both sides of the full stop, so "5." and ".5" are numbers while "-" and "."
    // are not.
    std::string::size_type digits = 0;
    while (isDigit(pos)) {
        ++pos;
        ++digits;
    }
    if (pos < line.size() && line[pos] == '.') {
        ++pos;
        while (isDigit(pos)) {
            ++pos;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    // an exponent counts only when it is complete
    if (pos < line.size() && (line[pos] == 'e' || line[pos] == 'E')) {
        // pos moves on only if a digit follows: "-1.5e3 x" converts "-1.5e3", while "2e+" converts
        // just "2".
        std::string::size_type e = pos + 1;
        if (e < line.size() && (line[e] == '+' || line[e] == '-'))
            ++e;
        if (isDigit(e)) {
            while (isDigit(e))
                ++e;
            pos = e;
        }
    }
    try {
        value = ZBL::string2val<double>(line.substr(begin, pos - begin));
    }
    catch (...) {
        return false;   // out of the range of a double
    }
    return true;
}

} // namespace SUBSTANCES
