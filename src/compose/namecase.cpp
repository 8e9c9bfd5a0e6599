/*
 * Turns the Case menu's two check marks into a NameCase, then applies it to a name with Qt's
 * upper- or lower-case conversion, or returns the name unchanged for Normal.
 */
#include "compose/namecase.h"

namespace compose {

NameCase nameCaseFromChecks(bool upperChecked, bool lowerChecked) {
    if (upperChecked)
        return NameCase::Upper;
    if (lowerChecked)
        return NameCase::Lower;
    return NameCase::Normal;
}

QString applyNameCase(const QString& name, NameCase nameCase) {
    switch (nameCase) {
    case NameCase::Upper:
        return name.toUpper();
    case NameCase::Lower:
        return name.toLower();
    case NameCase::Normal:
        break;
    }
    return name;
}

} // namespace compose
