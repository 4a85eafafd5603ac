#ifndef TESTS_NETREQ_LOOPBACKSERVER_H
#define TESTS_NETREQ_LOOPBACKSERVER_H

// A small HTTP server for the request library's tests: plain sockets on
// 127.0.0.1 only, one thread, a bounded number of connections and a bounded
// lifetime, so that it stops by itself whatever the client does.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace netreq_test {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/*! A socket bound to 127.0.0.1 (\a port, 0: a free one), closed on destruction. */
class BoundSocket {
public:
    explicit BoundSocket(std::uint16_t port = 0) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            throw std::runtime_error("cannot create a socket");
        const int one = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        socklen_t len = sizeof(a);
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof(a)) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &len) != 0)
        {
            ::close(m_fd);
            throw std::runtime_error("cannot bind a socket on 127.0.0.1");
        }
        m_port = ntohs(a.sin_port);
    }
    ~BoundSocket() { ::close(m_fd); }
    BoundSocket(const BoundSocket &) = delete;
    BoundSocket & operator=(const BoundSocket &) = delete;

    int fd() const { return m_fd; }
    std::uint16_t port() const { return m_port; }
    /*! The port as a service text. */
    std::string service() const { return std::to_string(m_port); }

private:
    int             m_fd = -1;
    std::uint16_t   m_port = 0;
};

/*! One accepted connection, as the responder sees it. Every wait is bounded
    and ends early when the server stops. */
class Connection {
public:
    Connection(int fd, const std::atomic<bool> & stop) : m_fd(fd), m_stop(stop) {}

    /*! The bytes received before the responder was called: up to and with
        the blank line that ends the request header (at most 64 KiB). */
    const std::string & request() const { return m_request; }

    /*! Sends all of \a bytes; false once the client is gone or after 5 s. */
    bool send(std::string_view bytes) {
        const Clock::time_point end = Clock::now() + milliseconds(5000);
        while (!bytes.empty()) {
            if (m_stop || Clock::now() > end)
                return false;
            if (!waitFor(POLLOUT, 20))
                continue;
            const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    /*! Waits \a ms, shorter when the server stops. */
    void pause(int ms) {
        const Clock::time_point end = Clock::now() + milliseconds(ms);
        while (!m_stop && Clock::now() < end)
            std::this_thread::sleep_for(milliseconds(5));
    }

    /*! Keeps the connection open until the client closes it, at most \a ms. */
    void waitForClose(int ms = 5000) {
        const Clock::time_point end = Clock::now() + milliseconds(ms);
        char sink[4096];
        while (!m_stop && Clock::now() < end) {
            if (!waitFor(POLLIN, 20))
                continue;
            if (::recv(m_fd, sink, sizeof(sink), 0) <= 0)
                return;
        }
    }

    /*! Ends the connection with a reset instead of an orderly close. */
    void reset() {
        const linger l{ 1, 0 };
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &l, sizeof(l));
    }

    /*! Reads the request header; false when the client sent none within 2 s. */
    bool readRequest() {
        const Clock::time_point end = Clock::now() + milliseconds(2000);
        char chunk[4096];
        while (m_request.find("\r\n\r\n") == std::string::npos && m_request.size() < 65536) {
            if (m_stop || Clock::now() > end)
                return false;
            if (!waitFor(POLLIN, 20))
                continue;
            const ssize_t n = ::recv(m_fd, chunk, sizeof(chunk), 0);
            if (n <= 0)
                return false;
            m_request.append(chunk, static_cast<std::size_t>(n));
        }
        return true;
    }

private:
    bool waitFor(short events, int ms) {
        pollfd p{ m_fd, events, 0 };
        return ::poll(&p, 1, ms) > 0;
    }

    int                         m_fd;
    const std::atomic<bool> &   m_stop;
    std::string                 m_request;
};

/*! Serves up to \a connections connections on 127.0.0.1, calling \a respond
    for each once its request header has arrived (or has failed to arrive in
    time, with whatever came); the connection is closed when \a respond
    returns. The server stops by itself after \a lifetime. */
class LoopbackServer {
public:
    using Responder = std::function<void(Connection &)>;

    explicit LoopbackServer(Responder respond, int connections = 1, std::uint16_t port = 0,
                            milliseconds lifetime = milliseconds(10000)) :
        m_socket(port),
        m_respond(std::move(respond)),
        m_connections(connections),
        m_end(Clock::now() + lifetime)
    {
        if (::listen(m_socket.fd(), 8) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        m_thread = std::thread([this] { serve(); });
    }

    ~LoopbackServer() { finish(); }

    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer & operator=(const LoopbackServer &) = delete;

    std::uint16_t port() const { return m_socket.port(); }
    std::string service() const { return m_socket.service(); }

    /*! Stops the server and returns the requests it received, in order. */
    std::vector<std::string> finish() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    void serve() {
        for (int served = 0; served < m_connections && !m_stop && Clock::now() < m_end; ) {
            pollfd p{ m_socket.fd(), POLLIN, 0 };
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int fd = ::accept4(m_socket.fd(), nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            ++served;
            Connection c(fd, m_stop);
            c.readRequest();
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(c.request());
            }
            m_respond(c);
            ::close(fd);
        }
    }

    BoundSocket                 m_socket;
    Responder                   m_respond;
    int                         m_connections;
    Clock::time_point           m_end;
    std::atomic<bool>           m_stop{ false };
    std::mutex                  m_mutex;
    std::vector<std::string>    m_requests;
    std::thread                 m_thread;
};

/*! A responder that sends \a reply and closes. */
inline LoopbackServer::Responder replyWith(std::string reply) {
    return [reply](Connection & c) { c.send(reply); };
}

} // namespace netreq_test

#endif // TESTS_NETREQ_LOOPBACKSERVER_H
