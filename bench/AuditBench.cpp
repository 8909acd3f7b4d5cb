// An asset audit of 10,000 scanned codes against 100,000 items: the code list read from the
// scanned text, and the found and not-found selections read to the IDs their pages list, beside
// the sqlite3 shell reading the same two results from a temporary table of the codes joined
// with the items.
//   bench_audit [item count] [code count]   (default: 100000 10000)
#include "document/app/CollectApp.h"
#include "bench/BenchSupport.h"
#include "platform/dao/DaoDatabase.h"
#include "document/tracking/AssetAudit.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>

using namespace bench;

namespace {

// The shell's run of a script file: a whole process, as the program's figure includes reading
// its codes and its statements.
double ShellScriptSeconds(const wxString& dataFile, const wxString& script) {
    return CommandSeconds("sqlite3 '" + dataFile.utf8_string() + "' < '" + script.utf8_string() + "' > /dev/null");
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    const long items = argc > 1 ? std::atol(argv[1]) : 100000;
    const long codes = argc > 2 ? std::atol(argv[2]) : 10000;
    YesPrompts prompts;
    ui::SetUserInterface(&prompts);

    const wxString folder = MakeBenchFolder();

    CCollectApp app;
    app.SetDataDirectory(folder);
    if (!app.CreateDataFile(app.GetDataFilePath()) || !app.OpenDataFile(true) ||
        !app.EnsureDisposedLocation())
        return 1;
    Raw raw(app.GetDatabase()->GetHandle());
    FillQuick(raw, items, NewLocation(raw, "Home"));

    // Every tenth item is scanned, and one code in a hundred matches nothing.
    wxString scanned;
    wxString script = "CREATE TEMP TABLE Codes (Code TEXT);\nBEGIN;\n";
    for (long i = 0; i < codes; ++i) {
        const wxString code =
            i % 100 == 99 ? wxString::Format("UNKNOWN-%ld", i) : wxString::Format("PC-%ld", 100001 + i * 10);
        scanned += code + "\r\n";
        script += "INSERT INTO Codes VALUES ('" + code + "');\n";
    }
    script += "COMMIT;\n"
              "SELECT ID FROM Assets WHERE AssetNum IN (SELECT Code FROM Codes) ORDER BY ID;\n"
              "SELECT ID FROM Assets WHERE AssetNum NOT IN (SELECT Code FROM Codes) ORDER BY ID;\n";
    const wxString scriptPath = folder + "audit.sql";
    wxFFile(scriptPath, "w").Write(script);

    size_t found = 0, notFound = 0;
    const auto program = [&] {
        const auto start = Clock::now();
        const wxArrayString list = tracking::SplitAuditCodeList(scanned);
        std::vector<long> ids;
        for (const auto kind : {tracking::AuditPageKind::Found, tracking::AuditPageKind::NotFound}) {
            const tracking::AuditSelection selection = tracking::BuildAuditSelection(app, nullptr, kind, list);
            if (!tracking::ReadAuditItemIds(app, selection, ids))
                std::exit(1);
            (kind == tracking::AuditPageKind::Found ? found : notFound) = ids.size();
        }
        return Seconds(start);
    };
    const auto floor = [&] { return ShellScriptSeconds(app.GetDataFilePath(), scriptPath); };
    const Best best = BestOfRounds(program, floor);

    std::printf("audit of %ld codes against %ld items: %zu found, %zu not found, peak %.0f MB\n", codes, items,
                found, notFound, PeakRssMb());
    PrintRow("found and not-found selections (target 3x)", best.program, best.floor);
    app.CloseDatabase(true);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
