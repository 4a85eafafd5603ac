// Stand-in for the HTTP request library: "_request" answers with the bytes
// of the file named by FAKE_NETREQ_CONTENT (no variable or no such file: a
// null content, as after a failed request) and appends "host path" to the
// file named by FAKE_NETREQ_LOG. Built WITHOUT_REQUEST it exports no
// "_request" at all.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "netreq/RequestResult.h"

#ifndef WITHOUT_REQUEST

namespace {

RequestResult result = { nullptr, nullptr, 1, 1 };
std::string content;

} // namespace

extern "C" __attribute__((visibility("default"))) RequestResult * _request(const char * host, const char * path) {
    if (const char * log = std::getenv("FAKE_NETREQ_LOG")) {
        std::ofstream out(log, std::ios::app);
        out << host << ' ' << path << '\n';
    }
    result.content = nullptr;
    result.contentSize = 1;
    const char * file = std::getenv("FAKE_NETREQ_CONTENT");
    std::ifstream in(file != nullptr ? file : "", std::ios::binary);
    if (in) {
        std::ostringstream s;
        s << in.rdbuf();
        content = s.str();
        result.content = &content[0];
        result.contentSize = static_cast<int32_t>(content.size() + 1);
    }
    return &result;
}

#else

extern "C" __attribute__((visibility("default"))) int _something_else() {
    return 0;
}

#endif
