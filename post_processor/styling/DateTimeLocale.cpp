/*
 * Turns the locale's separators and format texts into single letters. ReadLetters() has the locale
 * fill the texts, throws with ErrorText() if that fails, and otherwise hands them to LettersOf(),
 * which splits each format at its separator.
 */
#include "post_processor/styling/DateTimeLocale.h"

namespace {

// The first letter of each of the first, second and remaining parts of
// \a format split at \a separator.
void firstLetters(const std::string & format, char separator, char & first, char & second, char & rest) {
    char * targets[3] = { &first, &second, &rest };
    int part = 0;
    bool taken = false;
    for (char c : format) {
        // After two separators the part number stays at 2, so the index never passes the end of
        // targets.
        if (c == separator && part < 2) {
            ++part;
            taken = false;
            continue;
        }
        // Blanks do not count as a letter: "d. M. yyyy" split at '.' gives d, M and y.
        if (!taken && c != ' ') {
            *targets[part] = c;
            taken = true;
        }
    }
}

} // namespace

DateTimeLocale::Letters DateTimeLocale::LettersOf(const Texts & texts) {
    Letters letters;
    if (!texts.dateSeparator.empty())
        letters.dateSeparator = texts.dateSeparator[0];
    if (!texts.timeSeparator.empty())
        letters.timeSeparator = texts.timeSeparator[0];
    // The separators must be settled before this point because the split uses them. "HH:mm" has no
    // third part, so second keeps its 's'.
    firstLetters(texts.timeFormat, letters.timeSeparator, letters.hour, letters.minute, letters.second);
    firstLetters(texts.shortDateFormat, letters.dateSeparator, letters.day, letters.month, letters.year);
    return letters;
}

std::string DateTimeLocale::ErrorText(Error error) {
    std::string text = "Cannot load Locales because of\n";
    switch (error) {
    case InvalidParameter: text += "Invalid function parameters."; break;
    case InsufficientBuffer: text += "Insufficient text buffer."; break;
    case InvalidFlags: text += "Invalid function flags."; break;
    // Other values add no reason, and the text ends after its first line.
    default: break;
    }
    return text;
}

DateTimeLocale::Letters DateTimeLocale::ReadLetters(const DateTimeLocale & locale) {
    Texts texts;
    const Error error = locale.Read(texts);
    if (error != NoError)
        throw LocalesReadError(ErrorText(error));
    return LettersOf(texts);
}
