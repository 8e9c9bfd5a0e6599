#pragma once

namespace testsupport {

// A server that takes connections on 127.0.0.1 and never answers: it listens and reads
// nothing, so a client's greeting sits unread until the client gives up.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    // The port it listens on; 0 when it could not listen.
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

} // namespace testsupport
