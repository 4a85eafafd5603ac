#ifndef POST_PROCESSOR_STYLING_DATETIMELOCALE_H
#define POST_PROCESSOR_STYLING_DATETIMELOCALE_H

#include <stdexcept>
#include <string>

/*! The locale's date and time texts that the axis dialog explains its
    format letters with; tests give their own. */
class DateTimeLocale {
public:
    /*! Failures of a read. */
    enum Error { NoError = 0, InvalidParameter, InsufficientBuffer, InvalidFlags, OtherError };

    /*! What the locale says. */
    struct Texts {
        std::string dateSeparator;
        std::string timeSeparator;
        std::string timeFormat;         ///< e.g. "HH:mm:ss"
        std::string shortDateFormat;    ///< e.g. "dd.MM.yyyy"
    };

    /*! First letters of the date and time parts and the separators. */
    struct Letters {
        char year = 'y', month = 'M', day = 'd', hour = 'h', minute = 'm', second = 's';
        char dateSeparator = '/', timeSeparator = ':';
    };

    /*! Failure to read the locale; what() is the text shown to the user. */
    class LocalesReadError : public std::runtime_error {
    public:
        explicit LocalesReadError(const std::string & text) : std::runtime_error(text) {}
    };

    virtual ~DateTimeLocale() = default;
    /*! Fills \a texts; NoError or the failure. */
    virtual Error Read(Texts & texts) const = 0;

    /*! The letters of \a texts: the time format split at the time separator
        gives hour, minute and second (first, second, remaining part), the
        short date format split at the date separator gives day, month and
        year. A part that is missing keeps its default letter. */
    static Letters LettersOf(const Texts & texts);
    /*! "Cannot load Locales because of\n" and the failure's text. */
    static std::string ErrorText(Error error);
    /*! The letters of \a locale; throws LocalesReadError on a failure. */
    static Letters ReadLetters(const DateTimeLocale & locale);
};

#endif // POST_PROCESSOR_STYLING_DATETIMELOCALE_H
