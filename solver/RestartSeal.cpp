#include "solver/RestartSeal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "base/NumberFormat.h"
#include "base/StringUtils.h"

namespace MORVENA_SOLVER_LIB {

namespace {

/*! FNV-1a over the 8-byte little-endian words of [\a begin, \a end) (the
    last word filled up with zeros) and the length: a restart file is
    written at every output time, and a word costs what a byte costs. */
std::uint64_t wordHash(const char * begin, const char * end, std::uint64_t h) {
    const std::size_t n = static_cast<std::size_t>(end - begin);
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        std::uint64_t w = 0;
        for (int b = 0; b < 8; ++b)
            w |= static_cast<std::uint64_t>(static_cast<unsigned char>(begin[k + b])) << (8 * b);
        h ^= w;
        h *= 1099511628211ull;
    }
    std::uint64_t w = 0;
    for (int b = 0; k < n; ++k, ++b)
        w |= static_cast<std::uint64_t>(static_cast<unsigned char>(begin[k])) << (8 * b);
    h ^= w;
    h *= 1099511628211ull;
    h ^= static_cast<std::uint64_t>(n);
    h *= 1099511628211ull;
    return h;
}

/*! The check of a restart file: line 1 up to its check (the time and
    what the seal says of the run) and every byte after line 1. */
std::string sealCheck(const char * line, std::size_t sealed, const std::string & content, std::size_t bodyStart) {
    std::uint64_t h = contentHash(line, line + sealed);
    h = wordHash(content.data() + bodyStart, content.data() + content.size(), h);
    char hex[17];
    std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

} // namespace


std::uint64_t contentHash(const char * begin, const char * end, std::uint64_t h) {
    for (const char * p = begin; p != end; ++p) {
        h ^= static_cast<unsigned char>(*p);
        h *= 1099511628211ull;
    }
    return h;
}


std::string contentCheck(const char * begin, const char * end) {
    char hex[17];
    std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(contentHash(begin, end)));
    return hex;
}


void sealRestartText(std::string & text, const std::string & run, bool stopped, const std::string & grids,
                     double since) {
    const std::size_t lineEnd = text.find('\n');
    if (lineEnd == std::string::npos)
        return;
    std::string tail = " RUN ";
    tail += run.empty() ? std::string("-") : run;
    if (stopped)
        tail += " STOP";
    tail += " GRIDS ";
    tail += grids.empty() ? std::string("-") : grids;
    tail += " SINCE ";
    char buffer[ZBL::NUMBER_TEXT_SIZE];
    tail.append(buffer, ZBL::format_double(buffer, buffer + sizeof(buffer), since, std::chars_format::fixed, 3).ptr);
    // the check covers the time and every field of the seal before it
    std::string line = text.substr(0, lineEnd);
    line += tail;
    tail += " CHECK ";
    tail += sealCheck(line.data(), line.size(), text, lineEnd + 1);
    text.insert(lineEnd, tail);
}


RestartSeal readRestartSeal(const std::string & text) {
    RestartSeal seal;
    // a file whose line ends became CR LF holds the same content
    std::string withoutCr;
    if (text.find('\r') != std::string::npos) {
        withoutCr.reserve(text.size());
        for (char c : text)
            if (c != '\r')
                withoutCr += c;
    }
    std::string withoutMark;
    const std::string * read = withoutCr.empty() ? &text : &withoutCr;
    if (read->compare(0, 3, "\xEF\xBB\xBF") == 0) {
        withoutMark = *read;
        ZBL::dropByteOrderMark(withoutMark);
        read = &withoutMark;
    }
    const std::string & content = *read;
    const std::size_t lineEnd = content.find('\n');
    if (lineEnd == std::string::npos)
        return seal;
    const std::string line = content.substr(0, lineEnd);
    const std::size_t timeEnd = line.find(' ');
    if (timeEnd == std::string::npos || line.find_first_not_of(" \t", timeEnd) == std::string::npos)
        return seal;
    // an earlier version wrote the time alone: whatever follows it on
    // line 1 is a seal, whole or damaged
    seal.tail = true;
    std::istringstream words(line.substr(timeEnd));
    std::string word, sinceText, extra;
    if (!(words >> word) || word != "RUN" || !(words >> seal.run) || !(words >> word))
        return seal;
    if (word == "STOP") {
        seal.stopped = true;
        if (!(words >> word))
            return seal;
    }
    if (word != "GRIDS" || !(words >> seal.grids) || !(words >> word) || word != "SINCE" || !(words >> sinceText) ||
        !(words >> word) || word != "CHECK" || !(words >> seal.check) || (words >> extra))
        return seal;
    double since = 0;
    const std::from_chars_result res = std::from_chars(sinceText.data(), sinceText.data() + sinceText.size(), since);
    if (res.ec != std::errc() || res.ptr != sinceText.data() + sinceText.size() || !std::isfinite(since))
        return seal;
    seal.since = since;
    if (seal.run == "-")
        seal.run.clear();
    if (seal.grids == "-")
        seal.grids.clear();
    seal.present = true;
    const std::size_t sealed = line.rfind(" CHECK ");
    seal.checkHolds = sealed != std::string::npos && seal.check == sealCheck(line.data(), sealed, content, lineEnd + 1);
    return seal;
}

} // namespace MORVENA_SOLVER_LIB
