#include "app/frmmain.h"
#include "app/services.h"
#include "platform/appearance.h"
#include "platform/commandline.h"
#include "platform/programplaces.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    platform::identifyProgram();
    const auto places = platform::ProgramPlaces::ofThisProgram();
    // Answered before the toolkit starts, so that --help needs no display.
    if (const auto answer =
            platform::answerCommandLine(platform::argumentsOf(argc, argv), places.storeFile()))
        return platform::printAnswer(*answer);
    // The toolkit reads no option of its own: the command line is --help and --version only.
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    platform::applyDesignedAppearance();
    auto services = app::Services::forDesktop(places);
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
