#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace delaylink {

// What went through the link since it started or was last reset.
struct Counts {
    long connections = 0;
    // Times a server answered what its client had sent: over a real network each is one
    // wait for an answer, a round trip. What gets no answer (a statement's release, the
    // goodbye) counts for nothing.
    long roundTrips = 0;
    long chunksToServer = 0;
    long chunksToClient = 0;
    long long bytesToServer = 0;
    long long bytesToClient = 0;
};

// A TCP relay on 127.0.0.1 that forwards every connection to one server and holds each chunk
// of data for a fixed time in each direction, so that a server on this machine answers as
// one across a network does. It counts what passes, and can write every chunk to a log.
// Needs no privileges: it runs on a thread of its own in the calling process.
class DelayLink {
public:
    DelayLink(std::string serverHost, int serverPort, std::chrono::milliseconds delayEachWay);
    ~DelayLink();
    DelayLink(const DelayLink&) = delete;
    DelayLink& operator=(const DelayLink&) = delete;

    // Listens on a free port of 127.0.0.1 (or the one given) and starts relaying.
    bool start(int listenPort = 0);
    void stop();
    int port() const { return m_port; }

    Counts counts() const;
    void resetCounts();
    // Each chunk as a line: direction, connection number, size and its printable bytes.
    // The file must stay open while the link runs.
    void logTo(std::FILE* file) { m_log = file; }

private:
    struct Pair;
    void run();

    std::string m_host;
    int m_serverPort;
    std::chrono::milliseconds m_delay;
    int m_listen = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
    std::FILE* m_log = nullptr;

    std::atomic<long> m_connections{0};
    std::atomic<long> m_roundTrips{0};
    std::atomic<long> m_chunksToServer{0};
    std::atomic<long> m_chunksToClient{0};
    std::atomic<long long> m_bytesToServer{0};
    std::atomic<long long> m_bytesToClient{0};
};

} // namespace delaylink
