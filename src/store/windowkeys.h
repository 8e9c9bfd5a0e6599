#pragma once

#include <QObject>

#include <functional>

class QDialog;
class QKeyEvent;

namespace store {

// Hands the key presses of one control to a function first; a press the function takes
// (returns true for) goes no further.
class KeyFilter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(int key)>;
    KeyFilter(Handler handler, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler m_handler;
};

bool isEnterKey(int key);

// Enter presses the button that has the focus, and only that one: these windows have no
// default button, so Enter elsewhere never sets off OK unasked. True when the key was Enter.
bool pressFocusedButton(QDialog& window, const QKeyEvent& event);

} // namespace store
