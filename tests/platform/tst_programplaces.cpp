/*
 * Checks ProgramPlaces' choice of where the store lives: it keeps its files beside the program
 * only when a store file exists in the program folder and both that file and its folder can be
 * written. Otherwise the store goes in the data folder and is created from the template file. Each
 * data row builds one such situation in a temporary root.
 */
#include "platform/programplaces.h"
#include "support/readonlyfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

class TestProgramPlaces : public QObject {
    Q_OBJECT
private slots:
    void theStoreBesideTheProgramServesOnlyWhenItCanBeWritten_data();
    void theStoreBesideTheProgramServesOnlyWhenItCanBeWritten();
};

void TestProgramPlaces::theStoreBesideTheProgramServesOnlyWhenItCanBeWritten_data() {
    QTest::addColumn<QString>("beside");
    QTest::addColumn<QString>("readOnly");
    QTest::addColumn<bool>("keepsFilesBeside");
    QTest::newRow("a writable store: build tree or portable copy") << u"file"_s << QString() << true;
    QTest::newRow("no store: installed program") << QString() << QString() << false;
    QTest::newRow("a read-only store") << u"file"_s << u"store"_s << false;
    // The store engine could not write its journal beside the file.
    QTest::newRow("a store in a read-only folder") << u"file"_s << u"folder"_s << false;
    QTest::newRow("a folder of the store's name") << u"folder"_s << QString() << false;
}

void TestProgramPlaces::theStoreBesideTheProgramServesOnlyWhenItCanBeWritten() {
    QFETCH(QString, beside);
    QFETCH(QString, readOnly);
    QFETCH(bool, keepsFilesBeside);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(u"bin"_s));
    // The arguments are used as programFolder and templateFile below; the expected store path is
    // built from the middle argument.
    const platform::ProgramPlaces places{root.filePath(u"bin"_s), root.filePath(u"data/Quorvex"_s),
                                         root.filePath(u"share/quorvex/Quorvex.mdb"_s)};
    const QString besideStore = root.filePath(u"bin/Quorvex.mdb"_s);
    if (beside == u"file"_s) {
        QFile file(besideStore);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (beside == u"folder"_s) {
        QVERIFY(QDir().mkdir(besideStore));
    }
    // Kept until the end of the test, so the file or folder stays read-only through all the
    // checks.
    std::unique_ptr<testsupport::ReadOnlyFile> locked;
    if (!readOnly.isEmpty()) {
        locked = std::make_unique<testsupport::ReadOnlyFile>(readOnly == u"store"_s ? besideStore
                                                                                    : places.programFolder);
        // Some machines cannot make a file read-only, and then the test is skipped rather than
        // failed.
        if (!locked->ok())
            QSKIP("this machine cannot make a file read-only for root");
    }

    QCOMPARE(places.keepsFilesBeside(), keepsFilesBeside);
    if (keepsFilesBeside) {
        // When the store beside the program is used, there is no template and the samples come
        // from the program folder.
        QCOMPARE(places.storeFile(), besideStore);
        QCOMPARE(places.storeTemplate(), QString());
        QCOMPARE(places.sampleFolder(), places.programFolder);
    } else {
        // Otherwise the store goes in the data folder, is created from the template file, and
        // there is no sample folder.
        QCOMPARE(places.storeFile(), root.filePath(u"data/Quorvex/Quorvex.mdb"_s));
        QCOMPARE(places.storeTemplate(), places.templateFile);
        QCOMPARE(places.sampleFolder(), QString());
    }
}

QTEST_MAIN(TestProgramPlaces)
#include "tst_programplaces.moc"
