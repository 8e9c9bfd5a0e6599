#pragma once

#include <QDialog>

#include <functional>

namespace testsupport {

// Runs act on the next modal window once its event loop runs, then closes the window if act
// left it open. Tells whether a modal window opened, and its object name.
class OnNextModal : public QObject {
public:
    explicit OnNextModal(std::function<void(QDialog&)> act);
    bool opened() const { return m_opened; }
    const QString& name() const { return m_name; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QDialog&)> m_act;
    bool m_opened = false;
    QString m_name;
};

} // namespace testsupport
