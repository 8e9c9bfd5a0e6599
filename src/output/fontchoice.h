#pragma once

#include <QString>

namespace output {

// The seven font choices of the font sliders, positions 1 to 7.
struct FontChoice {
    QString face;
    int points = 0;
};

constexpr int kFirstFontPosition = 1;
constexpr int kLastFontPosition = 7;

// The choice for a slider position; positions outside 1..7 give an empty face.
FontChoice fontChoiceAt(int position);

} // namespace output
