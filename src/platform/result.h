#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace platform {

// A failure as the user sees it: "Error No: " + number + " " + description.
struct Error {
    long number = 0;
    QString description;
};

// The outcome of a fallible call: a value or an error, never both. Layers that know more
// about a failure than number and text (the ODBC layer) use their own error type.
template <typename T, typename E = Error> class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool ok() const noexcept { return m_state.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const E& error() const { return std::get<1>(m_state); }

private:
    std::variant<T, E> m_state;
};

struct Done {};

// For calls that return nothing on success.
using Status = Result<Done>;

inline Status success() {
    return Done{};
}

} // namespace platform
