// stowly-setup: prepares a first start. Writes the settings when they are missing and makes the
// empty data file when the data folder has none; never overwrites either. --reset-accounts does
// nothing else but delete the user accounts, for when nobody can log in any more.
//   stowly-setup [--if-missing] [--data-dir FOLDER] [--reports-from FOLDER]
//   stowly-setup --reset-accounts
#include "platform/ui/Prompt.h"
#include "program/setup/SetupProgram.h"

#include <cstdio>
#include <cstring>
#include <wx/init.h>

namespace {

// Goes to the error stream, apart from the results that main prints to standard output.
void PrintUsage() {
    std::fprintf(stderr,
                 "usage: stowly-setup [--if-missing] [--data-dir FOLDER] [--reports-from FOLDER]\n"
                 "       stowly-setup --reset-accounts\n"
                 "  --if-missing      say nothing when the settings and the data file exist\n"
                 "  --data-dir FOLDER the data folder for new settings (default: Documents/Stowly/Data)\n"
                 "  --reports-from FOLDER the report projects to install (default: those the build wrote)\n"
                 "  --reset-accounts  delete the user accounts of the current user (their file, its key\n"
                 "                    and the settings' mark), for when nobody can log in any more;\n"
                 "                    Stowly then starts without accounts, and they are made anew\n");
}

} // namespace

int main(int argc, char** argv) {
    // Lives until main returns, because the wxWidgets calls below need the library initialised.
    wxInitializer initializer(argc, argv);
    if (!initializer.IsOk()) {
        std::fprintf(stderr, "stowly-setup: cannot initialise the run-time library\n");
        return 1;
    }
    // Accepted just as the sole argument. Next to others it reaches the loop below, which does not
    // know it, so the usage is printed and no account is touched.
    if (argc == 2 && std::strcmp(argv[1], "--reset-accounts") == 0) {
        const setup::AccountsReset reset = setup::ResetUserAccounts();
        if (!reset.error.empty()) {
            std::fprintf(stderr, "stowly-setup: %s\n", static_cast<const char*>(reset.error.utf8_str()));
            return 1;
        }
        // Held in a variable so that the UTF-8 bytes outlive the printf calls that point into
        // them.
        const wxScopedCharBuffer store = reset.storeFile.utf8_str();
        // Either one is enough: a key left behind without its store still counts as deleted
        // accounts.
        if (reset.removedStore || reset.removedKey)
            std::printf("stowly-setup: deleted the user accounts in %s; Stowly starts without accounts\n",
                        store.data());
        else
            std::printf("stowly-setup: there are no user accounts in %s\n", store.data());
        return 0;
    }
    setup::SetupOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--if-missing") == 0) {
            options.quietWhenPresent = true;
        } else if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
            // The increment consumes the folder. For "--data-dir X", argc is 3 and i is 1, so
            // argv[2] is taken and the loop ends; without X, 2 < 2 fails and the usage appears.
            options.dataFolder = wxString::FromUTF8(argv[++i]);
        } else if (std::strcmp(argv[i], "--reports-from") == 0 && i + 1 < argc) {
            options.shippedReportsFolder = wxString::FromUTF8(argv[++i]);
        } else {
            // Leaves before RunSetup, so a mistyped option changes nothing.
            PrintUsage();
            return 2;
        }
    }
    ui::SetAppCaption("Stowly Setup");
    const setup::SetupReport report = setup::RunSetup(options);
    // On failure just the error is printed, even if settings or report projects were written
    // before it.
    if (!report.error.empty()) {
        std::fprintf(stderr, "stowly-setup: %s\n", static_cast<const char*>(report.error.utf8_str()));
        return 1;
    }
    const wxScopedCharBuffer path = report.dataFilePath.utf8_str();
    if (report.installedReports > 0)
        std::printf("stowly-setup: installed %d report projects\n", report.installedReports);
    if (report.wroteSettings)
        std::printf("stowly-setup: wrote the settings\n");
    // --if-missing silences just the message about an existing data file; anything installed,
    // written or created is still reported.
    if (report.createdDataFile)
        std::printf("stowly-setup: created the data file %s\n", path.data());
    else if (!options.quietWhenPresent)
        std::printf("stowly-setup: the data file %s exists already; left as it is\n", path.data());
    return 0;
}
