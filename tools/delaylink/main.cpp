// delaylink --to HOST:PORT [--listen PORT] [--delay-ms MS] [--log FILE]
// Relays TCP connections on 127.0.0.1 to a server, holding every chunk MS milliseconds (25 by
// default) in each direction. Prints "listening on PORT" once ready; on SIGINT or SIGTERM
// prints what went through and ends.
#include "delaylink.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

volatile std::sig_atomic_t g_stop = 0;

int usage() {
    std::fprintf(stderr, "usage: delaylink --to HOST:PORT [--listen PORT] [--delay-ms MS] [--log FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string host;
    int serverPort = 0, listenPort = 0, delayMs = 25;
    const char* logFile = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--to") {
            const char* colon = std::strrchr(value, ':');
            if (!colon)
                return usage();
            host.assign(value, colon);
            serverPort = std::atoi(colon + 1);
        } else if (option == "--listen") {
            listenPort = std::atoi(value);
        } else if (option == "--delay-ms") {
            delayMs = std::atoi(value);
        } else if (option == "--log") {
            logFile = value;
        } else {
            return usage();
        }
    }
    if (host.empty() || serverPort <= 0 || delayMs < 0)
        return usage();

    std::FILE* log = logFile ? std::fopen(logFile, "w") : nullptr;
    delaylink::DelayLink link(host, serverPort, std::chrono::milliseconds(delayMs));
    link.logTo(log);
    if (!link.start(listenPort)) {
        std::perror("delaylink: cannot listen");
        return 1;
    }
    std::signal(SIGINT, [](int) { g_stop = 1; });
    std::signal(SIGTERM, [](int) { g_stop = 1; });
    std::printf("listening on %d\n", link.port());
    std::fflush(stdout);
    while (!g_stop)
        pause();
    link.stop();
    const delaylink::Counts c = link.counts();
    std::printf("connections %ld round trips %ld chunks to server %ld to client %ld bytes to server %lld to "
                "client %lld\n",
                c.connections, c.roundTrips, c.chunksToServer, c.chunksToClient, c.bytesToServer,
                c.bytesToClient);
    if (log)
        std::fclose(log);
    return 0;
}
