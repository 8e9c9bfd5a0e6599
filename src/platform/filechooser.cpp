/*
 * Runs a modal save dialog and returns its first selected path, or an empty string when it was
 * cancelled.
 */
#include "platform/filechooser.h"

#include <QFileDialog>

namespace platform {

QString DialogFileChooser::saveFileName(const QString& title, const QString& suggestedPath,
                                        const QString& filter, const QString& suffix) {
    QFileDialog dialog(m_parent, title, suggestedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // The list is checked so that first() is never taken from an empty selection.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace platform
