#pragma once

#include <QString>

namespace platform {

// The system clipboard as plain text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

// The application's clipboard (QGuiApplication::clipboard()).
class SystemClipboard final : public Clipboard {
public:
    void clear() override;
    QString text() const override;
    void setText(const QString& text) override;
};

} // namespace platform
