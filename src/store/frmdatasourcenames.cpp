/*
 * Builds the Data Source Names window: a read-only grid of the stored rows, with Add and Close
 * buttons laid out from twip sizes. The constructor reopens the local store, then formats the grid
 * and fills it through Credentials under a busy cursor, showing any failure once afterwards. Add,
 * a double click on a row and the Delete key all change data through Credentials or the edit
 * window. Each then refills the whole grid from the store, so the grid holds no edits of its own.
 */
#include "store/frmdatasourcenames.h"

#include "platform/busycursor.h"
#include "platform/centerform.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "store/localstore.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

namespace store {

namespace {
constexpr int kColumns = 4;

QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Items are enabled and selectable but never editable, on top of the grid's NoEditTriggers.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}
} // namespace

FrmDatasourceNames::FrmDatasourceNames(LocalStore& store, platform::SecretStore& secrets,
                                       platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), m_store(store), m_credentials(store, secrets),
      m_dialogs(dialogs), m_grid(new QTableWidget(this)),
      m_cmdAdd(new QPushButton(QStringLiteral("&Add"), this)),
      m_cmdClose(new QPushButton(QStringLiteral("&Close"), this)) {
    setObjectName(QStringLiteral("frmDatasourceNames"));
    setWindowTitle(QStringLiteral("Datasource Names (DSN)"));
    // 9180 by 5730 twips makes a fixed window of 612 by 382 pixels; integer division drops any
    // remainder.
    setFixedSize(platform::toPixels(9180), platform::toPixels(5730));

    m_grid->setObjectName(QStringLiteral("grdDataSourceNames"));
    m_grid->setGeometry(platform::twipsRect(240, 240, 8655, 4635));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every click selects whole rows.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With whole-row selection, dragging or Shift-clicking selects a run of adjacent rows, yet
    // Delete acts only on the current row.
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->installEventFilter(this);
    m_cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    m_cmdAdd->setGeometry(platform::twipsRect(3720, 5100, 1035, 375));
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setGeometry(platform::twipsRect(4920, 5100, 1035, 375));
    setTabOrder(m_grid, m_cmdAdd);
    setTabOrder(m_cmdAdd, m_cmdClose);

    connect(m_cmdAdd, &QPushButton::clicked, this,
            [this] { openEditWindow(FrmEditDatasourceName::Mode::Add, QString()); });
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    // The DSN in column 0 of the current row names the source to edit; with no current row,
    // nothing opens.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (const int row = m_grid->currentRow(); row >= 0)
            openEditWindow(FrmEditDatasourceName::Mode::Edit, m_grid->item(row, 0)->text());
    });

    platform::centerForm(*this);
    std::optional<platform::Error> failure;
    // When the store cannot be reopened, the grid is still formatted but not loaded, and that
    // error is the one shown.
    if (auto reopened = m_store.reopen(); !reopened)
        failure = reopened.error();
    {
        // The enclosing block ends the busy cursor before the error dialog opens.
        platform::BusyCursor busy;
        formatDsnGrid();
        if (!failure) {
            if (auto loaded = loadRows(); !loaded)
                failure = loaded.error();
        }
    }
    if (failure)
        m_dialogs.error(*failure);
}

void FrmDatasourceNames::formatDsnGrid() {
    m_grid->setColumnCount(kColumns);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("DSN"), QStringLiteral("Description"),
                                       QStringLiteral("User ID"), QStringLiteral("Password")});
    // Widths are worked out in twips. The grid is 577 pixels, or 8655 twips, wide, so each quarter
    // is 2163 twips, which is 144 pixels, and the last column gets 2043 twips, which is 136
    // pixels.
    const int quarter = platform::toTwips(m_grid->width()) / 4;
    for (int c = 0; c < kColumns; ++c)
        m_grid->setColumnWidth(c, platform::toPixels(c < kColumns - 1 ? quarter : quarter - 120));
}

platform::Status FrmDatasourceNames::loadRows() {
    // The grid is emptied before reading, so a failed read leaves no stale rows.
    m_grid->clearContents();
    m_grid->setRowCount(0);
    auto rows = m_credentials.list();
    if (!rows)
        return rows.error();
    m_grid->setRowCount(static_cast<int>(rows->size()));
    int r = 0;
    for (const ListedCredential& listed : *rows) {
        m_grid->setItem(r, 0, cell(listed.row.dsn));
        m_grid->setItem(r, 1, cell(listed.row.description));
        m_grid->setItem(r, 2, cell(listed.row.userId));
        // Only as many asterisks as passwordLength counted reach the grid, never the password
        // itself.
        m_grid->setItem(r, 3, cell(QString(listed.passwordLength, u'*')));
        ++r;
    }
    return platform::success();
}

void FrmDatasourceNames::getDatasourceNames() {
    if (auto loaded = loadRows(); !loaded)
        m_dialogs.error(loaded.error());
}

void FrmDatasourceNames::openEditWindow(FrmEditDatasourceName::Mode mode, const QString& dsn) {
    // The edit window runs modal, and the grid is refilled after it closes whether it saved or was
    // cancelled.
    FrmEditDatasourceName edit(mode, dsn, m_credentials, m_dialogs, this);
    edit.exec();
    getDatasourceNames();
}

bool FrmDatasourceNames::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Delete:
            deleteCurrentRow();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Not a press on a button of the window.
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmDatasourceNames::deleteCurrentRow() {
    const int k = m_grid->currentRow();
    if (k < 0)
        return;
    // Removing by DSN takes away every row with that DSN, so more than one grid row can vanish; on
    // failure the grid is left as it was.
    if (auto removed = m_credentials.remove(m_grid->item(k, 0)->text()); !removed) {
        m_dialogs.error(removed.error());
        return;
    }
    getDatasourceNames();
    m_grid->setFocus();
    // The same row index is made current again, selecting the row that moved into its place; after
    // deleting the last row, no row is made current here.
    if (k < m_grid->rowCount()) {
        m_grid->setCurrentCell(k, 0);
        m_grid->selectRow(k);
    }
}

} // namespace store
