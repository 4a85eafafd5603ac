#include "netreq/Http_request_sync.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <locale>
#include <stdexcept>
#include <string_view>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <boost/system/system_error.hpp>

namespace Netreq {

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

/*! The one result record of the process; "_request" returns its address. */
RequestResult theResult = { nullptr, nullptr, 0, 0 };

/*! Bytes asked for by one read from the socket. */
const std::size_t ReadChunkSize = 16 * 1024;

std::string limitText(std::chrono::milliseconds limit) {
    const long long ms = limit.count();
    if (ms % 1000 == 0)
        return std::to_string(ms / 1000) + " s";
    return std::to_string(ms) + " ms";
}

/*! The unread bytes of \a buffer. */
std::string_view unreadText(const asio::streambuf & buffer) {
    return std::string_view(static_cast<const char *>(buffer.data().data()), buffer.size());
}

/*! True when \a text holds \a delimiter, given that its first \a searched
    bytes were searched before (without finding it). */
bool containsFrom(std::string_view text, std::string_view delimiter, std::size_t searched) {
    const std::size_t overlap = delimiter.size() - 1;
    const std::size_t from = searched > overlap ? searched - overlap : 0;
    return text.find(delimiter, from) != std::string_view::npos;
}

/*! The status line is complete. */
bool lineComplete(std::string_view text, std::size_t searched) {
    return containsFrom(text, "\r\n", searched);
}

/*! The header is complete; \a text starts right after the status line, whose
    own "\r\n" is the first half of the blank line when no header line follows. */
bool headerComplete(std::string_view text, std::size_t searched) {
    return (text.size() >= 2 && text[0] == '\r' && text[1] == '\n')
        || containsFrom(text, "\r\n\r\n", searched);
}

/*! One exchange with a server: its own I/O context, resolver and socket, and
    the moment by which resolution, connection and reading must be over.
    Each step is an asynchronous operation that the context runs until it
    completes or that moment has come, so that a silent or trickling peer
    cannot hold the caller's thread; at most MaxResponseSize bytes are taken.
    Failures are thrown as standard exceptions. */
class Exchange {
public:
    explicit Exchange(std::chrono::milliseconds timeLimit) :
        m_timeLimit(timeLimit),
        m_deadline(std::chrono::steady_clock::now() + timeLimit),
        m_resolver(m_context),
        m_socket(m_context)
    {
    }

    /*! Resolves \a host and \a service and connects to the first endpoint
        that accepts, in the resolver's order. */
    void connect(const std::string & host, const std::string & service) {
        error_code ec;
        tcp::resolver::results_type endpoints;
        bool done = false;
        m_resolver.async_resolve(host, service,
            [&](const error_code & e, tcp::resolver::results_type r) {
                ec = e;
                endpoints = std::move(r);
                done = true;
            });
        run(done);
        if (ec)
            throw boost::system::system_error(ec);

        ec = asio::error::host_not_found;
        for (auto it = endpoints.begin(); ec && it != endpoints.end(); ++it) {
            error_code ignored;
            m_socket.close(ignored);
            done = false;
            m_socket.async_connect(it->endpoint(), [&](const error_code & e) {
                ec = e;
                done = true;
            });
            run(done);
        }
        if (ec)
            throw boost::system::system_error(ec);
    }

    /*! Writes all of \a bytes. */
    void send(const std::string & bytes) {
        error_code ec;
        bool done = false;
        asio::async_write(m_socket, asio::buffer(bytes), [&](const error_code & e, std::size_t) {
            ec = e;
            done = true;
        });
        run(done);
        if (ec)
            throw boost::system::system_error(ec);
    }

    /*! Appends at least one received byte to \a buffer; false when the
        server has closed the connection. */
    bool receive(asio::streambuf & buffer) {
        // one byte beyond the limit tells an oversized response
        const std::size_t room = MaxResponseSize - m_received + 1;
        error_code ec;
        std::size_t count = 0;
        bool done = false;
        m_socket.async_read_some(buffer.prepare(std::min(ReadChunkSize, room)),
            [&](const error_code & e, std::size_t n) {
                ec = e;
                count = n;
                done = true;
            });
        run(done);
        buffer.commit(count);
        m_received += count;
        if (m_received > MaxResponseSize)
            throw std::runtime_error("the response is larger than " + std::to_string(MaxResponseSize) + " bytes");
        if (ec == asio::error::eof)
            return false;
        if (ec)
            throw boost::system::system_error(ec);
        return true;
    }

    /*! Receives into \a buffer until complete(unread text, bytes searched
        before) holds; the end of the connection before that is an error. */
    template <typename Complete>
    void receiveUntil(asio::streambuf & buffer, Complete complete) {
        std::size_t searched = 0;
        while (!complete(unreadText(buffer), searched)) {
            searched = buffer.size();
            if (!receive(buffer))
                throw boost::system::system_error(asio::error::eof);
        }
    }

private:
    /*! Runs the started operation until its handler has set \a done, or
        throws when the time is up first. An abandoned operation is cancelled
        when the exchange is destroyed; its handler is never called. */
    void run(const bool & done) {
        m_context.restart();
        m_context.run_until(m_deadline);
        if (!done)
            throw std::runtime_error("no complete answer within " + limitText(m_timeLimit));
    }

    std::chrono::milliseconds               m_timeLimit;
    std::chrono::steady_clock::time_point   m_deadline;
    asio::io_context                        m_context;
    tcp::resolver                           m_resolver;
    tcp::socket                             m_socket;
    std::size_t                             m_received = 0;  ///< Bytes taken from the server so far.
};

/*! Replaces \a text and \a size by a library-owned copy of \a source as a
    NUL-terminated text of size bytes (length plus one); an empty source
    leaves the pointer null. A NUL byte inside the source ends the copied
    text; the bytes after it are NUL. */
void store(const std::string & source, char *& text, int32_t & size) {
    text = nullptr;
    size = 1;
    if (source.empty())
        return;
    char * copy = static_cast<char *>(std::calloc(source.size() + 1, 1));
    if (copy == nullptr)
        return;
    std::strcpy(copy, source.c_str());
    text = copy;
    size = static_cast<int32_t>(source.size() + 1);
}

/*! Load hook: the record holds no texts. */
__attribute__((constructor)) void onLibraryLoad() {
    theResult.errorText = nullptr;
    theResult.content = nullptr;
}

/*! Unload hook: frees the texts of the last call. */
__attribute__((destructor)) void onLibraryUnload() {
    releaseResult(theResult);
}

} // namespace

bool httpGet(const std::string & host, const std::string & service, const std::string & path,
             std::string & content, std::string & errorText, std::chrono::milliseconds timeLimit)
{
    try {
        Exchange exchange(timeLimit);
        exchange.connect(host, service);
        exchange.send("GET " + path + " HTTP/1.0\r\n"
                      "Host: " + host + "\r\n"
                      "Accept: */*\r\n"
                      "Connection: close\r\n\r\n");

        // status line
        asio::streambuf response;
        exchange.receiveUntil(response, lineComplete);
        std::istream in(&response);
        in.imbue(std::locale::classic());
        std::string protocol;
        unsigned int statusCode = 0;
        std::string reason;
        in >> protocol >> statusCode;
        std::getline(in, reason);
        if (!in || protocol.compare(0, 5, "HTTP/") != 0) {
            errorText = "Invalid response\n";
            return false;
        }
        if (statusCode != 200) {
            errorText = "Response returned with status code " + std::to_string(statusCode) + "\n";
            return false;
        }

        // header lines as received, without the blank line that ends them
        in.clear();
        exchange.receiveUntil(response, headerComplete);
        std::string text;
        std::string line;
        while (std::getline(in, line) && line != "\r") {
            text += line;
            text += '\n';
        }
        text += "[HeaderEnd]\n";

        // the body: what is buffered already, then everything until the server closes
        do {
            text.append(unreadText(response));
            response.consume(response.size());
        } while (exchange.receive(response));

        content = std::move(text);
        return true;
    }
    catch (const std::exception & e) {
        errorText = std::string("Exception: ") + e.what() + "\n";
        return false;
    }
}

RequestResult * performRequest(const char * host, const char * service, const char * path,
                               std::chrono::milliseconds timeLimit)
{
    std::string content;
    std::string errorText;
    if (host == nullptr || service == nullptr || path == nullptr)
        errorText = "Exception: no host or path given\n";
    else
        httpGet(host, service, path, content, errorText, timeLimit);

    // the texts of the previous call are freed only now
    releaseResult(theResult);
    store(errorText, theResult.errorText, theResult.errorSize);
    store(content, theResult.content, theResult.contentSize);
    return &theResult;
}

void releaseResult(RequestResult & result) {
    std::free(result.content);
    std::free(result.errorText);
    result.content = nullptr;
    result.errorText = nullptr;
    result.contentSize = 0;
    result.errorSize = 0;
}

} // namespace Netreq

extern "C" RequestResult * _request(const char * host, const char * path) {
    return Netreq::performRequest(host, "http", path, Netreq::DefaultTimeLimit);
}
