#ifndef RESULTS_MORVENA5LINEINPUT_H
#define RESULTS_MORVENA5LINEINPUT_H

#include <cstdio>
#include <cstdlib>
#include <istream>
#include <string>

/*! Line input of the text readers of result files: lines end at a line
    feed, and one carriage return before it is dropped, so that files with
    CR LF line ends read like files with LF.
*/
namespace MORVENA5_OUTPUT_FILE_FILTERS {

/*! std::getline() without a trailing carriage return. \a complete tells
    whether the line ended with a line feed (false for a last line cut off
    without one). */
inline bool getTextLine(std::istream & in, std::string & line, bool * complete = nullptr) {
    if (!std::getline(in, line))
        return false;
    if (complete)
        *complete = !in.eof();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

/*! Reads whole lines of any length from a buffered file handle. */
class FileLineReader {
public:
    explicit FileLineReader(std::FILE * file) : m_file(file) {}
    ~FileLineReader() { std::free(m_buffer); }
    FileLineReader(const FileLineReader &) = delete;
    FileLineReader & operator=(const FileLineReader &) = delete;

    /*! Reads the next line; false at the end of the file. The line is
        available through data() and size() without its line end (LF or
        CR LF); complete() tells whether it ended with a line feed. */
    bool next() {
        ssize_t n = ::getline(&m_buffer, &m_capacity, m_file);
        if (n < 0)
            return false;
        m_size = static_cast<std::size_t>(n);
        m_complete = (m_size > 0 && m_buffer[m_size - 1] == '\n');
        if (m_complete)
            --m_size;
        if (m_size > 0 && m_buffer[m_size - 1] == '\r')
            --m_size;
        return true;
    }

    const char * data() const { return m_buffer; }
    std::size_t size() const { return m_size; }
    bool complete() const { return m_complete; }
    std::string str() const { return std::string(m_buffer, m_size); }

private:
    std::FILE *     m_file;
    char *          m_buffer = nullptr;
    std::size_t     m_capacity = 0;
    std::size_t     m_size = 0;
    bool            m_complete = false;
};

} // namespace MORVENA5_OUTPUT_FILE_FILTERS

#endif // RESULTS_MORVENA5LINEINPUT_H
