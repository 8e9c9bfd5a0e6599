#pragma once

#include "store/queryslot.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class Dialogs;
}

namespace store {

class LocalStore;

// Saves the query set under a description the user types.
class FrmSaveQueries : public QDialog {
    Q_OBJECT
public:
    // Stores the query on screen into its slot and returns the slots to save (1 to the
    // highest number).
    using TakeQuerySet = std::function<std::vector<QuerySlot>()>;

    FrmSaveQueries(LocalStore& store, platform::Dialogs& dialogs, TakeQuerySet takeQuerySet,
                   QWidget* parent = nullptr);

    // The OK button: saves and closes, or says why not and stays open.
    void ok();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    LocalStore& m_store;
    platform::Dialogs& m_dialogs;
    TakeQuerySet m_takeQuerySet;
    QLabel* m_label1;
    QLineEdit* m_txtQueryDesc;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
    QLabel* m_label2;
};

} // namespace store
