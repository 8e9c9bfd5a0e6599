// The main window against the rig's PostgreSQL and MariaDB servers as if they stood across a
// network: every chunk between driver and server is held 25 ms each way (a 50 ms round
// trip) by a link in this process. Each figure is a time divided by 50 ms, so the number of
// round trips an action costs a user; the _round_trips figures are those the link counted
// (answers the server gave). Connecting is reported on its own and left out of Get Tables.
#include "benchwindow.h"

#include "app/resultsgrid.h"
#include "exec/gridmodel.h"
#include "linkeddatasources.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/environment.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>

#include <chrono>
#include <cstdio>
#include <string>

using namespace bench;

namespace {

constexpr double kRoundTripMs = 50.0;
constexpr int kRepeats = 7;

std::string named(const char* name, const QString& server) {
    return std::string(name) + "_" + server.toStdString();
}

// When the results grid is first painted with a row after start() was called.
class FirstPaintWithRows : public QObject {
public:
    FirstPaintWithRows(QWidget* viewport, const exec::GridModel& grid) : m_grid(grid) {
        viewport->installEventFilter(this);
    }
    void start() {
        m_timer.start();
        m_ms = -1;
    }
    double ms() const { return m_ms; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_ms < 0 && m_timer.isValid() && !m_grid.text(1, 0).isEmpty())
            m_ms = msSince(m_timer);
        return QObject::eventFilter(watched, event);
    }

private:
    const exec::GridModel& m_grid;
    QElapsedTimer m_timer;
    double m_ms = -1;
};

void measure(const QString& server, const QString& dsn, delaylink::DelayLink& link) {
    // Connecting: the driver's own log-on exchange.
    std::vector<double> connectMs;
    long connectTrips = 0;
    auto environment = platform::odbc::Environment::create();
    for (int i = 0; environment && i < kRepeats; ++i) {
        link.resetCounts();
        QElapsedTimer timer;
        timer.start();
        auto c = platform::odbc::Connection::open(environment.value(), dsn, std::nullopt);
        connectMs.push_back(msSince(timer));
        connectTrips = link.counts().roundTrips;
        if (!c)
            std::fprintf(stderr, "cannot connect to %s: %s\n", qPrintable(dsn),
                         qPrintable(c.error().description));
    }
    report(named("remote_connect_rtts", server).c_str(), median(connectMs) / kRoundTripMs, "rtt");
    report(named("remote_connect_round_trips", server).c_str(), double(connectTrips), "round trips");

    Window w;
    if (!w.start())
        return;
    std::vector<double> tablesMs, fieldsMs, shownMs, doneMs;
    long tablesTrips = 0, fieldsTrips = 0, executeTrips = 0;
    FirstPaintWithRows painted(w.frm().ui().Grid1->viewport(), w.frm().grid());
    for (int i = 0; i < kRepeats; ++i) {
        link.resetCounts();
        QElapsedTimer timer;
        timer.start();
        if (!w.getTables(dsn)) {
            std::fprintf(stderr, "Get Tables on %s: %s\n", qPrintable(dsn),
                         qPrintable(w.messages().join(u' ')));
            return;
        }
        tablesMs.push_back(msSince(timer));
        tablesTrips = link.counts().roundTrips - connectTrips;

        link.resetCounts();
        timer.restart();
        if (!w.getFields(QStringLiteral("customers")))
            std::fprintf(stderr, "Get Fields listed nothing\n");
        fieldsMs.push_back(msSince(timer));
        fieldsTrips = link.counts().roundTrips;

        link.resetCounts();
        painted.start();
        timer.restart();
        w.execute(QStringLiteral("SELECT * FROM big LIMIT 100"));
        doneMs.push_back(msSince(timer));
        shownMs.push_back(painted.ms() < 0 ? doneMs.back() : painted.ms());
        executeTrips = link.counts().roundTrips;
        if (w.frm().grid().text(100, 0).isEmpty())
            std::fprintf(stderr, "the grid does not show 100 rows\n");
    }
    report(named("remote_get_tables_rtts", server).c_str(),
           (median(tablesMs) - median(connectMs)) / kRoundTripMs, "rtt");
    report(named("remote_get_tables_round_trips", server).c_str(), double(tablesTrips), "round trips");
    report(named("remote_get_fields_rtts", server).c_str(), median(fieldsMs) / kRoundTripMs, "rtt");
    report(named("remote_get_fields_round_trips", server).c_str(), double(fieldsTrips), "round trips");
    report(named("remote_execute_rtts", server).c_str(), median(shownMs) / kRoundTripMs, "rtt");
    report(named("remote_execute_done_rtts", server).c_str(), median(doneMs) / kRoundTripMs, "rtt");
    report(named("remote_execute_round_trips", server).c_str(), double(executeTrips), "round trips");
    if (!w.messages().isEmpty())
        std::fprintf(stderr, "messages shown: %s\n", qPrintable(w.messages().join(QStringLiteral(" | "))));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString pg = qEnvironmentVariable("QUORVEX_ODBC_PG_DSN");
    const QString maria = qEnvironmentVariable("QUORVEX_ODBC_MARIADB_DSN");
    if (pg.isEmpty() || maria.isEmpty()) {
        std::fprintf(stderr, "the rig's data sources are not set: run through scripts/bench\n");
        return 0;
    }
    // Before the first ODBC call: the copies live in this process's own user profile.
    delaylink::LinkedDataSources linked(std::chrono::milliseconds(25));
    const QString pgLinked = linked.add(pg), mariaLinked = linked.add(maria);
    if (pgLinked.isEmpty() || mariaLinked.isEmpty()) {
        std::fprintf(stderr, "cannot link to the rig's servers\n");
        return 0;
    }
    measure(QStringLiteral("pg"), pgLinked, linked.link(pg));
    measure(QStringLiteral("mariadb"), mariaLinked, linked.link(maria));
    return 0;
}
