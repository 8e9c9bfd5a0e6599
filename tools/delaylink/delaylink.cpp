/*
 * A single relay thread runs run(), a poll loop over a wake pipe, the listening socket and a
 * client and server socket for each accepted connection. Each chunk read is queued in its
 * direction with a due time of now plus the delay, and sent once due; when a source ends and its
 * queue drains, the end is passed on with a half-close. start() opens the listening socket and
 * pipe before starting the thread; stop() wakes the loop through the pipe, joins it and closes
 * both. The counters are atomics, so counts() can be called from another thread while relaying.
 */
#include "delaylink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <list>
#include <tuple>
#include <vector>

namespace delaylink {

using Clock = std::chrono::steady_clock;

namespace {

void setNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Small chunks go out as they are, as they would over a network.
void setNoDelay(int fd) {
    int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Tries each resolved address in turn and keeps the first that connects; returns -1 when
// resolution fails or none connects. The connect blocks.
int connectTo(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    return fd;
}

// sent is how much of bytes has gone out, so a partly sent chunk resumes where it stopped.
struct Chunk {
    Clock::time_point due;
    std::string bytes;
    std::size_t sent = 0;
};

// One direction of a connection: what was read from one end, waiting to go to the other.
struct Direction {
    int from;
    int to;
    std::deque<Chunk> queue;
    // endOfData means recv on from returned 0, shutDown that the write side of to is closed, and
    // blocked that the last send could not finish, so to is polled for POLLOUT.
    bool endOfData = false;
    bool shutDown = false;
    bool blocked = false;
};

} // namespace

struct DelayLink::Pair {
    // up carries client to server, down carries server to client.
    Pair(int n, int c, int s) : number(n), client(c), server(s), up{c, s, {}}, down{s, c, {}} {}
    int number;
    int client;
    int server;
    Direction up;
    Direction down;
    bool clientSpokeLast = false;
    bool broken = false;

    // A pair is done when broken, or when both directions have passed their end on.
    bool finished() const { return broken || (up.shutDown && down.shutDown); }
};

DelayLink::DelayLink(std::string serverHost, int serverPort, std::chrono::milliseconds delayEachWay)
    : m_host(std::move(serverHost)), m_serverPort(serverPort), m_delay(delayEachWay) {}

DelayLink::~DelayLink() {
    stop();
}

bool DelayLink::start(int listenPort) {
    // A second start while running keeps the current port and returns true.
    if (m_thread.joinable())
        return true;
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    if (m_listen < 0)
        return false;
    int on = 1;
    setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A listenPort of 0 lets the system choose; getsockname below reads the chosen port back.
    address.sin_port = htons(std::uint16_t(listenPort));
    socklen_t length = sizeof address;
    if (bind(m_listen, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(m_listen, 64) != 0 ||
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0 || pipe(m_wake) != 0) {
        close(m_listen);
        m_listen = -1;
        return false;
    }
    setNonBlocking(m_listen);
    m_port = ntohs(address.sin_port);
    // m_port is set before the thread starts, so port() is valid as soon as start returns true.
    m_thread = std::thread([this] { run(); });
    return true;
}

void DelayLink::stop() {
    if (!m_thread.joinable())
        return;
    const char stopByte = 0;
    (void)!write(m_wake[1], &stopByte, 1);
    m_thread.join();
    close(m_listen);
    close(m_wake[0]);
    close(m_wake[1]);
    m_listen = m_wake[0] = m_wake[1] = -1;
}

Counts DelayLink::counts() const {
    // Each counter is read on its own, so while relaying the values can come from slightly
    // different moments.
    return {m_connections,    m_roundTrips,    m_chunksToServer,
            m_chunksToClient, m_bytesToServer, m_bytesToClient};
}

void DelayLink::resetCounts() {
    m_connections = 0;
    m_roundTrips = 0;
    m_chunksToServer = 0;
    m_chunksToClient = 0;
    m_bytesToServer = 0;
    m_bytesToClient = 0;
}

void DelayLink::run() {
    const Clock::time_point started = Clock::now();
    std::list<Pair> pairs;
    int nextNumber = 1;

    auto logChunk = [&](const Pair& p, bool toServer, const char* bytes, std::size_t size) {
        if (!m_log)
            return;
        std::string text;
        // At most 160 bytes of a chunk are logged; bytes outside the printable ASCII range show as
        // dots.
        for (std::size_t i = 0; i < std::min<std::size_t>(size, 160); ++i)
            text += (bytes[i] >= 32 && bytes[i] < 127) ? bytes[i] : '.';
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        std::fprintf(m_log, "%10.1f ms  #%d %s %6zu  %s\n", ms, p.number, toServer ? "->" : "<-", size,
                     text.c_str());
        std::fflush(m_log);
    };

    // Sends what is due; a direction whose source has ended and whose queue is empty passes
    // the end on.
    auto flush = [&](Pair& p, Direction& d, Clock::time_point now) {
        // blocked is cleared on every pass and set again only when a send cannot finish.
        d.blocked = false;
        while (!d.queue.empty() && d.queue.front().due <= now) {
            Chunk& c = d.queue.front();
            // MSG_NOSIGNAL turns a send to a closed peer into an error return instead of a
            // SIGPIPE.
            const ssize_t n = send(d.to, c.bytes.data() + c.sent, c.bytes.size() - c.sent, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                    d.blocked = true;
                else
                    p.broken = true;
                // On any failure the chunk stays at the front: a blocked direction retries it once
                // the socket is writable, and a broken pair is closed.
                return;
            }
            c.sent += std::size_t(n);
            if (c.sent < c.bytes.size()) {
                d.blocked = true;
                return;
            }
            d.queue.pop_front();
        }
        // The half-close waits for the queue to drain, so delayed data still reaches the peer
        // before its end of data.
        if (d.queue.empty() && d.endOfData && !d.shutDown) {
            shutdown(d.to, SHUT_WR);
            d.shutDown = true;
        }
    };

    auto receive = [&](Pair& p, Direction& d, bool toServer) {
        char buffer[65536];
        const ssize_t n = recv(d.from, buffer, sizeof buffer, 0);
        // A read of 0 bytes is an orderly end from that side; nothing is queued.
        if (n == 0) {
            d.endOfData = true;
            return;
        }
        if (n < 0) {
            // EAGAIN, EWOULDBLOCK and EINTR only mean no data right now; any other error breaks
            // the pair.
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                p.broken = true;
            return;
        }
        if (toServer) {
            p.clientSpokeLast = true;
            ++m_chunksToServer;
            m_bytesToServer += n;
        } else {
            // A round trip counts at the first server chunk after any client chunk: a client
            // sending 2 chunks answered by 3 server chunks counts 1.
            if (p.clientSpokeLast)
                ++m_roundTrips;
            p.clientSpokeLast = false;
            ++m_chunksToClient;
            m_bytesToClient += n;
        }
        logChunk(p, toServer, buffer, std::size_t(n));
        // With a delay of 25 ms, a chunk read at 100 ms is due at 125 ms and goes out on the first
        // pass at or after then.
        d.queue.push_back({Clock::now() + m_delay, std::string(buffer, std::size_t(n))});
    };

    for (;;) {
        const Clock::time_point now = Clock::now();
        Clock::time_point nextDue = Clock::time_point::max();
        for (Pair& p : pairs)
            for (Direction* d : {&p.up, &p.down}) {
                flush(p, *d, now);
                if (!d->queue.empty() && !d->blocked)
                    nextDue = std::min(nextDue, d->queue.front().due);
            }
        // Finished pairs are closed and dropped before fds is built, so their sockets are never
        // polled.
        pairs.remove_if([](const Pair& p) {
            if (!p.finished())
                return false;
            close(p.client);
            close(p.server);
            return true;
        });

        // Slot 0 is the wake pipe, slot 1 the listening socket, then two slots per pair in list
        // order; the loop below relies on this layout.
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
        for (Pair& p : pairs) {
            // The client socket is read for up and written for down, and the server socket the
            // other way round; input stops being polled after end of data.
            const short client = short((p.up.endOfData ? 0 : POLLIN) | (p.down.blocked ? POLLOUT : 0));
            const short server = short((p.down.endOfData ? 0 : POLLIN) | (p.up.blocked ? POLLOUT : 0));
            fds.push_back({p.client, client, 0});
            fds.push_back({p.server, server, 0});
        }
        int timeout = -1;
        // The wait lasts until the earliest due chunk, rounded up so poll does not wake before it;
        // 2.3 ms left gives 3. With nothing due, the wait has no limit.
        if (nextDue != Clock::time_point::max())
            timeout = int(std::max<long long>(
                0, std::chrono::ceil<std::chrono::milliseconds>(nextDue - Clock::now()).count()));
        // A poll error other than an interruption ends the loop.
        if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            break;
        if (fds[0].revents)
            break;
        if (fds[1].revents & POLLIN) {
            const int client = accept(m_listen, nullptr, nullptr);
            if (client >= 0) {
                // The server is reached on this thread with a blocking connect, so every other
                // pair waits meanwhile; without a server, the client is closed at once.
                const int server = connectTo(m_host, m_serverPort);
                if (server < 0) {
                    close(client);
                } else {
                    for (int fd : {client, server}) {
                        setNonBlocking(fd);
                        setNoDelay(fd);
                    }
                    pairs.emplace_back(nextNumber++, client, server);
                    ++m_connections;
                }
            }
        }
        // Pairs and their slots are walked in step from slot 2; a pair appended by the accept
        // above has no slots yet, which the check below detects.
        std::size_t i = 2;
        for (Pair& p : pairs) {
            if (i + 1 >= fds.size() || fds[i].fd != p.client)
                break; // accepted during this round: polled next time
            const short client = fds[i].revents, server = fds[i + 1].revents;
            i += 2;
            // A hang-up after the end of data is a peer gone for good: nothing can reach it.
            for (auto [events, direction, toServer] :
                 {std::tuple{client, &p.up, true}, std::tuple{server, &p.down, false}}) {
                if (direction->endOfData && (events & (POLLHUP | POLLERR)))
                    p.broken = true;
                else if (events & (POLLIN | POLLHUP | POLLERR))
                    receive(p, *direction, toServer);
            }
        }
    }
    // On stop, remaining connections are closed at once and any queued data is dropped.
    for (Pair& p : pairs) {
        close(p.client);
        close(p.server);
    }
}

} // namespace delaylink
