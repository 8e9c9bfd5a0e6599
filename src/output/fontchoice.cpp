/*
 * Maps the font slider's positions 1 to 7 to a face and a point size: Arial at 8 to 12 points,
 * then Courier at 10 and 12. Any other position gives an empty face and zero points.
 */
#include "output/fontchoice.h"

namespace output {

FontChoice fontChoiceAt(int position) {
    switch (position) {
    case 1:
        return {QStringLiteral("Arial"), 8};
    case 2:
        return {QStringLiteral("Arial"), 9};
    case 3:
        return {QStringLiteral("Arial"), 10};
    case 4:
        return {QStringLiteral("Arial"), 11};
    case 5:
        return {QStringLiteral("Arial"), 12};
    case 6:
        return {QStringLiteral("Courier"), 10};
    case 7:
        return {QStringLiteral("Courier"), 12};
    default:
        return {};
    }
}

} // namespace output
