// The HTTP request library: the exchange against a small server of the test's
// own on 127.0.0.1, the result record, and the shared library's exports.
// No case sends anything to another address: names that must fail to resolve
// are refused by the system's resolver before any query is sent.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/DllHandler.h"
#include "netreq/Http_request_sync.h"
#include "tests/netreq/LoopbackServer.h"
#include "tests/support/ExportedSymbols.h"

using netreq_test::BoundSocket;
using netreq_test::Connection;
using netreq_test::LoopbackServer;
using netreq_test::replyWith;
using std::chrono::milliseconds;

namespace {

// Checks an HTTP client from three sides: the exchange itself, the result record that wraps it,
// and the shared library through its one exported function. Most cases start a loopback server
// with a scripted responder, make requests to its port and compare the returned texts byte for
// byte. The record tests rely on successive calls filling the same record, so what an earlier call
// left must be compared before the next call. The exported function takes no port, so its
// successful exchange runs in a forked child that owns port 80 in a private network namespace.
const std::string LIBRARY_DIR = NETREQ_LIBRARY_DIR;

// The size cases below are computed from this constant, but the expected message in the refusal
// test spells out 1048576, so a changed limit needs that text changed too.
const std::size_t MiB = Netreq::MaxResponseSize;

/*! A host name whose label is longer than a name may have: the resolver
    refuses it before it sends a query. */
const std::string UNRESOLVABLE_HOST = std::string(70, 'a') + ".invalid";

// Builds the expected request with the path inserted unescaped. The result is compared whole, so
// header order, spacing and the closing blank line all count.
std::string requestBytes(const std::string & host, const std::string & path) {
    return "GET " + path + " HTTP/1.0\r\nHost: " + host + "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
}

struct Outcome {
    bool        ok;
    std::string content;
    std::string errorText;
};

/*! One exchange with \a server; \a content starts as "previous" so that a
    failure can be seen to leave it alone. */
Outcome fetch(const LoopbackServer & server, milliseconds limit = milliseconds(5000),
              const std::string & path = "/downloads/v.txt")
{
    Outcome o{ false, "previous", "" };
    o.ok = Netreq::httpGet("127.0.0.1", server.service(), path, o.content, o.errorText, limit);
    return o;
}

// Makes a null text comparable and printable: building a std::string straight from a null pointer
// is undefined, while "<null>" simply fails the comparison and shows up in the message.
std::string text(const char * p) {
    return p == nullptr ? std::string("<null>") : std::string(p);
}

/*! Binds the built library by the name the main program uses. */
class NetreqBinding : public ZBL::DllHandler {
public:
    NetreqBinding() : DllHandler(LIBRARY_DIR + "/Netreq.dll") {}
    bool load() override {
        DllHandler::load();     // false: the library has no version export
        // The cast checks nothing, so RequestFunction has to match the signature the library
        // really exports.
        request = reinterpret_cast<RequestFunction>(symbol("_request"));
        // Success depends on the symbol alone. Passing on the base class's result would report
        // failure for a library that is perfectly usable here.
        return request != nullptr;
    }
    // Null until load() has found the symbol, so call it only after load() returned true.
    RequestFunction request = nullptr;
};

} // namespace

// --- the exchange -----------------------------------------------------------

TEST(HttpGet, SendsExactlyTheRequest) {
    const std::vector<std::string> paths = {
        "/downloads/v.txt",
        "/",
        "/dir/version file.txt?x=1&y=%41",     // sent as it stands, no escaping
    };
    // The server is told to expect one connection per path, three here, and one fetch is made for
    // each.
    LoopbackServer server(replyWith("HTTP/1.0 200 OK\r\n\r\n"), static_cast<int>(paths.size()));
    for (const std::string & path : paths)
        EXPECT_TRUE(fetch(server, milliseconds(5000), path).ok) << path;
    const std::vector<std::string> received = server.finish();
    // Stops the test on a wrong count, since the loop below indexes both lists with the same i.
    ASSERT_EQ(paths.size(), received.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(requestBytes("127.0.0.1", paths[i]), received[i]);
    // Spells the bytes out once without requestBytes(), so that a mistake shared by the helper and
    // the client would still show.
    EXPECT_EQ("GET /downloads/v.txt HTTP/1.0\r\nHost: 127.0.0.1\r\nAccept: */*\r\nConnection: close\r\n\r\n",
              received[0]);
}

// In each expected content the status line is gone, the header lines keep their line ends,
// "[HeaderEnd]\n" takes the place of the blank line, and the body follows unchanged.
TEST(HttpGet, AcceptedResponses) {
    struct Case {
        const char *                name;
        LoopbackServer::Responder   respond;
        std::string                 content;
    };
    // 19 + (1048576 - 19) is exactly the limit. The limit counts bytes as received: the content
    // handed back swaps those 19 bytes for the 12 of "[HeaderEnd]\n" and is 7 bytes shorter.
    const std::string big(MiB - 19, 'x');   // 19 bytes of status line and blank line
    const Case cases[] = {
        { "two header lines and a body",
          replyWith("HTTP/1.1 200 OK\r\nA: 1\r\nB: 2\r\n\r\nbody"),
          "A: 1\r\nB: 2\r\n[HeaderEnd]\nbody" },
        { "no header lines",
          replyWith("HTTP/1.0 200 OK\r\n\r\n5.1.2\n"),
          "[HeaderEnd]\n5.1.2\n" },
        { "empty body",
          replyWith("HTTP/1.0 200 OK\r\nServer: x\r\n\r\n"),
          "Server: x\r\n[HeaderEnd]\n" },
        { "no reason phrase",
          replyWith("HTTP/1.0 200\r\nA: 1\r\n\r\nv"),
          "A: 1\r\n[HeaderEnd]\nv" },
        { "the body runs until the server closes, whatever Content-Length says",
          replyWith("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nabcdef"),
          "Content-Length: 2\r\n[HeaderEnd]\nabcdef" },
        { "the body keeps blank lines and bare line feeds",
          replyWith("HTTP/1.0 200 OK\r\nA: 1\r\n\r\nx\r\n\r\ny\nz\r\n"),
          "A: 1\r\n[HeaderEnd]\nx\r\n\r\ny\nz\r\n" },
        { "arriving in pieces, split inside every delimiter",
          [](Connection & c) {
              // The cuts fall inside the protocol word, between the CR and LF of the status line,
              // and between the CR and LF of the blank line, so a delimiter has to be recognised
              // across two reads.
              for (const char * piece : { "HTT", "P/1.1 200 OK\r", "\nA: 1\r\n", "\r", "\nbo", "dy" }) {
                  c.send(piece);
                  // Without the pause the system could join several sends into one read, and the
                  // split would go untested.
                  c.pause(30);
              }
          },
          "A: 1\r\n[HeaderEnd]\nbody" },
        { "status line split before the blank line of an empty header",
          [](Connection & c) {
              // With no header lines, the blank line comes directly after the status line. Here
              // the status line arrives complete and the two bytes of the blank line arrive
              // separately.
              c.send("HTTP/1.0 200 OK\r\n");
              c.pause(30);
              c.send("\r");
              c.pause(30);
              c.send("\nbody");
          },
          "[HeaderEnd]\nbody" },
        { "a response of exactly the largest size",
          replyWith("HTTP/1.0 200 OK\r\n\r\n" + big),
          "[HeaderEnd]\n" + big },
    };
    for (const Case & c : cases) {
        LoopbackServer server(c.respond);
        const Outcome o = fetch(server);
        EXPECT_TRUE(o.ok) << c.name << ": " << o.errorText;
        EXPECT_EQ(c.content, o.content) << c.name;
        EXPECT_EQ("", o.errorText) << c.name;
    }
}

TEST(HttpGet, RefusedResponses) {
    struct Case {
        const char *                name;
        LoopbackServer::Responder   respond;
        std::string                 errorText;  ///< The whole text, or what follows "Exception: " in it.
        // True when errorText is only the middle part, to be wrapped in "Exception: " and a line
        // feed; false when it is the whole text with its own line feed.
        bool                        exception;
    };
    // sends head, then a byte every 20 ms for 5 s at most
    const auto trickle = [](const std::string & head) {
        // Captures head by value because the responder runs after this factory has returned.
        return [head](Connection & c) {
            c.send(head);
            // A byte every 20 ms would keep satisfying a 300 ms limit on each single read, so
            // these cases pass only if the limit covers the whole exchange. The loop ends early
            // once a send fails.
            for (int i = 0; i < 250 && c.send("x"); ++i)
                c.pause(20);
        };
    };
    // sends head, then up to 6.4 MiB as fast as the client takes them
    const auto flood = [](const std::string & head) {
        return [head](Connection & c) {
            c.send(head);
            const std::string chunk(64 * 1024, 'x');
            // 100 chunks of 65536 bytes are 6553600 bytes, more than six times the limit, so the
            // client must give up on size before the server runs out. A failed send ends the loop.
            for (int i = 0; i < 100 && c.send(chunk); ++i) {}
        };
    };
    const std::string tooLarge = "the response is larger than 1048576 bytes";
    // The 300 in this text must equal the limit passed to fetch() below.
    const std::string tooSlow = "no complete answer within 300 ms";
    const Case cases[] = {
        { "not found", replyWith("HTTP/1.0 404 Not Found\r\nA: 1\r\n\r\nx"),
          "Response returned with status code 404\n", false },
        { "redirection is not followed", replyWith("HTTP/1.1 301 Moved Permanently\r\nLocation: /v2.txt\r\n\r\n"),
          "Response returned with status code 301\n", false },
        { "no content", replyWith("HTTP/1.1 204 No Content\r\n\r\n"),
          "Response returned with status code 204\n", false },
        { "server error", replyWith("HTTP/1.0 500 Internal Server Error\r\n\r\n"),
          "Response returned with status code 500\n", false },
        { "not HTTP", replyWith("FOO 200 OK\r\n\r\n"), "Invalid response\n", false },
        { "protocol word too short", replyWith("HTTP 200 OK\r\n\r\n"), "Invalid response\n", false },
        { "no status code", replyWith("HTTP/1.1 OK\r\n\r\nbody"), "Invalid response\n", false },
        { "status code too large", replyWith("HTTP/1.1 99999999999 OK\r\n\r\n"), "Invalid response\n", false },
        { "closes without a byte", [](Connection &) {}, "End of file", true },
        { "closes right after the status line", replyWith("HTTP/1.0 200 OK\r\n"), "End of file", true },
        { "closes inside the header", replyWith("HTTP/1.0 200 OK\r\nA: 1\r\n"), "End of file", true },
        { "resets the connection inside the body",
          [](Connection & c) {
              c.send("HTTP/1.0 200 OK\r\n\r\npart of the body");
              // Gives the client time to take in the partial body before the reset. Even then the
              // result is a failure, and the part received is not handed out.
              c.pause(50);
              c.reset();
          },
          "Connection reset by peer", true },
        { "never answers", [](Connection & c) { c.waitForClose(); }, tooSlow, true },
        { "trickles the header one byte at a time", trickle(""), tooSlow, true },
        { "trickles the body", trickle("HTTP/1.0 200 OK\r\n\r\n"), tooSlow, true },
        { "one byte more than the largest size",
          replyWith("HTTP/1.0 200 OK\r\n\r\n" + std::string(MiB - 18, 'x')), tooLarge, true },
        { "a body without end", flood("HTTP/1.0 200 OK\r\n\r\n"), tooLarge, true },
        { "a header line without end", flood("HTTP/1.0 200 OK\r\nA: "), tooLarge, true },
    };
    for (const Case & c : cases) {
        LoopbackServer server(c.respond);
        // Only the timeout cases get the short limit; the others get 5 seconds so that a slow
        // machine does not turn their expected error into a timeout.
        const Outcome o = fetch(server, milliseconds(c.errorText == tooSlow ? 300 : 5000));
        EXPECT_FALSE(o.ok) << c.name;
        EXPECT_EQ("previous", o.content) << c.name;
        if (c.exception)
            EXPECT_EQ("Exception: " + c.errorText + "\n", o.errorText) << c.name;
        else
            EXPECT_EQ(c.errorText, o.errorText) << c.name;
    }
}

TEST(HttpGet, ConnectionFailures) {
    // bound but not listening: the connection is refused
    BoundSocket closed;
    struct Case {
        std::string host, service;
    };
    // One failure for each step before any data flows: connecting, looking up the host, looking up
    // the service. The bound socket lives to the end of the test, so nobody else can start
    // listening on its port meanwhile.
    const Case cases[] = {
        { "127.0.0.1", closed.service() },
        { UNRESOLVABLE_HOST, "80" },
        { "127.0.0.1", "no-such-service" },
    };
    for (const Case & c : cases) {
        std::string content = "previous", errorText;
        EXPECT_FALSE(Netreq::httpGet(c.host, c.service, "/v.txt", content, errorText, milliseconds(5000)))
            << c.host << ":" << c.service;
        EXPECT_EQ("previous", content);
        // "Exception: " is 11 characters and the line feed one more, so a length above 12 means
        // there is a message between them. The wording of lookup errors is left open.
        ASSERT_GT(errorText.size(), 12u) << errorText;
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(0u, errorText.rfind("Exception: ", 0)) << errorText;
        EXPECT_EQ('\n', errorText.back());
    }
    std::string content, errorText;
    Netreq::httpGet("127.0.0.1", closed.service(), "/v.txt", content, errorText, milliseconds(5000));
    EXPECT_EQ("Exception: Connection refused\n", errorText);
}

// --- the result record ------------------------------------------------------

TEST(RequestResult, HoldsTheLastCallOnly) {
    // Chooses the reply by connection number. The responder holds it by reference, so it is
    // declared before the server and outlives it.
    int call = 0;
    LoopbackServer server([&call](Connection & c) {
        switch (call++) {
        case 0:  c.send("HTTP/1.1 200 OK\r\nA: 1\r\nB: 2\r\n\r\nbody"); break;
        case 1:  c.send("HTTP/1.0 404 Not Found\r\n\r\nmissing"); break;
        // The explicit length is needed because construction from a plain literal would stop at
        // the NUL: 19 bytes of status and blank line plus the 5 of "ab\0cd" make 24.
        default: c.send(std::string("HTTP/1.0 200 OK\r\n\r\nab\0cd", 24)); break;
        }
    }, 3);
    const milliseconds limit(5000);
    const std::string port = server.service();

    RequestResult * r = Netreq::performRequest("127.0.0.1", port.c_str(), "/v.txt", limit);
    ASSERT_NE(nullptr, r);
    const std::string expected = "A: 1\r\nB: 2\r\n[HeaderEnd]\nbody";
    EXPECT_EQ(expected, text(r->content));
    // Sizes include the terminating NUL: 12 bytes of header lines, 12 of marker and 4 of body give
    // 28, so the size is 29.
    EXPECT_EQ(static_cast<int32_t>(expected.size() + 1), r->contentSize);
    EXPECT_EQ(nullptr, r->errorText);
    // After a call, an absent text is a null pointer with size 1, as if an empty string had been
    // counted with its terminator.
    EXPECT_EQ(1, r->errorSize);

    // a failing second call leaves no trace of the first
    EXPECT_EQ(r, Netreq::performRequest("127.0.0.1", port.c_str(), "/v.txt", limit));
    EXPECT_EQ(nullptr, r->content);
    EXPECT_EQ(1, r->contentSize);
    const std::string notFound = "Response returned with status code 404\n";
    EXPECT_EQ(notFound, text(r->errorText));
    EXPECT_EQ(static_cast<int32_t>(notFound.size() + 1), r->errorSize);

    // a NUL byte in the body ends the text; the size counts every byte
    EXPECT_EQ(r, Netreq::performRequest("127.0.0.1", port.c_str(), "/v.txt", limit));
    EXPECT_EQ("[HeaderEnd]\nab", text(r->content));
    // strlen stops at the NUL after 14 characters; the 4 added are that NUL, c, d and the
    // terminator, 18 in all.
    EXPECT_EQ(static_cast<int32_t>(std::strlen("[HeaderEnd]\nab\0cd") + 4), r->contentSize);
    // Compares all 18 bytes: 14 of text, then four zeros. The c and d after the NUL are counted in
    // the size but not carried over.
    EXPECT_EQ(0, std::memcmp(r->content, "[HeaderEnd]\nab\0\0\0\0", 18));
    EXPECT_EQ(nullptr, r->errorText);
    EXPECT_EQ(1, r->errorSize);
    EXPECT_EQ(3u, server.finish().size());

    // no host: a failure, not a crash
    EXPECT_EQ(r, Netreq::performRequest(nullptr, "80", "/v.txt", limit));
    EXPECT_EQ(nullptr, r->content);
    EXPECT_EQ("Exception: no host or path given\n", text(r->errorText));

    // The record itself stays readable after its texts are released. Its sizes then drop to 0,
    // unlike the 1 that a call leaves for an absent text.
    Netreq::releaseResult(*r);
    EXPECT_EQ(nullptr, r->content);
    EXPECT_EQ(nullptr, r->errorText);
    EXPECT_EQ(0, r->contentSize);
    EXPECT_EQ(0, r->errorSize);
}

// --- the shared library -----------------------------------------------------

TEST(NetreqLibrary, ExportsOnlyRequest) {
    std::string all;
    bool ok = false;
    const std::set<std::string> symbols = test_support::exportedSymbols(LIBRARY_DIR + "/libNetreq.so", all, ok);
    ASSERT_TRUE(ok) << all;
    // Comparing whole sets catches an additional export as well as a missing one; the full listing
    // is printed on failure.
    EXPECT_EQ(std::set<std::string>{ "_request" }, symbols) << all;
}

TEST(NetreqLibrary, LoadsThroughTheLibraryBinding) {
    NetreqBinding library;
    ASSERT_TRUE(library.load());
    EXPECT_STREQ("", library.versionText());

    // The exported function takes only host and path, so this test uses inputs that fail before a
    // connection is made and needs no server.
    RequestResult * r = library.request(UNRESOLVABLE_HOST.c_str(), "/v.txt");
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(nullptr, r->content);
    EXPECT_EQ(1, r->contentSize);
    const std::string error = text(r->errorText);
    EXPECT_EQ(0u, error.rfind("Exception: ", 0)) << error;
    EXPECT_EQ('\n', error.back());
    EXPECT_EQ(static_cast<int32_t>(error.size() + 1), r->errorSize);

    EXPECT_EQ(r, library.request("127.0.0.1", nullptr));
    EXPECT_EQ("Exception: no host or path given\n", text(r->errorText));
}

namespace {

/*! Brings the loopback interface of the current network namespace up. */
bool bringLoopbackUp() {
    // The socket carries no traffic; it only serves as a handle for the interface ioctls.
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    ifreq ifr{};
    // The structure starts zeroed and at most IFNAMSIZ - 1 bytes are copied, so the name stays
    // terminated.
    std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ::ioctl(s, SIOCGIFFLAGS, &ifr) == 0;
    if (up) {
        // Adds the flag to those just read, because the set call replaces the whole flag word and
        // would otherwise clear the others.
        ifr.ifr_flags |= IFF_UP;
        up = ::ioctl(s, SIOCSIFFLAGS, &ifr) == 0;
    }
    ::close(s);
    return up;
}

// The parent sees only the child's exit code, so the reason goes to stderr. Codes 1 to 5 tell
// which check failed; 77 makes the parent skip the test.
int failure(int code, const std::string & what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    return code;
}

/*! Runs in a child process: moves into a network namespace of its own, where
    port 80 of 127.0.0.1 is free and nothing can leave the process, serves two
    requests there and makes them through the exported function. 0 on
    success, 77 when no such namespace can be made. */
int requestThroughTheExportInAPrivateNetwork() {
    // The order matters: a new namespace starts with its loopback interface down, and if unshare()
    // fails the short circuit keeps the interface of the surrounding system untouched.
    if (::unshare(CLONE_NEWNET) != 0 || !bringLoopbackUp())
        return failure(77, "no private network namespace: needs the right to create one");
    try {
        LoopbackServer server([](Connection & c) {
            // The blank after the path is part of the prefix, so a longer path that merely begins
            // the same way gets the 404.
            if (c.request().rfind("GET /downloads/v.txt ", 0) == 0)
                c.send("HTTP/1.1 200 OK\r\nServer: test\r\n\r\n5.1.2\n");
            else
                c.send("HTTP/1.1 404 Not Found\r\n\r\n");
        }, 2, 80);

        NetreqBinding library;
        if (!library.load())
            return failure(1, "cannot bind _request");
        RequestResult * r = library.request("127.0.0.1", "/downloads/v.txt");
        const std::string expected = "Server: test\r\n[HeaderEnd]\n5.1.2\n";
        if (text(r->content) != expected || r->contentSize != static_cast<int32_t>(expected.size() + 1)
            || r->errorText != nullptr || r->errorSize != 1)
            return failure(2, "first call: content " + text(r->content) + ", error " + text(r->errorText));
        // The checks that follow read the second result through r, which is valid only if both
        // calls returned the same record.
        if (library.request("127.0.0.1", "/missing.txt") != r)
            return failure(3, "the record moved");
        if (r->content != nullptr || r->contentSize != 1
            || text(r->errorText) != "Response returned with status code 404\n")
            return failure(4, "second call: content " + text(r->content) + ", error " + text(r->errorText));
        const std::vector<std::string> received = server.finish();
        if (received.size() != 2 || received[0] != requestBytes("127.0.0.1", "/downloads/v.txt"))
            return failure(5, "the server did not receive the expected requests");
    }
    catch (const std::exception & e) {
        return failure(77, std::string("no server on port 80: ") + e.what());
    }
    return 0;
}

} // namespace

// The namespace change would affect the calling process, so it is made in a forked child and the
// other tests keep their network.
TEST(NetreqLibrary, ExportedRequestOnPortEighty) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);    // the child ends whatever happens
        std::fflush(stderr);
        ::_exit(requestThroughTheExportInAPrivateNetwork());
    }
    int status = 0;
    // Blocks until the child ends. The child's alarm bounds the wait to about 20 seconds; a child
    // ended by it has no exit code and is reported by signal number below.
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "a private network namespace is not available here";
    EXPECT_EQ(0, WEXITSTATUS(status));
}
