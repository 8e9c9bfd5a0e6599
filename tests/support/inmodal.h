#pragma once

#include <functional>

class QAction;
class QWidget;

namespace testsupport {

// Triggers an action that may open a modal window and acts in that window once it is up. A
// window that is still open after the act is closed, so a failing test cannot hang. Tells
// whether a modal window opened.
bool inModal(QAction* action, const std::function<void(QWidget&)>& act);

} // namespace testsupport
