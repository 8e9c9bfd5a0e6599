/*
 * Implements the dialogs interface with modal QMessageBox windows owned by the stored parent. It
 * also formats the texts that error() and printError() show.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

QString Dialogs::errorText(const Error& e) {
    // The first arg fills %1 and the second fills %2, so number 3 and description "Timeout" give
    // "Error No: 3 Timeout".
    return QStringLiteral("Error No: %1 %2").arg(e.number).arg(e.description);
}

QString Dialogs::printErrorText(const Error& e) {
    return QStringLiteral("Error: %1 %2").arg(e.number).arg(e.description);
}

namespace {
QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    // None, and any value outside the enumeration, falls through to no icon.
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString titleOrApplication(const QString& title) {
    // An empty title, the default of both methods, shows the application name instead.
    return title.isEmpty() ? QApplication::applicationName() : title;
}
} // namespace

void MessageBoxDialogs::message(const QString& text, const QString& title, MessageIcon icon) {
    QMessageBox box(toQt(icon), titleOrApplication(title), text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool MessageBoxDialogs::askYesNo(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, titleOrApplication(title), text,
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    return box.exec() == QMessageBox::Yes;
}

} // namespace platform
