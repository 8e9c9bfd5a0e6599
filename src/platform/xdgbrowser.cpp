/*
 * Finds the program the desktop opens web pages with, and starts it on an address. programFor
 * picks the page's MIME type, or text/html when the type is unknown, and then the http scheme
 * type. handlerFor walks the mimeapps.list files in the order mimeAppsLists builds, through
 * default, added and cached associations. Each candidate desktop id is resolved to its .desktop
 * file and checked for Hidden and TryExec. parseExec then splits its Exec line into a
 * BrowserProgram, whose argumentsFor puts the address in place. Folder lists come from the XDG
 * environment variables on every call, so nothing is kept between lookups.
 */
#include "platform/xdgbrowser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>

namespace platform {

// Copies the stored arguments and inserts the address, wrapped in its prefix and suffix, at
// addressAt clamped to 0..size. With arguments {"--new-window"} and addressAt 1 the address
// becomes the second entry; an addressAt of 5 would also append it at the end.
QStringList BrowserProgram::argumentsFor(const QString& address) const {
    QStringList result = arguments;
    result.insert(std::clamp<qsizetype>(addressAt, 0, result.size()),
                  addressPrefix + address + addressSuffix);
    return result;
}

namespace {

const QString kHtml = QStringLiteral("text/html");
const QString kHttpScheme = QStringLiteral("x-scheme-handler/http");

// One key file (mimeapps.list, mimeinfo.cache, a .desktop file): group -> key -> raw value.
using KeyFile = QHash<QString, QHash<QString, QString>>;

// A file that cannot be opened reads as an empty map, so a missing list counts the same as one
// with no entries. Lines are trimmed. Skipped lines are blank lines, # lines, key lines before the
// first group header, lines without = or starting with it, and lines under an empty [] header.
// Keys stay exactly as written, so Name and Name[de] are separate keys.
KeyFile readKeyFile(const QString& path) {
    KeyFile groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QTextStream in(&file);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || group.isEmpty())
            continue;
        const QString key = line.left(eq).trimmed();
        // The first occurrence of a key in a group counts.
        if (!groups[group].contains(key))
            groups[group].insert(key, line.mid(eq + 1).trimmed());
    }
    return groups;
}

// Splits the raw value on semicolons and drops empty entries, so a trailing ; adds nothing; a
// group or key the file lacks gives an empty list.
QStringList listValue(const KeyFile& file, const QString& group, const QString& key) {
    return file.value(group).value(key).split(u';', Qt::SkipEmptyParts);
}

QString home() {
    return QDir::homePath();
}

// An unset variable and one set to an empty value both fall back.
QString envFolder(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

// Splits on colons without empty parts, so "a::b" gives two folders; an unset or empty variable
// uses the fallback list instead.
QStringList envFolders(const char* name, const QString& fallback) {
    QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        value = fallback;
    return value.split(u':', Qt::SkipEmptyParts);
}

QString configHome() {
    return envFolder("XDG_CONFIG_HOME", home() + QStringLiteral("/.config"));
}
QStringList configDirs() {
    return envFolders("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
}
QString dataHome() {
    return envFolder("XDG_DATA_HOME", home() + QStringLiteral("/.local/share"));
}
QStringList dataDirs() {
    return envFolders("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
}

// The user's data folder comes first, then the system ones, each with /applications appended; this
// is the search order for desktop files and mimeinfo.cache files.
QStringList applicationDirs() {
    QStringList dirs;
    for (const QString& dir : QStringList{dataHome()} + dataDirs())
        dirs << dir + QStringLiteral("/applications");
    return dirs;
}

// The mimeapps.list files, most important first: desktop-specific before general, config
// folders before the (older) data folders.
QStringList mimeAppsLists() {
    // Desktop names are lowercased: with XDG_CURRENT_DESKTOP set to "A:B", each folder yields
    // a-mimeapps.list, b-mimeapps.list and then mimeapps.list.
    QStringList desktops;
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        desktops << desktop.toLower();
    QStringList lists;
    const auto addFrom = [&](const QString& dir) {
        for (const QString& desktop : desktops)
            lists << dir + u'/' + desktop + QStringLiteral("-mimeapps.list");
        lists << dir + QStringLiteral("/mimeapps.list");
    };
    for (const QString& dir : QStringList{configHome()} + configDirs())
        addFrom(dir);
    for (const QString& dir : applicationDirs())
        addFrom(dir);
    return lists;
}

// The file of a desktop id: "a-b.desktop" may also live at "a/b.desktop" under an
// applications folder. The first folder that has it decides.
QString desktopFilePath(const QString& id) {
    // Within one folder each pass turns the leftmost remaining dash into a slash. "a-b-c.desktop"
    // is tried as a-b-c.desktop, a/b-c.desktop and a/b/c.desktop, and no other mix. All forms are
    // tried in one folder before the next, and an id found nowhere gives an empty path.
    for (const QString& dir : applicationDirs()) {
        QString relative = id;
        for (;;) {
            const QString path = dir + u'/' + relative;
            if (QFileInfo(path).isFile())
                return path;
            const qsizetype dash = relative.indexOf(u'-');
            if (dash < 0)
                break;
            relative[dash] = u'/';
        }
    }
    return {};
}

// Undoes the escapes of a key file string value.
QString unescapeString(const QString& raw) {
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (raw[i] != u'\\' || i + 1 == raw.size()) {
            out += raw[i];
            continue;
        }
        // \s, \n, \t and \r become their characters; any other escaped character stands for
        // itself, so a doubled backslash gives one backslash.
        const QChar next = raw[++i];
        if (next == u's')
            out += u' ';
        else if (next == u'n')
            out += u'\n';
        else if (next == u't')
            out += u'\t';
        else if (next == u'r')
            out += u'\r';
        else
            out += next;
    }
    return out;
}

std::optional<BrowserProgram> programOf(const QString& desktopId) {
    const QString path = desktopFilePath(desktopId);
    if (path.isEmpty())
        return std::nullopt;
    // A file without a [Desktop Entry] group reads as empty: no Hidden, no TryExec and an empty
    // Exec, which parseExec rejects.
    const auto entry = readKeyFile(path).value(QStringLiteral("Desktop Entry"));
    if (entry.value(QStringLiteral("Hidden")) == QStringLiteral("true"))
        return std::nullopt;
    const QString tryExec = unescapeString(entry.value(QStringLiteral("TryExec")));
    // A TryExec naming a program that cannot be found makes the entry unusable; without TryExec,
    // only the Exec line decides.
    if (!tryExec.isEmpty() && QStandardPaths::findExecutable(tryExec).isEmpty())
        return std::nullopt;
    return XdgBrowser::parseExec(unescapeString(entry.value(QStringLiteral("Exec"))));
}

} // namespace

std::optional<BrowserProgram> XdgBrowser::handlerFor(const QString& mimeType) {
    // All lists are read once up front, since each pass below walks them again.
    QList<KeyFile> lists;
    for (const QString& path : mimeAppsLists())
        lists << readKeyFile(path);

    // Defaults are tried across all lists in order. An id whose desktop file is missing, hidden or
    // unusable is passed over for the next one rather than ending the search.
    for (const KeyFile& list : lists)
        for (const QString& id : listValue(list, QStringLiteral("Default Applications"), mimeType))
            if (auto program = programOf(id))
                return program;

    // No default: the associations the lists add, less those that they or more important
    // lists remove, then what the installed applications declare.
    QSet<QString> removed;
    // Each list's removals are recorded before its own additions are checked, so they hide ids
    // that this list and every later, less important list adds.
    for (const KeyFile& list : lists) {
        for (const QString& id : listValue(list, QStringLiteral("Removed Associations"), mimeType))
            removed.insert(id);
        for (const QString& id : listValue(list, QStringLiteral("Added Associations"), mimeType))
            if (!removed.contains(id))
                if (auto program = programOf(id))
                    return program;
    }
    // The mimeinfo.cache of each applications folder is the last resort, and it still skips every
    // id any list removed; with no match anywhere the type has no handler.
    for (const QString& dir : applicationDirs()) {
        const KeyFile cache = readKeyFile(dir + QStringLiteral("/mimeinfo.cache"));
        for (const QString& id : listValue(cache, QStringLiteral("MIME Cache"), mimeType))
            if (!removed.contains(id))
                if (auto program = programOf(id))
                    return program;
    }
    return std::nullopt;
}

std::optional<BrowserProgram> XdgBrowser::programFor(const QString& pageFile) {
    // The sample is a web page; the type database says so too when it can be found.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(pageFile);
    // An invalid type, or the database's default type for unrecognised content, is treated as
    // text/html.
    const QString pageType = type.isValid() && !type.isDefault() ? type.name() : kHtml;
    // The page type's handler wins; the http scheme handler is asked only when the page type has
    // none.
    for (const QString& type : {pageType, kHttpScheme})
        if (auto program = handlerFor(type))
            return program;
    return std::nullopt;
}

bool XdgBrowser::start(const BrowserProgram& program, const QString& address) {
    // Starts the program detached, so it runs on apart from this process; the result only says
    // whether it could be started.
    return QProcess::startDetached(program.program, program.argumentsFor(address));
}

std::optional<BrowserProgram> XdgBrowser::parseExec(const QString& exec) {
    // Split into arguments: blanks separate, double quotes group, and inside quotes a
    // backslash takes the next character literally.
    QStringList tokens;
    // Runs alongside tokens and records whether any part of each token was in double quotes; this
    // decides below whether a token emptied by field codes is kept.
    QList<bool> quoted;
    QString current;
    bool inToken = false, inQuotes = false, tokenQuoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar ch = exec[i];
        if (inQuotes) {
            if (ch == u'"') {
                inQuotes = false;
            } else if (ch == u'\\' && i + 1 < exec.size()) {
                current += exec[++i];
            } else {
                current += ch;
            }
        } else if (ch == u' ' || ch == u'\t' || ch == u'\n') {
            if (inToken) {
                tokens << current;
                quoted << tokenQuoted;
            }
            current.clear();
            inToken = tokenQuoted = false;
        } else if (ch == u'"') {
            // A quote can open in the middle of a token, and the token goes on after it closes:
            // a"b c"d gives the single token ab cd, marked quoted, and "" alone gives an empty
            // quoted token.
            inQuotes = inToken = tokenQuoted = true;
        } else {
            current += ch;
            inToken = true;
        }
    }
    // An unclosed quote rejects the whole line.
    if (inQuotes)
        return std::nullopt;
    if (inToken) {
        tokens << current;
        quoted << tokenQuoted;
    }

    BrowserProgram result;
    bool addressPlaced = false;
    for (qsizetype t = 0; t < tokens.size(); ++t) {
        const QString& token = tokens[t];
        QString text;
        bool hadCode = false, holdsAddress = false;
        QString prefix;
        for (qsizetype i = 0; i < token.size(); ++i) {
            // A % at the end of a token is kept literally, and %% gives one %.
            if (token[i] != u'%' || i + 1 == token.size()) {
                text += token[i];
                continue;
            }
            const QChar code = token[++i];
            if (code == u'%') {
                text += u'%';
                continue;
            }
            hadCode = true;
            // Only the first %f, %F, %u or %U in the whole line holds the address. The text before
            // it in its token becomes the prefix and the text after it the suffix; later ones are
            // dropped like other codes.
            if (QStringLiteral("fFuU").contains(code) && !addressPlaced) {
                addressPlaced = holdsAddress = true;
                prefix = text;
                text.clear();
            }
        }
        if (holdsAddress) {
            // addressAt still counts the program, which is arguments[0] at this point, and is
            // shifted down once the program is taken out.
            result.addressAt = result.arguments.size();
            result.addressPrefix = prefix;
            result.addressSuffix = text;
        } else if (!(hadCode && text.isEmpty() && !quoted[t])) {
            result.arguments << text;
        }
    }
    if (result.arguments.isEmpty())
        return std::nullopt;
    // Example: browser --new-window %u gives arguments {browser, --new-window} with addressAt 2,
    // then program browser, arguments {--new-window} and addressAt 1.
    result.program = result.arguments.takeFirst();
    // With no address code, the address goes after all arguments.
    if (!addressPlaced)
        result.addressAt = result.arguments.size();
    else
        result.addressAt = std::max<qsizetype>(result.addressAt - 1, 0);
    if (result.program.isEmpty())
        return std::nullopt;
    // A bare program name is resolved through PATH; when nothing is found the name is kept as
    // written.
    if (!result.program.contains(u'/')) {
        const QString found = QStandardPaths::findExecutable(result.program);
        if (!found.isEmpty())
            result.program = found;
    }
    return result;
}

} // namespace platform
