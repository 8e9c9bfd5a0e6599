// Presses on the palettes and lists, undo and caret moves in any order, on any starting text.
#include "fuzzinput.h"

#include "compose/changesql.h"
#include "compose/palettes.h"

namespace {

// Holds when the caret lies between 0 and the text's length, both included, and a selection with
// non-negative start and length ends no later than the text's end.
bool caretInside(const compose::SqlEdit& edit) {
    return edit.caret >= 0 && edit.caret <= edit.text.size() && edit.selStart >= 0 && edit.selLength >= 0 &&
           edit.selStart + edit.selLength <= edit.text.size();
}

// The index runs from 0 to the last entry, so the palette must hold at least one item.
QString pick(FuzzedDataProvider& input, const QStringList& palette) {
    return palette.at(input.ConsumeIntegralInRange<qsizetype>(0, palette.size() - 1));
}

// The caret and selection the user may leave anywhere in the text by hand.
void placeCaret(FuzzedDataProvider& input, compose::SqlEdit& edit) {
    const int length = int(edit.text.size());
    edit.selStart = input.ConsumeIntegralInRange(0, length);
    // The length is bounded by what is left after the start, so the selection never passes the
    // text's end: text length 5, start 3 gives a length of 0 to 2.
    edit.selLength = input.ConsumeBool() ? input.ConsumeIntegralInRange(0, length - edit.selStart) : 0;
    // The caret sits at either end of the selection, as a selection made leftwards or rightwards
    // leaves it.
    edit.caret = input.ConsumeBool() ? edit.selStart : edit.selStart + edit.selLength;
}

} // namespace

// Starts from any text and caret, then runs up to 64 steps chosen by the input, checking after
// each insertion, undo or refusal what changeSql and undo promise.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    compose::SqlEdit edit;
    compose::ComposeState state;
    edit.text = fuzz::text(input, 512);
    placeCaret(input, edit);
    // What undo must bring back: the text just before the last insertion that was made.
    QString beforeLastInsertion;

    for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
        QString item;
        bool aField = false;
        // Cases 0 to 4 insert an item (three palettes, any text as a field, any text as plain
        // text), 5 undoes, 6 moves the caret by hand.
        switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0:
            item = pick(input, compose::commandPalette());
            break;
        case 1:
            item = pick(input, compose::connectorPalette());
            // A connector counts as a field only when it is an aggregate item.
            aField = compose::isAggregateItem(item);
            break;
        case 2:
            item = pick(input, compose::operatorPalette());
            break;
        case 3:
            item = fuzz::text(input, 64);
            aField = true;
            break;
        case 4:
            item = fuzz::text(input, 64);
            break;
        case 5:
            compose::undo(edit, state);
            // Before any insertion the expected text is empty, so an undo then must leave an empty
            // text.
            FUZZ_CHECK(edit.text == beforeLastInsertion);
            FUZZ_CHECK(edit.caret == 0 && edit.selLength == 0);
            continue;
        default:
            placeCaret(input, edit);
            continue;
        }

        // Copies taken before the change, so a refused change can be compared field by field.
        const compose::SqlEdit before = edit;
        const compose::ComposeState stateBefore = state;
        const bool hadSelection = edit.selLength > 0;
        if (!compose::changeSql(edit, state, item, aField)) {
            // Only an empty text may refuse an insertion, and the refusal must leave edit and
            // state exactly as they were.
            FUZZ_CHECK(before.text.isEmpty());
            FUZZ_CHECK(edit.text == before.text && edit.caret == before.caret &&
                       edit.selStart == before.selStart && edit.selLength == before.selLength);
            FUZZ_CHECK(state.savedSql == stateBefore.savedSql && state.lastAField == stateBefore.lastAField);
            continue;
        }
        // A successful insertion becomes what the next undo must bring back.
        beforeLastInsertion = before.text;
        // savedSql must hold the text as it was just before this insertion.
        FUZZ_CHECK(state.savedSql == before.text);
        FUZZ_CHECK(caretInside(edit));
        FUZZ_CHECK(edit.selLength == 0);
        if (!hadSelection) {
            // The clean-up leaves no run of blanks and no empty line.
            FUZZ_CHECK(!edit.text.contains(QStringLiteral("  ")));
            FUZZ_CHECK(!edit.text.contains(QStringLiteral("\r\n\r\n")));
        }
    }
    return 0;
}
