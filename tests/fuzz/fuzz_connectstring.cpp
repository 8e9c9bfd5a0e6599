// Log-on details of any text quoted into a connect string, read back by the rules the driver
// manager cuts a connect string by.
#include "fuzzinput.h"

#include "platform/odbc/connection.h"

#include <utility>
#include <vector>

namespace {

using Attribute = std::pair<QByteArray, QByteArray>;

// The driver manager gets the bytes up to the first NUL. It skips blanks and semicolons
// before a keyword, takes the keyword up to "=", and a value up to the next ";" or, when it
// begins with "{", up to the "}" that is not doubled.
std::vector<Attribute> attributes(const QByteArray& connectString) {
    const QByteArray text = connectString.left(connectString.indexOf('\0') < 0 ? connectString.size()
                                                                               : connectString.indexOf('\0'));
    std::vector<Attribute> found;
    qsizetype at = 0;
    while (true) {
        while (at < text.size() && (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == ';'))
            ++at;
        if (at >= text.size())
            break;
        const qsizetype equals = text.indexOf('=', at);
        const qsizetype semicolon = text.indexOf(';', at);
        if (equals < 0 || (semicolon >= 0 && semicolon < equals))
            return {{"malformed", text.mid(at)}};
        const QByteArray keyword = text.mid(at, equals - at);
        at = equals + 1;
        QByteArray value;
        if (at < text.size() && text[at] == '{') {
            ++at;
            while (true) {
                if (at >= text.size())
                    return {{"unterminated", value}};
                if (text[at] == '}') {
                    if (at + 1 < text.size() && text[at + 1] == '}') {
                        value += '}';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                value += text[at++];
            }
            if (at < text.size() && text[at] != ';')
                return {{"after brace", text.mid(at)}};
        } else {
            const qsizetype end = semicolon < 0 ? text.size() : semicolon;
            value = text.mid(at, end - at);
            at = end;
        }
        found.emplace_back(keyword, value);
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const QString dsn = fuzz::text(input, 64);
    platform::odbc::Credentials credentials{fuzz::text(input, 64), fuzz::text(input, 64)};

    // Such values are refused before they reach a connect string.
    if (!platform::odbc::connectStringCanCarry(dsn, credentials))
        return 0;
    const QByteArray text = platform::odbc::connectString(dsn, credentials).toUtf8();
    const std::vector<Attribute> expected{
        {"DSN", dsn.toUtf8()}, {"UID", credentials.userId.toUtf8()}, {"PWD", credentials.password.toUtf8()}};
    FUZZ_CHECK(attributes(text) == expected);
    return 0;
}
