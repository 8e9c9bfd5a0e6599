#pragma once

#include <QEventLoop>
#include <QMetaObject>

#include <optional>
#include <thread>
#include <utility>

namespace platform {

// Runs a blocking call (opening a connection, say) on a thread of its own while the calling
// thread goes on with its events in a local event loop, and returns the call's result. The
// window stays responsive meanwhile, and nothing polls. The call is always waited for: when
// the program quits during the wait, the return comes when the call has ended.
template <typename Call> auto callOffThread(Call call) -> decltype(call()) {
    std::optional<decltype(call())> result;
    QEventLoop loop;
    std::thread worker([&] {
        result.emplace(call());
        // Invoked by name, so that no slot object is shared between the two threads; a quit
        // posted before the loop runs is seen when it starts.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    return std::move(*result);
}

} // namespace platform
