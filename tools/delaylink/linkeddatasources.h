#pragma once

#include "delaylink.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <memory>

namespace delaylink {

// Copies of the rig's data sources that reach their servers through a DelayLink each, so
// that a test or benchmark can count (or slow down) what passes between driver and server.
// A copy is named "<dsn>Linked" and lives in a user profile of this process's own
// (ODBCINI), which the process uses from then on.
class LinkedDataSources {
public:
    explicit LinkedDataSources(std::chrono::milliseconds delayEachWay) : m_delay(delayEachWay) {}

    // Makes the copy of a data source; its name, or empty when the data source has no
    // server port in the rig's profile or the link cannot listen.
    QString add(const QString& dsn);
    // The link of a copy made by add().
    DelayLink& link(const QString& dsn) { return *m_links.at(dsn); }

private:
    std::chrono::milliseconds m_delay;
    QTemporaryDir m_folder;
    std::map<QString, std::unique_ptr<DelayLink>> m_links;
    QStringList m_sections;
};

} // namespace delaylink
