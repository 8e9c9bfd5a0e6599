// The program's Save Queries window on a store file, driven as a user drives it, in a process
// of its own that a test can kill at any moment. It types the description, says "saving" and
// presses OK; it then says "saved", or the text of the box that was shown. With --then-list
// it waits for a line on its input and then lists the sets as Load Queries shows them.
//   quorvex_savequeries <store file> <description> [--then-list]
#include "fullqueryset.h"

#include "platform/listbox.h"
#include "platform/scripteddialogs.h"
#include "store/frmloadqueries.h"
#include "store/frmsavequeries.h"
#include "store/localstore.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3)
        return 64;
    const QString description = args.at(2);

    store::LocalStore store(args.at(1));
    platform::ScriptedDialogs dialogs;
    dialogs.onShown = [](const platform::ScriptedDialogs::Shown& box) {
        say(QStringLiteral("box: ") + box.text);
    };
    if (auto opened = store.open(); !opened) {
        say(QStringLiteral("box: ") + opened.error().description);
        return 2;
    }

    store::FrmSaveQueries save(store, dialogs, [&] { return testsupport::fullQuerySet(description); });
    save.show();
    QTest::keyClicks(save.findChild<QLineEdit*>(QStringLiteral("txtQueryDesc")), description);
    say(QStringLiteral("saving"));
    QTest::mouseClick(save.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    if (save.result() != QDialog::Accepted)
        return 1;
    say(QStringLiteral("saved"));

    if (!args.contains(QStringLiteral("--then-list")))
        return 0;
    std::string go;
    std::getline(std::cin, go);
    store::FrmLoadQueries load(store, dialogs, [](const std::vector<store::QuerySlot>&) {});
    if (!load.started())
        return 3;
    const auto* list = load.findChild<platform::ListBox*>(QStringLiteral("lstQueryDesc"));
    for (const QString& set : list->texts())
        say(QStringLiteral("set: ") + set);
    return 0;
}
