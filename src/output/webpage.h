#pragma once

#include <QString>

namespace platform {
class Browser;
class Dialogs;
} // namespace platform

namespace output {

// The maker's web site.
inline constexpr char16_t kMakerHost[] = u"www.harrowgate.com";

// The pages the Help menu opens.
QString helpContentsAddress();
QString aboutAddress();
QString contactUsAddress();

// The file openWebPage writes into the program's folder to find the browser.
inline constexpr char16_t kSamplePageName[] = u"test.htm";

// Opens the address in the user's web browser, found as the program that opens a sample page
// written to programFolder for the lookup (an existing one is overwritten) and removed again.
// Reports its failures itself. When programFolder is empty or cannot be written the sample goes
// to a new file in the temporary folder, and when that fails too the lookup goes by the name
// alone.
void openWebPage(const QString& address, platform::Browser& browser, platform::Dialogs& dialogs,
                 const QString& programFolder);

} // namespace output
