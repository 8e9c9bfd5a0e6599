// Replacing every occurrence of a text regardless of letter case.
#include "fuzzinput.h"

#include "codegen/stringreplace.h"

namespace {

// Walks the text position by position: an occurrence at a position is replaced and the walk
// goes on behind it, otherwise the character is kept.
QString replacedOneByOne(const QString& text, const QString& find, const QString& replacement) {
    QString result;
    qsizetype at = 0;
    while (at < text.size()) {
        if (at + find.size() <= text.size() &&
            QStringView(text).mid(at, find.size()).compare(find, Qt::CaseInsensitive) == 0) {
            result += replacement;
            at += find.size();
        } else {
            result += text[at++];
        }
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const QString find = fuzz::text(input, 16);
    const QString replacement = fuzz::text(input, 16);
    const QString text = fuzz::text(input, 4096);

    const QString result = codegen::stringReplace(text, find, replacement);
    if (find.isEmpty()) {
        FUZZ_CHECK(result == text);
        return 0;
    }
    FUZZ_CHECK(result == replacedOneByOne(text, find, replacement));
    // Putting back the found text itself changes at most the letter case.
    FUZZ_CHECK(codegen::stringReplace(text, find, find).compare(text, Qt::CaseInsensitive) == 0);
    return 0;
}
