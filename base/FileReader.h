#ifndef BASE_FILEREADER_H
#define BASE_FILEREADER_H

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/Path.h"

namespace ZBL {

class NotificationHandler;

/*! Interface of the consumers of the lines that FileReader reads. */
class AbstractFileReaderDataProcessor {
public:
    virtual ~AbstractFileReaderDataProcessor() {}
    /*! Receives one line, without its line end. */
    virtual void processLine(const std::string & line) = 0;
    /*! True when the processor takes its lines as byte ranges through
        processLineView(); FileReader then builds no string for a line that
        lies within one block. False by default. */
    virtual bool takesLineViews() const { return false; }
    /*! Readable bytes after the end of every line handed to
        processLineView(): a processor may load a few bytes past a line's
        end at once (numbers eight digits at a time), as long as what it
        reads there does not count. */
    static const int LINE_VIEW_PADDING = 16;
    /*! Receives one line, [\a first, \a last) without its line end, when
        takesLineViews() is true; LINE_VIEW_PADDING bytes after \a last are
        readable, of any content. The bytes are valid during the call only. */
    virtual void processLineView(const char * first, const char * last) {
        processLine(std::string(first, last));
    }
    /*! Number of lines the processor holds, or -1 when it does not count. */
    virtual int lineCount() const = 0;
};

/*! Appends every line to a vector owned by the caller. */
class FileReaderDataProcessorLinesVector : public AbstractFileReaderDataProcessor {
public:
    explicit FileReaderDataProcessorLinesVector(std::vector<std::string> * target) : m_target(target) {}
    void processLine(const std::string & line) override;
    /*! Size of the target vector, including lines it held before. */
    int lineCount() const override { return static_cast<int>(m_target->size()); }

private:
    std::vector<std::string> * m_target;
};

/*! Reads text files line by line in fixed-size blocks and hands every line to
    a data processor.

    A line ends at CR or LF; CR LF and LF CR count as one line end, also when
    the pair is split between two blocks. A byte-order mark is skipped, the
    text itself is handed on as bytes. A last line without a line end is
    delivered too (unless readFunct() is asked not to). A read error ends the
    reading with "Error reading file.".
*/
class FileReader {
public:
    /*! Byte-order mark code for "no mark" (see getBOM()). */
    static const int BOM_NONE = 12;

    /*! Sets the fields; opens nothing. \a bufferSize is the size of the
        stream buffer and of the blocks of readFirst(). */
    FileReader(const Path & filename, unsigned int bufferSize);
    ~FileReader();

    FileReader(const FileReader &) = delete;
    FileReader & operator=(const FileReader &) = delete;

    /*! Opens the file (or rewinds it when open); false when it is not an
        existing file or cannot be opened. */
    bool valid();

    /*! The first \a n bytes of the file. Throws ZBL::Exception when the file
        cannot be opened or holds fewer bytes. The stream is rewound. */
    std::vector<unsigned char> firstBytes(unsigned int n);

    /*! Reads the lines after \a headerSize bytes (at least the byte-order
        mark) into \a lines, at most \a maxLines lines (0: all).
        Returns 2 when the end of the file was reached, 0 when reading
        stopped at the line limit before. filePos receives the position
        where reading stopped (-1 when nothing follows the header).
        Throws ZBL::Exception on errors. */
    int readFirst(int maxLines, unsigned int headerSize, NotificationHandler * notify);

    /*! Reads lines from the current position of \a in and hands them to
        \a processor.
        \param blockSize Bytes per read.
        \param lastLineTokens Marker words: a line whose first non-blank text
            (blanks and tabs skipped) is the first occurrence of one of them
            stops the reading; the result is then the position of that line's
            line end.
        \param maxLines Stop once the processor holds maxLines more lines
            (0: no limit; the result is then the position after the line end).
        \param notify Called once per line, with the fraction done when
            \a fileSize > 0.
        \param deliverLastLine Whether a last line without line end is handed
            on at the end of the file.
        \return The position where reading stopped; the end of the file when
            it was reached.
        Throws ZBL::Exception on errors. */
    static std::int64_t readFunct(std::istream & in, AbstractFileReaderDataProcessor * processor,
                                  unsigned int blockSize, const std::vector<std::string> & lastLineTokens,
                                  int maxLines, NotificationHandler * notify, std::int64_t fileSize,
                                  bool deliverLastLine = true);

    /*! Reads the whole file (after a byte-order mark and at least \a skipBytes
        bytes) into \a processor. Returns the position where reading stopped. */
    static std::int64_t readAll(const Path & fname, AbstractFileReaderDataProcessor * processor,
                                const std::vector<std::string> & lastLineTokens, unsigned int skipBytes = 0,
                                NotificationHandler * notify = nullptr);
    /*! Same, appending the lines to \a lines. */
    static std::int64_t readAll(const Path & fname, std::vector<std::string> & lines,
                                const std::vector<std::string> & lastLineTokens, unsigned int skipBytes = 0,
                                NotificationHandler * notify = nullptr);

    /*! Code of the byte-order mark at the start of \a bytes:
        0 UTF-8, 1 UTF-16 BE, 2 UTF-16 LE, 3 UTF-32 BE, 4 UTF-32 LE, 5 UTF-7,
        6 UTF-1, 7 UTF-EBCDIC, 8 SCSU, 9 BOCU-1, 10 BOCU-1 + FF, 11 GB-18030,
        12 none (also for fewer than 4 bytes). */
    static int getBOM(const std::vector<unsigned char> & bytes);
    /*! Length in bytes of the byte-order mark \a bom; 0 for 12 and above. */
    static unsigned int BOMLength(int bom);

    Path                        filename;   ///< The file to read.
    std::vector<std::string>    lines;      ///< Lines read by the last readFirst().
    std::uint32_t               bufferSize; ///< Stream buffer and block size.
    std::vector<char>           buffer;     ///< Stream buffer of \a stream.
    std::ifstream               stream;     ///< The open file (binary).
    std::int64_t                filePos;    ///< Where the last readFirst() stopped.
};

/*! The integer after the last "_" of the path without its extension
    ("results_12.out" gives 12); 0 when there is none. */
int file_number_suffix(const Path & fname);

/*! The user's application-data folder (the folder below which programs keep
    their own data folders); empty when it cannot be determined. */
Path appDataDirectory();

} // namespace ZBL

#endif // BASE_FILEREADER_H
