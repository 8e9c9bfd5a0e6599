#pragma once

namespace platform {

// Shows the hourglass for the whole program while it lives; restores the pointer on every path.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Restores the pointer early (for operations that show a message before they end).
    void release();

private:
    bool m_active = true;
};

} // namespace platform
