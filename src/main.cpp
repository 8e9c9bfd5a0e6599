#include "app/frmmain.h"
#include "app/services.h"
#include "platform/appearance.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvex"));
    platform::applyDesignedAppearance();
    auto services = app::Services::forDesktop();
    app::FrmMain window(*services);
    if (!window.startUp())
        return 1;
    // The start-up benchmark times the program up to here, then lets it end.
    if (qEnvironmentVariableIsSet("QUORVEX_QUIT_AFTER_STARTUP")) {
        std::puts("quorvex: started");
        std::fflush(stdout);
        return 0;
    }
    return QApplication::exec();
}
