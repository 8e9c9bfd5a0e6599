#pragma once

#include "platform/result.h"

#include <QString>

namespace platform {

// The store's file name, in whichever folder it lives.
inline constexpr char16_t kStoreFileName[] = u"Quorvex.mdb";

// Names the program as the desktop, the command line and the data folder see it: its name,
// version and desktop entry. Call it once, first thing.
void identifyProgram();

// Where the program keeps its files. A program folder that holds a store the user can write
// (a build tree, a portable copy) keeps the store and the browser's sample page, as the
// program always did. An installed program's folder belongs to the system: its store lives
// in the user's data folder, made from the installed empty store at the first start, and the
// sample page goes to a private temporary file.
struct ProgramPlaces {
    QString programFolder;
    // The user's data folder for this program ($XDG_DATA_HOME/Quorvex).
    QString dataFolder;
    // The empty store that an installation puts into its shared data folder.
    QString templateFile;

    // The places of the running program; call identifyProgram first.
    static ProgramPlaces ofThisProgram();

    bool keepsFilesBeside() const;
    QString storeFile() const;
    // The file a missing store is made from; empty when the store lives beside the program,
    // which never makes one.
    QString storeTemplate() const;
    // The folder for the sample page; empty when it goes to the temporary folder.
    QString sampleFolder() const;
};

// Copies source to target for the user alone: the target's folder is made (or kept) open to
// the user only (0700) and the copy is readable and writable by the user only (0600).
Status makePrivateCopy(const QString& source, const QString& target);

} // namespace platform
