#pragma once

#include <QString>

class QWidget;

namespace platform {

// Every file dialog of the program goes through this, so tests can script the answers.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    // Asks where to save a file, starting at suggestedPath; filter as file dialogs show it
    // ("CSV files (*.csv)"), and suffix added to a name typed without one. Empty when the
    // user cancelled.
    virtual QString saveFileName(const QString& title, const QString& suggestedPath, const QString& filter,
                                 const QString& suffix) = 0;
};

// The toolkit's file dialog, which asks before it lets an existing file be replaced.
class DialogFileChooser final : public FileChooser {
public:
    explicit DialogFileChooser(QWidget* parent = nullptr) : m_parent(parent) {}
    QString saveFileName(const QString& title, const QString& suggestedPath, const QString& filter,
                         const QString& suffix) override;

private:
    QWidget* m_parent;
};

} // namespace platform
