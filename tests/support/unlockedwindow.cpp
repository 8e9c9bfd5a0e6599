/*
 * Drives the main window's controls with simulated input, and starts a window unlocked without any
 * data source. choose and pressEntry only warn when a control or entry is missing, so the test's
 * own checks report the outcome.
 */
#include "support/unlockedwindow.h"

#include "platform/listbox.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace testsupport {

void choose(QWidget& window, const QString& name) {
    // Buttons are looked for before actions, so when both carry the name, the button is clicked.
    if (auto* button = window.findChild<QPushButton*>(name))
        QTest::mouseClick(button, Qt::LeftButton);
    else if (auto* action = window.findChild<QAction*>(name))
        action->trigger();
    else
        qWarning("%s", qPrintable(QStringLiteral("no control named %1").arg(name)));
}

void pressEntry(platform::ListBox& list, const QString& text, Qt::MouseButton button) {
    // The first entry with that text is pressed; later entries with the same text cannot be
    // reached this way.
    const int entry = int(list.texts().indexOf(text));
    if (entry < 0) {
        qWarning("%s", qPrintable(QStringLiteral("%1 has no entry %2").arg(list.objectName(), text)));
        return;
    }
    // Scrolling first puts the entry's rectangle inside the viewport, so the click lands on it.
    list.scrollTo(list.model()->index(entry, 0));
    QTest::mouseClick(list.viewport(), button, {}, list.entryRect(entry).center());
}

bool UnlockedWindow::start(const QList<std::pair<QString, int>>& tables, const QStringList& fields) {
    // When start-up fails, the lists are left unfilled.
    if (!frm.startUp())
        return false;
    frm.enableButtons();
    for (const auto& [text, number] : tables)
        ui().lstTables->addEntry(text, number);
    for (const QString& field : fields)
        ui().lstFields->addEntry(field);
    return true;
}

void UnlockedWindow::press(const QString& listName, const QString& text, Qt::MouseButton button) {
    // findChild searches all descendants by object name.
    auto* list = frm.findChild<platform::ListBox*>(listName);
    if (!list) {
        qWarning("%s", qPrintable(QStringLiteral("no list named %1").arg(listName)));
        return;
    }
    pressEntry(*list, text, button);
}

} // namespace testsupport
