#pragma once

#include "compose/namecase.h"

#include <QObject>

class QAction;

namespace app {

struct MainWindowUi;

// The Case menu: which letter case names are listed in, and converting the listed names.
class CaseController : public QObject {
    Q_OBJECT
public:
    CaseController(MainWindowUi& ui, QObject* parent);

    // The setting as the check marks hold it.
    compose::NameCase nameCase() const;

    // Convert every listed data source, table and field name in place.
    void upperCase();
    void lowerCase();

private:
    void check(QAction* chosen);
    void convertLists(compose::NameCase nameCase);

    MainWindowUi& m_ui;
};

} // namespace app
