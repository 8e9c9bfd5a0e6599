#include "app/frmmain.h"
#include "app/services.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvex"));
    auto services = app::Services::forDesktop();
    app::FrmMain window(*services);
    if (!window.startUp())
        return 1;
    return QApplication::exec();
}
