#pragma once

#include "platform/result.h"
#include "store/queryslot.h"

#include <QDialog>

#include <functional>
#include <vector>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace platform {
class Dialogs;
class ListBox;
} // namespace platform

namespace store {

class LocalStore;

// Lists the saved query sets, loads one in place of the query set in memory, and deletes
// one with the Delete key.
class FrmLoadQueries : public QDialog {
    Q_OBJECT
public:
    // Receives the loaded slots (numbered from 1); an empty list when OK was pressed with no
    // set selected and the user agreed to clear all queries.
    using TakeLoadedSet = std::function<void(const std::vector<QuerySlot>&)>;

    FrmLoadQueries(LocalStore& store, platform::Dialogs& dialogs, TakeLoadedSet takeLoadedSet,
                   QWidget* parent = nullptr);

    // False when the store could not be reopened or listed; the error has been shown and
    // the window is not to be shown.
    bool started() const { return m_started; }

    void ok();
    // Asks, deletes the selected set and lists the sets again.
    void deleteSelected();
    // Append the descriptions, newest set first or alphabetically.
    platform::Status getQueriesByDate();
    platform::Status getQueriesByDesc();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Empties the list and fills it in the order of the chosen sort option.
    platform::Status refill();
    void sortChosen();
    bool listKey(int key);

    LocalStore& m_store;
    platform::Dialogs& m_dialogs;
    TakeLoadedSet m_takeLoadedSet;
    platform::ListBox* m_lstQueryDesc;
    QGroupBox* m_fraSort;
    QRadioButton* m_option1[2];
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
    bool m_started = false;
};

} // namespace store
