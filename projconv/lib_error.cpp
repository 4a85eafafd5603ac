/*
 * Keeps one process-wide state with the texts of the last error, the collected warnings and the
 * multilingual message lists. An error replaces the error text and leaves by exception, so a
 * caller that catches ConvertError reads the message from library(); a warning is added and the
 * conversion goes on.
 */
#include "projconv/lib_error.h"

namespace projconv {

LibraryState & library() {
    // Built on the first call, so other static objects can use it while they are being
    // initialised.
    static LibraryState state;
    return state;
}

void resetConversionState() {
    LibraryState & s = library();
    // The message lists and the converter folder are kept as well: they are set-up, not results of
    // a conversion.
    s.errorText.clear();
    s.warnings.clear();
    s.counters = NameCounters();
    s.selectionEnded = false;
}

void ProjectConvertError(const OptText & context, const OptText & detail,
                         const OptText & message, const OptText & info)
{
    std::string & text = library().errorText;
    text.clear();
    if (context.given())
        text += "ERROR IN " + context.text() + "\n";
    // Ends in a space, not a line end, so the message follows on the same line. With context "A"
    // and info "p" alone the text is "ERROR IN A\np\n".
    if (detail.given())
        text += detail.text() + " ";
    // a message text that the lists do not hold (yet) is left out
    if (message.given() && !message.text().empty())
        text += message.text() + "\n";
    if (info.given())
        text += info.text() + "\n";
    throw ConvertError();
}

void ProjectConvertWarning(const OptText & /*context*/, const OptText & detail,
                           const OptText & message, const OptText & info)
{
    std::vector<std::string> & w = library().warnings;
    w.push_back("-\t" + detail.text() + "\n");
    w.push_back("\t" + message.text() + info.text() + "\n\n");
}

namespace {

std::string entry(const MessList & list, int n, int lang) {
    if (lang < 0)
        lang = library().language;
    if (n < 0 || static_cast<std::size_t>(n) >= list.size())
        return std::string();
    const std::vector<std::string> & texts = list[static_cast<std::size_t>(n)];
    // An entry may hold fewer texts than there are languages: language 2 of an entry with two
    // texts gives an empty string.
    if (lang >= static_cast<int>(texts.size()))
        return std::string();
    return texts[static_cast<std::size_t>(lang)];
}

} // namespace

std::string libMsg(int n, int lang) {
    return entry(library().libMessageStrings, n, lang);
}

std::string libErr(int n, int lang) {
    return entry(library().libErrorStrings, n, lang);
}

void logText(Log log, const std::string & text) {
    if (log != nullptr)
        *log << text;
}

} // namespace projconv
