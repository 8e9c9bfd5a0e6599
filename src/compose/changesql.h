#pragma once

#include <QString>

namespace compose {

// The SQL text box as the insertion routine sees it: positions count characters of the text,
// whose line breaks are CR LF.
struct SqlEdit {
    QString text;
    int caret = 0;
    int selStart = 0;
    int selLength = 0;
};

// What the window remembers between insertions: the text before the last insertion (for
// undo) and whether that insertion was a field.
struct ComposeState {
    QString savedSql;
    bool lastAField = false;
};

// Inserts one palette or list item at the caret, as a press on a list does: clause keywords
// on a new line, a comma between consecutive fields, one blank between items, no empty lines,
// and the caret behind what was inserted. aField is true for field names and the aggregate
// items. Returns false when an empty text refuses the item; then nothing has changed. When it
// returns true the text box should take the keyboard focus. The result has no selection.
bool changeSql(SqlEdit& edit, ComposeState& state, const QString& item, bool aField);

// Brings back the text as it was before the last insertion; the caret goes to the start.
void undo(SqlEdit& edit, const ComposeState& state);

// The aggregate items of the connector palette, which are inserted as fields.
bool isAggregateItem(const QString& item);

} // namespace compose
