#ifndef CLIMATE_BLOCKLINEREADER_H
#define CLIMATE_BLOCKLINEREADER_H

#include <string>
#include <vector>

namespace CCONF {

/*! Reads a text file block by block into one buffer that is reused, and
    hands out its lines as readTextFile() and a split at line feeds would:
    a line ends at a line feed, one carriage return directly before it is
    dropped, a last line without line feed is a line as well, and a UTF-8
    byte-order mark at the start of the file is skipped.

    Lines are handed out one at a time (next()) or as a window of whole lines
    (window() and advance()), which a reader can parse in place without
    looking for each line end first. The file is never held in memory as a
    whole, so reading it touches no more fresh memory than one block.
*/
class BlockLineReader {
public:
    /*! Bytes read at a time (the buffer grows beyond it only for a longer
        line). */
    static const std::size_t BLOCK_SIZE = 1u << 16;

    BlockLineReader() = default;
    ~BlockLineReader();
    BlockLineReader(const BlockLineReader &) = delete;
    BlockLineReader & operator=(const BlockLineReader &) = delete;

    /*! Opens \a path; false when it cannot be opened or is a folder. */
    bool open(const std::string & path);

    /*! Size of the file when it was opened, in bytes. */
    std::size_t fileSize() const { return m_fileSize; }

    /*! Bytes of the file handed out so far (including the byte-order
        mark). */
    std::size_t bytesDone() const { return m_done + m_pos; }

    /*! The next line as [first, last), valid until the next call; false at
        the end of the file or after a read error. */
    bool next(const char *& first, const char *& last);

    /*! The unread lines in the buffer as [p, end): at least one whole line,
        each ending with a line feed (the last line of a file that lacks one
        gets it here). Carriage returns stay as they are. False at the end of
        the file or after a read error. */
    bool window(const char *& p, const char *& end);

    /*! Marks the text of the last window() up to \a p, the start of a line in
        it (or its end), as read. */
    void advance(const char * p) { m_pos = static_cast<std::size_t>(p - m_buffer.data()); }

    /*! True when reading the file failed. */
    bool failed() const { return m_failed; }

private:
    /*! Reads until the buffer holds a line feed after m_pos or the file
        ends; false when nothing is left or reading failed. */
    bool fill();

    int m_fd = -1;
    std::size_t m_fileSize = 0;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0;          ///< first unread byte in the buffer
    std::size_t m_size = 0;         ///< bytes in the buffer
    std::size_t m_lineEnd = 0;      ///< after the last line feed in the buffer (0: none after m_pos)
    std::size_t m_done = 0;         ///< bytes of the file moved out of the buffer
    bool m_end = false;             ///< the end of the file has been read
    bool m_bomChecked = false;
    bool m_failed = false;
};

} // namespace CCONF

#endif // CLIMATE_BLOCKLINEREADER_H
