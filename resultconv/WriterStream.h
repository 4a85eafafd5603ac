#ifndef RESULTCONV_WRITERSTREAM_H
#define RESULTCONV_WRITERSTREAM_H

#include <string>

#include "base/SafeFileWriter.h"

namespace RESULTCONV {

/*! The output of one converter file writer.

    Text is collected in a buffer and handed in large blocks to a
    ZBL::SafeFileWriter, so the target appears complete or not at all: a
    failed write leaves an existing file as it was. Lines end with a line feed.

    Floating-point numbers are written as printf's "%g" with the current
    number of significant digits (6 at first, see setPrecision()),
    independent of any locale; a not-a-number is written "1.#QNAN".
*/
class WriterStream {
public:
    /*! Prepares writing \a path; nothing is opened yet. */
    explicit WriterStream(const std::string & path);

    /*! Creates the temporary file. False (with the cause in \a errmsg,
        prefixed by "[writer]  ") when it cannot be created. */
    bool open(const char * writer, std::string & errmsg);

    WriterStream & text(const std::string & s) { m_buffer += s; return *this; }
    WriterStream & text(const char * s) { m_buffer += s; return *this; }
    /*! A number in the current precision. */
    WriterStream & number(double value);
    /*! A number left-aligned in \a width characters (longer numbers whole). */
    WriterStream & number(double value, unsigned int width);
    /*! A number's text in the current precision (to write one number on
        many lines). */
    std::string numberText(double value) const {
        std::string s;
        appendNumber(s, value, m_precision);
        return s;
    }
    /*! An integer in plain decimal. */
    WriterStream & integer(long long value);
    /*! A blank and a tab, the separator of all data columns. */
    WriterStream & sep() { m_buffer += " \t"; return *this; }
    /*! A line end; hands the buffer on when it has grown large. */
    WriterStream & endl();

    /*! Sets the number of significant digits of later numbers. */
    void setPrecision(int digits) { m_precision = digits; }

    /*! Writes the rest, closes and renames the file over the target. False
        with "[writer]  Error writing file '<path>': <cause>" when anything
        failed; the target is then unchanged. */
    bool finish(const char * writer, std::string & errmsg);

    /*! Appends \a value as "%g" with \a digits significant digits to \a out. */
    static void appendNumber(std::string & out, double value, int digits);

private:
    bool flushBuffer();

    ZBL::SafeFileWriter m_file;
    std::string         m_buffer;
    int                 m_precision = 6;
    int                 m_errno = 0;    ///< errno of the first failure, 0 when none.
};

/*! Replaces \a errmsg by "[writer]  message" and returns false. */
bool writerFailure(const char * writer, const std::string & message, std::string & errmsg);

} // namespace RESULTCONV

#endif // RESULTCONV_WRITERSTREAM_H
