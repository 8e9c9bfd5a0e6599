#include "output/webpage.h"

#include "platform/browser.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <memory>

namespace output {

namespace {

constexpr char kSampleText[] = "<html><body>Quorvex</body></html>\r\n";

QString makerPage(const QString& pathAndQuery) {
    return QStringLiteral("http://") + QString::fromUtf16(kMakerHost) + pathAndQuery;
}

// Writes the sample page into the folder; true when it is there.
bool writeSample(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write(kSampleText) > 0;
    file.close();
    return written && file.error() == QFile::NoError;
}

} // namespace

QString helpContentsAddress() {
    return makerPage(QStringLiteral("/software/quorvex/support?or=help"));
}

QString aboutAddress() {
    return makerPage(QStringLiteral("/software/quorvex?or=about"));
}

QString contactUsAddress() {
    return makerPage(QStringLiteral("/mail.html?sc=app"));
}

void openWebPage(const QString& address, platform::Browser& browser, platform::Dialogs& dialogs,
                 const QString& programFolder) {
    if (address.isEmpty())
        return;
    QString sample = QDir(programFolder).filePath(QString::fromUtf16(kSamplePageName));
    const bool inProgramFolder = !programFolder.isEmpty() && writeSample(sample);
    // An installed program, or a folder the user cannot write to, still gets its web page: the
    // sample then goes to a file of its own in the temporary folder, which cannot clobber
    // anything there.
    std::unique_ptr<QTemporaryFile> fallback;
    if (!inProgramFolder) {
        fallback = std::make_unique<QTemporaryFile>(
            QDir(QDir::tempPath()).filePath(QStringLiteral("quorvex-XXXXXX.htm")));
        if (fallback->open() && fallback->write(kSampleText) > 0 && fallback->flush())
            sample = fallback->fileName();
        fallback->close();
    }

    if (const auto program = browser.programFor(sample)) {
        if (!browser.start(*program, address))
            dialogs.message(QStringLiteral("Web Page not Opened"), QStringLiteral("URL Failed"),
                            platform::MessageIcon::Exclamation);
    } else {
        dialogs.message(QStringLiteral("Could not find associated Browser"),
                        QStringLiteral("Browser Not Found"), platform::MessageIcon::Exclamation);
    }

    if (inProgramFolder)
        QFile::remove(sample);
}

} // namespace output
