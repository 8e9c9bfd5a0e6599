/*
 * Applies the Case menu's choice to a text; Normal, and any value the switch does not list,
 * returns the text unchanged.
 */
#include "catalog/namecase.h"

namespace catalog {

QString applyCase(const QString& text, NameCase nameCase) {
    switch (nameCase) {
    case NameCase::Upper:
        return text.toUpper();
    case NameCase::Lower:
        return text.toLower();
    case NameCase::Normal:
        break;
    }
    return text;
}

} // namespace catalog
