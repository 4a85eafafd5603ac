#ifndef PROJCONV_LIB_ERROR_H
#define PROJCONV_LIB_ERROR_H

// Error reporting of the converter: the error that ends a conversion, the
// warnings collected for "conversion.log", the library-wide state that a
// conversion shares, and the look-up of the multilingual message texts.

#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace projconv {

/*! The log of a conversion ("read.log"); null drops every message. */
using Log = std::ostream *;

/*! A message list: one entry per message, one text per language
    (0 English, 1 German, 2 French). */
using MessList = std::vector<std::vector<std::string>>;

/*! Thrown by ProjectConvertError; the error text of the library holds the
    message, the exception's own text is "[ProjectConvertError]". */
class ConvertError : public std::runtime_error {
public:
    ConvertError() : std::runtime_error("[ProjectConvertError]") {}
};

/*! An optional text argument: null (not given) or a text. */
class OptText {
public:
    OptText(std::nullptr_t) {}
    OptText(const char * text) : m_given(text != nullptr), m_text(text != nullptr ? text : "") {}
    OptText(const std::string & text) : m_given(true), m_text(text) {}
    bool given() const { return m_given; }
    const std::string & text() const { return m_text; }
private:
    bool        m_given = false;
    std::string m_text;
};

/*! Number of languages of the message texts. */
const int NUM_LANGUAGES = 3;

/*! Running numbers of the names the converter makes up. Each conversion
    starts them afresh, so that converting a project twice in one process
    gives the same names. */
struct NameCounters {
    int conditionRename[5] = { 1, 1, 1, 1, 1 };   ///< Duplicate condition names, per section.
    int addedClimate = 1;       ///< "Added_Rec%d".
    int wall = 1;               ///< "Wall_%d".
    int materialAssignment = 0; ///< Material assignments read.
    int outputRename = 1;       ///< Duplicate output record names.
};

/*! State of the library that a conversion shares between its functions. */
struct LibraryState {
    std::string                 errorText;          ///< Text of the last error.
    std::string                 converterDirectory; ///< Folder of the data files.
    int                         language = 0;       ///< 0 English, 1 German, 2 French.
    std::vector<std::string>    warnings;           ///< Lines for "conversion.log".
    MessList                    libMessageStrings;  ///< Message texts.
    MessList                    libErrorStrings;    ///< Error texts.
    NameCounters                counters;           ///< Made-up names.
    bool                        selectionEnded = false; ///< The last rectangle ended with ':'.
};

/*! The one state of the library. */
LibraryState & library();

/*! Empties the error text and the warnings and restarts the name counters:
    every conversion starts as it would in a fresh process (the language
    stays). */
void resetConversionState();

/*! Composes the error text "ERROR IN <context>\n<detail> <message>\n<info>\n"
    from the parts given and throws ConvertError. */
[[noreturn]] void ProjectConvertError(const OptText & context, const OptText & detail,
                                      const OptText & message, const OptText & info);

/*! Appends "-\t<detail>\n" and "\t<message><info>\n\n" to the warnings. */
void ProjectConvertWarning(const OptText & context, const OptText & detail,
                           const OptText & message, const OptText & info);

/*! Entry \a n of LibMessageStrings in language \a lang (the current one when
    negative); empty when the list holds no such entry. */
std::string libMsg(int n, int lang = -1);
/*! Entry \a n of LibErrorStrings in language \a lang (the current one when
    negative); empty when the list holds no such entry. */
std::string libErr(int n, int lang = -1);

/*! Writes \a text to the log when there is one. */
void logText(Log log, const std::string & text);

} // namespace projconv

#endif // PROJCONV_LIB_ERROR_H
