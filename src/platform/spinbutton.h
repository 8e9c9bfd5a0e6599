#pragma once

#include <QWidget>

class QToolButton;

namespace platform {

// An up/down spinner without a value of its own: it only reports steps.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    void spinUp();
    void spinDown();

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace platform
