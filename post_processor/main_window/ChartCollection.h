#ifndef POST_PROCESSOR_MAIN_WINDOW_CHARTCOLLECTION_H
#define POST_PROCESSOR_MAIN_WINDOW_CHARTCOLLECTION_H

#include <cstddef>
#include <string>
#include <vector>

/*! A chart collection file (".chcol"): the chart windows of the main window,
    one line per window, each ended by "\n". A window with a chart file path
    is that path; a window without one is one line per data file of its data
    sets, each absolute. Paths use '/' and UTF-8. No header, no count.

    Reading accepts LF and CRLF line ends and a UTF-8 byte-order mark, skips
    empty lines and refuses files beyond the bounds below with a message that
    names the file, the line and the cause. */
class ChartCollection {
public:
    /*! What one chart window contributes. */
    struct Window {
        std::string                 chartFilePath;  ///< empty: never saved as chart file
        std::vector<std::string>    dataFiles;      ///< its data sets' files, in order
    };

    /*! Most lines a collection may hold. */
    static const std::size_t MaxLines;
    /*! Longest line (bytes). */
    static const std::size_t MaxLineLength;

    /*! The file's lines for \a windows (relative data-file paths made absolute). */
    static std::vector<std::string> Lines(const std::vector<Window> & windows);
    /*! Writes Lines() to \a file through a temporary file. Throws
        ZBL::Exception "Cannot write file '<file>'." when it cannot be
        written; an existing file then stays as it was. */
    static void Write(const std::string & file, const std::vector<Window> & windows);
    /*! The paths listed in \a file. Throws ZBL::Exception for a file that
        cannot be read, is too long, holds too many or too long lines or a
        NUL byte. */
    static std::vector<std::string> Read(const std::string & file);
    /*! Whether a listed path reopens as chart file (extension "cht"); every
        other path is a data file. */
    static bool IsChartFile(const std::string & path);
    /*! Whether a listed path names an existing file. */
    static bool IsExistingFile(const std::string & path);
    /*! The one warning for \a collection whose listed files in \a missing
        do not exist (at most MaxListedMissing named, then a count). */
    static std::string MissingText(const std::string & collection, const std::vector<std::string> & missing);
    /*! Most missing files the warning names. */
    static const std::size_t MaxListedMissing;
};

#endif // POST_PROCESSOR_MAIN_WINDOW_CHARTCOLLECTION_H
