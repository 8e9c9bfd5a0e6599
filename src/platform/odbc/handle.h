#pragma once

#include <utility>

namespace platform::odbc {

// The four kinds of ODBC handle, with the values the C API gives them.
enum class HandleKind : short { Environment = 1, Connection = 2, Statement = 3 };

// Frees one handle of the given kind; a null handle is ignored. Defined with the C API.
void freeHandle(HandleKind kind, void* handle) noexcept;

// Owns one ODBC handle and frees it when it goes. Move-only, so a handle is freed once.
template <HandleKind Kind> class Handle {
public:
    Handle() = default;
    explicit Handle(void* h) noexcept : m_h(h) {}
    Handle(Handle&& o) noexcept : m_h(std::exchange(o.m_h, nullptr)) {}
    Handle& operator=(Handle&& o) noexcept {
        std::swap(m_h, o.m_h);
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { freeHandle(Kind, m_h); }

    void* get() const noexcept { return m_h; }
    explicit operator bool() const noexcept { return m_h != nullptr; }
    void reset() noexcept { freeHandle(Kind, std::exchange(m_h, nullptr)); }

private:
    void* m_h = nullptr;
};

using EnvironmentHandle = Handle<HandleKind::Environment>;
using ConnectionHandle = Handle<HandleKind::Connection>;
using StatementHandle = Handle<HandleKind::Statement>;

} // namespace platform::odbc
