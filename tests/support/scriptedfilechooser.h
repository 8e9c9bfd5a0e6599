#pragma once

#include "platform/filechooser.h"

#include <QList>
#include <QStringList>

namespace testsupport {

// A file chooser for tests: records every question and answers with the next of answers,
// or cancels when they have run out.
class ScriptedFileChooser final : public platform::FileChooser {
public:
    struct Asked {
        QString title;
        QString suggestedPath;
        QString filter;
        QString suffix;
    };

    QString saveFileName(const QString& title, const QString& suggestedPath, const QString& filter,
                         const QString& suffix) override {
        asked.append({title, suggestedPath, filter, suffix});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }

    QStringList answers;
    QList<Asked> asked;
};

} // namespace testsupport
