#ifndef NETREQ_HTTP_REQUEST_SYNC_H
#define NETREQ_HTTP_REQUEST_SYNC_H

/* The HTTP request library: one blocking HTTP/1.0 GET over Boost.Asio.
   Only "_request" leaves the shared library; the rest is reachable from the
   static build that the tests link. */

#include <chrono>
#include <cstddef>
#include <string>

#include "netreq/RequestResult.h"

#if defined(__GNUC__)
#  define NETREQ_EXPORT __attribute__((visibility("default")))
#else
#  define NETREQ_EXPORT
#endif

extern "C" {

/*! One GET of \a path from port 80 of \a host, bounded by Netreq::DefaultTimeLimit
    and Netreq::MaxResponseSize. Frees the texts of the previous call. */
NETREQ_EXPORT RequestResult * _request(const char * host, const char * path);

}

namespace Netreq {

/*! Time that resolution, connection and reading share. */
const std::chrono::milliseconds DefaultTimeLimit(30000);

/*! Largest response (status line, header and body) that is accepted. */
const std::size_t MaxResponseSize = std::size_t(1) << 20;

/*! Performs the exchange with \a host on \a service (a service name or port
    number). On success sets \a content to the header lines (each with its
    "\r\n"), "[HeaderEnd]\n" and the body, and returns true. On failure sets
    \a errorText to a text that ends with "\n" and returns false; \a content
    stays as it was. Never throws a standard exception. */
bool httpGet(const std::string & host, const std::string & service, const std::string & path,
             std::string & content, std::string & errorText,
             std::chrono::milliseconds timeLimit = DefaultTimeLimit);

/*! The body of "_request" with the service and the time limit open:
    runs httpGet, then replaces the texts of the result record by its
    outcome. Null \a host or \a path fail with an error text. */
RequestResult * performRequest(const char * host, const char * service, const char * path,
                               std::chrono::milliseconds timeLimit);

/*! Frees both texts of \a result and sets both pointers to null and both
    sizes to 0. */
void releaseResult(RequestResult & result);

} // namespace Netreq

#endif // NETREQ_HTTP_REQUEST_SYNC_H
