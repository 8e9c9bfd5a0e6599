#include "app/frmmain.h"
#include "exec/elapsedtime.h"
#include "platform/appearance.h"
#include "platform/dialogs.h"
#include "platform/listbox.h"
#include "support/testservices.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <cmath>

// Every caption of every window and message box the program shows, drawn whole: the text's
// advance in its control's own font, with the style's margins and indicator, fits the
// control's contents, and so does its line height; so do the entries of lists that cannot
// scroll sideways. ctest runs this at several scale factors.
class TestCaptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyCaptionOfEveryWindowFits();
};

namespace {

// The text a button or menu entry shows: "&" marks the access key, "&&" is one "&".
QString shownText(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && ++i >= caption.size())
            break;
        shown += caption[i];
    }
    return shown;
}

double advance(const QFontMetricsF& metrics, const QString& text) {
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

QString fault(const QString& what, const QString& text, double need, int room, double lineNeed,
              int lineRoom) {
    if (std::ceil(need) <= room && std::ceil(lineNeed) <= lineRoom)
        return {};
    return QStringLiteral("%1 \"%2\": needs %3 x %4 px, has %5 x %6")
        .arg(what, text)
        .arg(need, 0, 'f', 1)
        .arg(lineNeed, 0, 'f', 1)
        .arg(room)
        .arg(lineRoom);
}

QString buttonFault(const QString& what, QAbstractButton& button) {
    const QString text = shownText(button.text());
    if (text.isEmpty())
        return {};
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle* style = button.style();
    const QFontMetricsF metrics(button.font(), &button);
    QRect contents;
    double need = advance(metrics, text);
    if (auto* push = qobject_cast<QPushButton*>(&button)) {
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        need += style->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
    } else if (qobject_cast<QRadioButton*>(&button)) {
        contents = style->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
    } else if (qobject_cast<QCheckBox*>(&button)) {
        contents = style->subElementRect(QStyle::SE_CheckBoxContents, &option, &button);
    } else {
        return {};
    }
    return fault(what, text, need, contents.width(), metrics.height(), contents.height());
}

QString labelFault(const QString& what, QLabel& label) {
    const QString text = label.buddy() ? shownText(label.text()) : label.text();
    if (text.isEmpty())
        return {};
    const QFontMetricsF metrics(label.font(), &label);
    QRect contents =
        label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    // A label with a frame keeps half an "x" clear on the side it is aligned to.
    const int indent = label.indent() >= 0      ? label.indent()
                       : label.frameWidth() > 0 ? int(metrics.horizontalAdvance(QLatin1Char('x')) / 2)
                                                : 0;
    if (label.alignment() & (Qt::AlignLeft | Qt::AlignRight))
        contents.setWidth(contents.width() - indent);
    if (!label.wordWrap())
        return fault(what, text, advance(metrics, text), contents.width(),
                     metrics.height() * double(text.count(QLatin1Char('\n')) + 1), contents.height());
    double widestWord = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
    return fault(what, text, widestWord, contents.width(), label.heightForWidth(label.width()),
                 label.height());
}

// A list that cannot be scrolled sideways must show every entry whole: the palettes.
QStringList entryFaults(const QString& what, QListView& list) {
    QStringList faults;
    if (list.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff || !list.model())
        return faults;
    const QFontMetricsF metrics(list.font(), &list);
    const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        const QString text = list.model()->index(row, 0).data().toString();
        const QString found = fault(what, text, advance(metrics, text) + margins, list.viewport()->width(),
                                    metrics.height(), list.visualRect(list.model()->index(row, 0)).height());
        if (!found.isEmpty())
            faults << found;
    }
    return faults;
}

// The faults of every visible caption of a window.
QStringList windowFaults(QWidget& window) {
    const QString name = window.objectName().isEmpty()
                             ? QStringLiteral("message box \"%1\"").arg(window.windowTitle())
                             : window.objectName();
    QStringList faults;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window))
            continue;
        const QString what = name + QLatin1Char('/') + control->objectName();
        QString found;
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            found = buttonFault(what, *button);
        else if (auto* label = qobject_cast<QLabel*>(control))
            found = labelFault(what, *label);
        else if (auto* list = qobject_cast<QListView*>(control))
            faults << entryFaults(what, *list);
        if (!found.isEmpty())
            faults << found;
    }
    return faults;
}

// The faults of every entry of a menu and of its submenus.
QStringList menuFaults(QMenu& menu) {
    QStringList faults;
    menu.ensurePolished();
    const QFontMetricsF metrics(menu.font(), &menu);
    for (QAction* entry : menu.actions()) {
        if (entry->isSeparator() || !entry->isVisible())
            continue;
        const QString text = shownText(entry->text().section(QLatin1Char('\t'), 0, 0));
        const QRect place = menu.actionGeometry(entry);
        const QString found = fault(menu.objectName() + QLatin1Char('/') + entry->objectName(), text,
                                    advance(metrics, text), place.width(), metrics.height(), place.height());
        if (!found.isEmpty())
            faults << found;
        if (entry->menu())
            faults << menuFaults(*entry->menu());
    }
    return faults;
}

QStringList menuBarFaults(QMenuBar& bar) {
    QStringList faults;
    const QFontMetricsF metrics(bar.font(), &bar);
    for (QAction* entry : bar.actions()) {
        const QString text = shownText(entry->text());
        const QRect place = bar.actionGeometry(entry);
        // An entry the bar has no room for goes into its overflow button, out of sight.
        if (!bar.rect().contains(place))
            faults << QStringLiteral("menu bar/%1 is not in the bar").arg(entry->objectName());
        else if (const QString found =
                     fault(QStringLiteral("menu bar/") + entry->objectName(), text, advance(metrics, text),
                           place.width(), metrics.height(), place.height());
                 !found.isEmpty())
            faults << found;
        if (entry->menu())
            faults << menuFaults(*entry->menu());
    }
    return faults;
}

// Walks every modal window that opens while it is installed, message boxes included, and
// closes it. The first window opened after reset() can have one of its buttons pressed
// after the walk, so that the windows it opens in turn are walked too.
class WindowWalker : public QObject {
public:
    WindowWalker() { QApplication::instance()->installEventFilter(this); }
    ~WindowWalker() override { QApplication::instance()->removeEventFilter(this); }

    void reset(int pressButton) {
        m_first = nullptr;
        m_buttonsOfFirst = 0;
        m_pressButton = pressButton;
    }
    int buttonsOfFirst() const { return m_buttonsOfFirst; }
    bool firstWasMessageBox() const { return m_firstWasMessageBox; }
    const QStringList& faults() const { return m_faults; }
    const QSet<QString>& walked() const { return m_walked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QDialog*>(watched);
        if (window && event->type() == QEvent::Show && window->isModal())
            QTimer::singleShot(0, window, [this, window] { walk(*window); });
        return false;
    }

private:
    void walk(QDialog& window) {
        m_faults << windowFaults(window);
        const bool messageBox = qobject_cast<QMessageBox*>(&window) != nullptr;
        m_walked << (messageBox ? QStringLiteral("message box") : window.objectName());
        if (!m_first) {
            m_first = &window;
            m_firstWasMessageBox = messageBox;
            const auto buttons = window.findChildren<QPushButton*>();
            m_buttonsOfFirst = int(buttons.size());
            if (m_pressButton >= 0 && m_pressButton < buttons.size())
                buttons[m_pressButton]->click();
        }
        if (window.isVisible())
            window.reject();
    }

    QDialog* m_first = nullptr;
    bool m_firstWasMessageBox = false;
    int m_buttonsOfFirst = 0;
    int m_pressButton = -1;
    QStringList m_faults;
    QSet<QString> m_walked;
};

} // namespace

void TestCaptions::initTestCase() {
    platform::applyDesignedAppearance();
}

void TestCaptions::everyCaptionOfEveryWindowFits() {
    testsupport::TestServices services;
    // Real message boxes, so that they are walked like every other window.
    platform::MessageBoxDialogs boxes;
    services.dialogs = &boxes;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    window.enableButtons();
    auto& ui = window.ui();
    // A data source to open the windows that want one selected.
    ui.lstDataSources->addEntry(QStringLiteral("QuorvexDemo"));
    ui.lstDataSources->selectIndex(0);

    // The widest texts the program writes into the main window's labels as it runs.
    ui.lblTimeDiff->setText(exec::calcTimeDiff(23 * 3600 + 59 * 60 + 59));
    ui.lblQueryNumber->setText(QStringLiteral("100"));
    QStringList faults = windowFaults(window);
    faults << menuBarFaults(*window.menuBar());

    // Every window and message box that an entry or a button of the main window opens, and
    // those that the buttons of such a window open in turn. Only Exit is left alone: it
    // ends the program.
    QList<QObject*> openers;
    for (QAction* entry : window.findChildren<QAction*>())
        if (!entry->menu() && !entry->isSeparator() && entry->objectName() != QLatin1String("mnuExit"))
            openers << entry;
    for (QPushButton* button : window.findChildren<QPushButton*>())
        openers << button;
    WindowWalker walker;
    for (QObject* opener : openers) {
        auto open = [opener] {
            if (auto* entry = qobject_cast<QAction*>(opener))
                entry->trigger();
            else
                qobject_cast<QPushButton*>(opener)->click();
        };
        walker.reset(-1);
        open();
        const int buttons = walker.firstWasMessageBox() ? 0 : walker.buttonsOfFirst();
        for (int b = 0; b < buttons; ++b) {
            walker.reset(b);
            open();
        }
    }
    faults << walker.faults();

    // The walk reached the windows of the design and at least one message box.
    for (const char* name : {"frmSaveQueries", "frmLoadQueries", "frmTableFilters", "frmDatasourceNames",
                             "frmEditDatasourceName", "frmView", "message box"})
        QVERIFY2(walker.walked().contains(QLatin1String(name)), name);
    faults.removeDuplicates(); // a window opened several times shows the same fault each time
    for (const QString& found : faults)
        qWarning("%s", qPrintable(found));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 captions are cut").arg(faults.size())));
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
