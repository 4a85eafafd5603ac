#include "post_processor/data/TextFileCleaning.h"

#include <fstream>
#include <vector>


unsigned int cleanTextFile(const ZBL::Path & input, const ZBL::Path & output,
                           unsigned int lineLimit, unsigned int chunkSize)
{
    std::ifstream in(input.str(), std::ios::binary);
    if (!in)
        return 0;
    // the output is a private temporary copy that only its maker reads:
    // written in place, without a sync to disk or a rename
    std::ofstream out(output.str(), std::ios::binary | std::ios::trunc);
    if (!out)
        return 0;

    std::vector<char> chunk(chunkSize > 0 ? chunkSize : 4096);
    std::string line;
    unsigned int lines = 0;
    bool limitReached = false;
    while (!limitReached && in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::streamsize got = in.gcount();
        for (std::streamsize k = 0; k < got && !limitReached; ++k) {
            const unsigned char c = static_cast<unsigned char>(chunk[k]);
            if ((c == '\r' || c == '\n') && !line.empty()) {
                out << line << '\n';
                line.clear();
                ++lines;
                limitReached = lineLimit > 0 && lines > lineLimit;
                continue;
            }
            // Printable or white space in the C locale, whatever the process locale.
            const bool printable = c >= 0x20 && c < 0x7f;
            const bool space = c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
            if (!printable && !space)
                continue;
            if (c == '\r' || c == '\n' || c == '"')
                continue;
            line += c == '\t' ? ' ' : static_cast<char>(c);
        }
    }
    if (!limitReached && !line.empty()) {
        out << line << '\n';
        ++lines;
    }
    out.close();
    if (!out)
        return 0;   // a copy written in part is never read
    return lines;
}
