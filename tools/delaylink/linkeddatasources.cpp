/*
 * Makes, for each data source, a DelayLink to the port found in the rig's ODBC profile (in the
 * folder named by ODBCSYSINI), plus a copy of that section that points at the link's port instead.
 * Every copy is kept in m_sections and the whole profile is rewritten on each add; ODBCINI then
 * points this process at it.
 */
#include "linkeddatasources.h"

#include <QFile>
#include <QRegularExpression>

namespace delaylink {

namespace {

// The lines of one section of the rig's system profile, without its heading.
QStringList sectionLines(const QString& dsn) {
    QFile file(qEnvironmentVariable("ODBCSYSINI") + QStringLiteral("/odbc.ini"));
    // A profile that cannot be read gives no lines, so add finds no port and returns empty.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // Headings switch inside on or off by exact match with the data source's name; blank lines
        // and lines starting with # are dropped.
        if (trimmed.startsWith(QLatin1Char('[')))
            inside = trimmed == QLatin1Char('[') + dsn + QLatin1Char(']');
        else if (inside && !trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#')))
            lines << trimmed;
    }
    return lines;
}

} // namespace

QString LinkedDataSources::add(const QString& dsn) {
    // The match ignores case and spaces around =, so "port = 5432" counts; lines arrive trimmed,
    // so the anchors hold.
    static const QRegularExpression portLine(QStringLiteral("^Port\\s*=\\s*(\\d+)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList lines = sectionLines(dsn);
    int serverPort = 0;
    // When a section has several Port lines, the last one wins.
    for (const QString& line : lines)
        if (const auto m = portLine.match(line); m.hasMatch())
            serverPort = m.captured(1).toInt();
    if (serverPort <= 0 || !m_folder.isValid())
        return {};
    auto link = std::make_unique<delaylink::DelayLink>("127.0.0.1", serverPort, m_delay);
    if (!link->start())
        return {};
    for (QString& line : lines)
        if (portLine.match(line).hasMatch())
            line = QStringLiteral("Port=%1").arg(link->port());
    const QString name = dsn + QStringLiteral("Linked");
    // Kept sections are written again on each add, so earlier copies stay in the profile.
    m_sections << QLatin1Char('[') + name + QStringLiteral("]\n") + lines.join(QLatin1Char('\n'));
    QFile profile(m_folder.filePath(QStringLiteral("odbc.ini")));
    if (!profile.open(QIODevice::WriteOnly | QIODevice::Text))
        return {};
    profile.write((m_sections.join(QStringLiteral("\n\n")) + QLatin1Char('\n')).toUtf8());
    profile.close();
    qputenv("ODBCINI", profile.fileName().toLocal8Bit());
    // The link is kept only once the profile is written; on an earlier return it is destroyed and
    // so stopped. Adding the same data source again appends another section of the same name and
    // replaces the earlier link.
    m_links[dsn] = std::move(link);
    return name;
}

} // namespace delaylink
