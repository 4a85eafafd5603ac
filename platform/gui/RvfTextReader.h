#ifndef PLATFORM_GUI_RVFTEXTREADER_H
#define PLATFORM_GUI_RVFTEXTREADER_H

#include <cstddef>
#include <string>
#include <vector>

namespace PLATFORM {

/*! Reads the plain text out of a document in the RichView format (RVF), the
    form in which the former text engine kept the texts of chart files.

    The form is a sequence of records, each a header line of numbers (record
    type, number of data lines, paragraph, item options, save form, tag)
    followed by its data. Only what can be identified safely is taken: text
    records whose lines are printable text in the Western code page
    (Windows-1252) or, marked Unicode, UTF-16 text ending in a paragraph
    separator; tabs and breaks between paragraphs. Fonts, colours,
    paragraph styles, pictures, tables and other objects are not read:
    records of such objects are passed over, by their data lines when they
    are written as text, else by looking for the next text record that reads
    cleanly. Every read stays inside the bytes given and the text taken is
    bounded, so damaged or foreign bytes never make the reader fail. */
class RvfTextReader {
public:
    enum class Outcome {
        NotRvf,     ///< the bytes are no document of this form: nothing was read
        Complete,   ///< every record was understood: the whole text was read (without its formatting)
        Partial,    ///< the text read is complete only in part: pictures, tables, other objects or
                    ///< records that could not be understood were left out
    };

    struct Result {
        Outcome                     outcome = Outcome::NotRvf;
        std::vector<std::wstring>   paragraphs;     ///< the text, one entry per paragraph
        std::size_t                 leftOut = 0;    ///< records of objects or of unknown content passed over
        /*! The paragraphs joined by '\n'. */
        std::wstring text() const;
    };

    /*! More characters than this are not taken (the rest counts as left out). */
    static const std::size_t MAX_CHARACTERS = 1u << 20;

    /*! Reads the text of \a bytes. */
    static Result Read(const std::string & bytes);
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_RVFTEXTREADER_H
