#ifndef NETREQ_REQUESTRESULT_H
#define NETREQ_REQUESTRESULT_H

/* The result record of the HTTP request library, as its callers see it.
   Plain C layout: field order and widths are part of the library's interface. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/*! The outcome of the last request. The library owns the record and both
    texts: they stay valid until the next request or until the library is
    unloaded, and the caller never frees them.
    - errorText: NUL-terminated error text of a failed request, else null;
    - content: header lines, "[HeaderEnd]\n" and body of a successful
      request, else null;
    - errorSize, contentSize: length of the text plus one (1 for a null text). */
struct RequestResult {
    char *  errorText;
    char *  content;
    int32_t errorSize;
    int32_t contentSize;
};

/*! The exported "_request": one blocking HTTP/1.0 GET of \a path (sent as it
    stands on the request line) from \a host (a name or numeric address,
    without port or scheme). Returns the library's result record, never null. */
typedef struct RequestResult * (*RequestFunction)(const char * host, const char * path);

#ifdef __cplusplus
}
#endif

#endif /* NETREQ_REQUESTRESULT_H */
