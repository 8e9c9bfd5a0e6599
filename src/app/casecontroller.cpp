/*
 * Keeps the three Case menu entries as mutually exclusive check marks. Upper and Lower also
 * rewrite every name in the data source, table and field lists through compose::applyNameCase. The
 * marks are the setting itself: nameCase reads them back rather than keeping a field of its own.
 */
#include "app/casecontroller.h"

#include "app/mainwindowui.h"
#include "platform/busycursor.h"
#include "platform/listbox.h"

#include <QAction>

namespace app {

CaseController::CaseController(MainWindowUi& ui, QObject* parent) : QObject(parent), m_ui(ui) {
    connect(ui.mnuUpperCase, &QAction::triggered, this, [this] {
        check(m_ui.mnuUpperCase);
        upperCase();
    });
    connect(ui.mnuLowerCase, &QAction::triggered, this, [this] {
        check(m_ui.mnuLowerCase);
        lowerCase();
    });
    // Names already converted keep their case until their list is filled again.
    connect(ui.mnuNormalCase, &QAction::triggered, this, [this] { check(m_ui.mnuNormalCase); });
}

compose::NameCase CaseController::nameCase() const {
    return compose::nameCaseFromChecks(m_ui.mnuUpperCase->isChecked(), m_ui.mnuLowerCase->isChecked());
}

// Unchecks the other two, so exactly one entry is checked after any choice.
void CaseController::check(QAction* chosen) {
    for (QAction* entry : {m_ui.mnuNormalCase, m_ui.mnuUpperCase, m_ui.mnuLowerCase})
        entry->setChecked(entry == chosen);
}

void CaseController::upperCase() {
    convertLists(compose::NameCase::Upper);
}

void CaseController::lowerCase() {
    convertLists(compose::NameCase::Lower);
}

void CaseController::convertLists(compose::NameCase nameCase) {
    // The busy cursor lasts for the whole conversion and ends when this scope does.
    platform::BusyCursor busy;
    for (platform::ListBox* list : {m_ui.lstDataSources, m_ui.lstTables, m_ui.lstFields}) {
        // Each list's texts are converted as a copy and set back in one call.
        QStringList texts = list->texts();
        for (QString& text : texts)
            text = compose::applyNameCase(text, nameCase);
        list->setTexts(texts);
    }
}

} // namespace app
