#include "platform/programplaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

namespace platform {

void identifyProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("Quorvex"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORVEX_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVEX_DESKTOP_ID));
}

ProgramPlaces ProgramPlaces::ofThisProgram() {
    // Read from the system rather than from the application object, so that --help answers
    // before the toolkit looks for a display.
    const QDir programFolder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).dir();
    // The installed data folder is found from the program's own place, so an installation
    // under any prefix, or unpacked into a staging folder, finds its own empty store.
    const QString installedData = programFolder.filePath(QStringLiteral(QUORVEX_DATA_FROM_PROGRAM));
    return {programFolder.path(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            QDir::cleanPath(QDir(installedData).filePath(QString::fromUtf16(kStoreFileName)))};
}

bool ProgramPlaces::keepsFilesBeside() const {
    const QFileInfo store(QDir(programFolder).filePath(QString::fromUtf16(kStoreFileName)));
    // The store engine writes a journal beside the file, so the folder must take new files too.
    return store.isFile() && store.isWritable() && QFileInfo(programFolder).isWritable();
}

QString ProgramPlaces::storeFile() const {
    return QDir(keepsFilesBeside() ? programFolder : dataFolder).filePath(QString::fromUtf16(kStoreFileName));
}

QString ProgramPlaces::storeTemplate() const {
    return keepsFilesBeside() ? QString() : templateFile;
}

QString ProgramPlaces::sampleFolder() const {
    return keepsFilesBeside() ? programFolder : QString();
}

Status makePrivateCopy(const QString& source, const QString& target) {
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return Error{QFile::PermissionsError,
                     QStringLiteral("Could not make the folder '%1' private.").arg(folder)};
    QFile file(source);
    // Another copy of the program that starts at the same moment may have made it first.
    if (!file.copy(target) && !QFileInfo(target).isFile())
        return Error{file.error(), file.errorString()};
    if (!QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner))
        return Error{QFile::PermissionsError, QStringLiteral("Could not make '%1' private.").arg(target)};
    return success();
}

} // namespace platform
