#include "post_processor/data/BodyReading.h"

#include <charconv>
#include <string_view>

#include "post_processor/data/Notification.h"
#include "post_processor/data/WordScanner.h"

namespace body_reading {

bool nextLine(std::istream & in, std::string & line) {
    while (std::getline(in, line))
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            return true;
    return false;
}

bool cellsFit(std::uint64_t cells, std::int64_t bytes) {
    return bytes < 0 || cells <= static_cast<std::uint64_t>(bytes) / 2;
}

int finished(clib::Notification * notification, int code) {
    if (notification != nullptr)
        notification->message(std::string(), clib::Notification::KIND_FINISHED);
    return code;
}

int countOfLine(const std::string & line, const char * keyword) {
    WordScanner words(line);
    std::string_view word, number;
    if (!words.nextWord(word) || !words.nextWord(number))
        return 0;
    int n = 0;
    const auto r = std::from_chars(number.data(), number.data() + number.size(), n);
    if (r.ec != std::errc())
        return 0;
    return word.find(keyword) != std::string_view::npos ? n : 0;
}

} // namespace body_reading
