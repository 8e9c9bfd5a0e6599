/*
 * Tests the main window's font, View window and highlighting preferences. The slider picks the
 * face and size of the SQL text and keeps the font menus in step, while the face entries change
 * the face without moving the slider. The View dialog shows a read-only copy of the SQL and
 * remembers its own slider position, and the highlighting entry is stored in settings and read
 * back by the next window. Each modal View dialog is inspected from a zero-delay timer that fires
 * inside the dialog's event loop, and is then rejected so the button click can return.
 */
#include "app/frmmain.h"
#include "output/frmview.h"
#include "platform/textbox.h"
#include "support/testservices.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

namespace {

// Whether any line of the document carries highlighting styles.
bool styled(QTextDocument* document) {
    // A highlighter stores its styles as format ranges in each block's layout, so any block with a
    // non-empty list counts as styled.
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        if (!b.layout()->formats().isEmpty())
            return true;
    return false;
}

// Whether the View window, opened with the View button, shows its text styled.
bool viewStyled(app::FrmMain& window) {
    bool result = false;
    // The timer is queued before the click because the click blocks inside the modal dialog's
    // loop, and the timer fires there. If no modal dialog is active, result stays false.
    QTimer::singleShot(0, [&] {
        if (auto* view = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            result = styled(view->findChild<QPlainTextEdit*>(QStringLiteral("txtView"))->document());
            view->reject();
        }
    });
    QTest::mouseClick(window.ui().cmdView, Qt::LeftButton);
    return result;
}

} // namespace

class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    void sliderChoosesFaceAndSize_data();
    void sliderChoosesFaceAndSize();
    void menuFaceKeepsSizeAndDoesNotMoveSlider();
    void viewWindowShowsTextAndRemembersItsSlider();
    void highlightingEntryIsRememberedForTheNextRun();
};

// In these rows positions 1 to 5 use Arial at 7 plus the position in points, for example 1 gives 8
// and 5 gives 12. Position 6 switches to Courier at 10 points, and the 8-point entry becomes
// disabled.
void TestPreferences::sliderChoosesFaceAndSize_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("allSizesEnabled");
    QTest::newRow("1") << 1 << QStringLiteral("Arial") << 8 << true;
    QTest::newRow("2") << 2 << QStringLiteral("Arial") << 9 << true;
    QTest::newRow("5") << 5 << QStringLiteral("Arial") << 12 << true;
    QTest::newRow("6") << 6 << QStringLiteral("Courier") << 10 << false;
}

void TestPreferences::sliderChoosesFaceAndSize() {
    QFETCH(int, position);
    QFETCH(QString, face);
    QFETCH(int, points);
    QFETCH(bool, allSizesEnabled);
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    auto& ui = window.ui();
    ui.Slider1->setValue(position);
    QCOMPARE(ui.txtSQL->font().family(), face);
    QCOMPARE(ui.txtSQL->font().pointSize(), points);
    QCOMPARE(ui.mnuFontNameArial->isChecked(), face == QStringLiteral("Arial"));
    QCOMPARE(ui.mnuFontNameCourier->isChecked(), face == QStringLiteral("Courier"));
    // The size entries run upward from 8 points, so entry i stands for 8 + i points, and only the
    // current size is checked.
    const auto sizes = ui.fontSizeEntries();
    for (int i = 0; i < sizes.size(); ++i)
        QCOMPARE(sizes[i]->isChecked(), 8 + i == points);
    QCOMPARE(ui.mnu8point->isEnabled(), allSizesEnabled);
    // The 10-point entry stays enabled in every row.
    QVERIFY(ui.mnu10point->isEnabled());

    // Position 7 gives Courier at 12 points, and the 9-point entry is disabled as well.
    ui.Slider1->setValue(7);
    QCOMPARE(ui.txtSQL->font().family(), QStringLiteral("Courier"));
    QCOMPARE(ui.txtSQL->font().pointSize(), 12);
    QVERIFY(!ui.mnu9point->isEnabled());
}

void TestPreferences::menuFaceKeepsSizeAndDoesNotMoveSlider() {
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    window.enableButtons();
    auto& ui = window.ui();
    ui.mnuFontNameArial->trigger();
    ui.mnu8point->trigger();
    ui.mnuFontNameCourier->trigger();
    QCOMPARE(ui.txtSQL->font().family(), QStringLiteral("Courier"));
    QCOMPARE(ui.txtSQL->font().pointSize(), 8);
    QVERIFY(ui.mnu8point->isChecked());
    // Disabling the 8-point entry for Courier does not uncheck it. The slider stays at 7, its
    // starting value, because face entries never move it.
    QVERIFY(!ui.mnu8point->isEnabled());
    QCOMPARE(ui.Slider1->value(), 7);
}

void TestPreferences::viewWindowShowsTextAndRemembersItsSlider() {
    // Clearing the remembered position makes the first view start at the default of 7.
    output::FrmView::forgetPosition();
    const QString sql = QStringLiteral("SELECT *\r\nFROM t");
    {
        output::FrmView view(sql);
        auto* text = view.findChild<QPlainTextEdit*>(QStringLiteral("txtView"));
        auto* slider = view.findChild<QSlider*>(QStringLiteral("Slider1"));
        QVERIFY(text && slider);
        // The CRLF break appears as a single line feed in the plain-text view.
        QCOMPARE(text->toPlainText(), QStringLiteral("SELECT *\nFROM t"));
        QVERIFY(text->isReadOnly());
        QCOMPARE(slider->value(), 7);
        QCOMPARE(text->font().family(), QStringLiteral("Courier"));
        QCOMPARE(text->font().pointSize(), 12);
        // The moved position is kept after this view is destroyed, so the next view opens at 2
        // with Arial at 9 points, the same mapping as the main slider.
        slider->setValue(2);
    }
    output::FrmView again(QString{});
    auto* text = again.findChild<QPlainTextEdit*>(QStringLiteral("txtView"));
    QCOMPARE(again.findChild<QSlider*>(QStringLiteral("Slider1"))->value(), 2);
    QCOMPARE(text->font().family(), QStringLiteral("Arial"));
    QCOMPARE(text->font().pointSize(), 9);
    QVERIFY(text->toPlainText().isEmpty());

    // The View button opens it modally with a copy of the SQL text; closing leaves the text as it was.
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    window.enableButtons();
    window.ui().txtSQL->setText(sql);
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto* view = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = view->findChild<QPlainTextEdit*>(QStringLiteral("txtView"))->toPlainText();
            view->reject();
        }
    });
    QTest::mouseClick(window.ui().cmdView, Qt::LeftButton);
    QCOMPARE(shown, QStringLiteral("SELECT *\nFROM t"));
    // Closing the view leaves the window's SQL text unchanged, CRLF included.
    QCOMPARE(window.ui().txtSQL->text(), sql);
}

void TestPreferences::highlightingEntryIsRememberedForTheNextRun() {
    // One TestServices is shared by all three windows, so settings written by one window are read
    // by the next. Highlighting starts on by default.
    testsupport::TestServices services;
    const QString sql = QStringLiteral("SELECT 'x'\r\nFROM t -- all");
    {
        app::FrmMain window(services);
        QVERIFY(window.startUp());
        window.enableButtons();
        window.ui().txtSQL->setText(sql);
        // Pending events are processed before the styled checks, so that work queued by setText or
        // the toggle has finished.
        QCoreApplication::processEvents();
        QVERIFY(window.ui().mnuSqlHighlighting->isChecked());
        QVERIFY(styled(window.ui().txtSQL->document()));
        QVERIFY(viewStyled(window));

        window.ui().mnuSqlHighlighting->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!styled(window.ui().txtSQL->document()));
        QVERIFY(!viewStyled(window));
        QCOMPARE(window.ui().txtSQL->text(), sql);
    }
    // By the time the first window is destroyed, turning highlighting off has been stored as false
    // under this key.
    QCOMPARE(services.settings->value(QStringLiteral("Preferences/SqlHighlighting")).toBool(), false);
    {
        app::FrmMain window(services);
        QVERIFY(window.startUp());
        window.enableButtons();
        window.ui().txtSQL->setText(sql);
        QCoreApplication::processEvents();
        QVERIFY(!window.ui().mnuSqlHighlighting->isChecked());
        QVERIFY(!styled(window.ui().txtSQL->document()));
        window.ui().mnuSqlHighlighting->trigger();
        QCoreApplication::processEvents();
        QVERIFY(styled(window.ui().txtSQL->document()));
    }
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    // The third window reads back the setting the second window switched on again.
    QVERIFY(window.ui().mnuSqlHighlighting->isChecked());
}

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
