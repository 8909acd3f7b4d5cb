// The recompute of every depreciation schedule on 100,000 items (every schedule deleted, then
// computed and stored again with its disposal values, in one transaction) beside two floors:
// the calculator alone over the same inputs, computing without storing, and the calculator
// storing the same rows raw through one prepared statement. The first stores nothing, so the
// second is the same work; both ratios are printed.
#include "BenchSupport.h"

#include "document/app/CollectApp.h"
#include "data/depreciation/DepreciationCalc.h"
#include "domain/depreciation/DepreciationMaintenance.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "records/items/ItemsSet.h"

#include <wx/filename.h>
#include <wx/init.h>

using namespace bench;

int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    const long items = argc > 1 ? std::atol(argv[1]) : 100000;
    YesPrompts prompts;
    ui::SetUserInterface(&prompts);

    const wxString folder = MakeBenchFolder();

    CCollectApp app;
    app.SetDataDirectory(folder);
    auto start = Clock::now();
    if (!app.CreateDataFile(app.GetDataFilePath()) || !app.OpenDataFile(true) ||
        !app.EnsureDisposedLocation())
        return 1;
    CDaoDatabase* db = app.GetDatabase();
    Raw raw(db->GetHandle());
    raw.Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Home', 0)");
    const long home =
        static_cast<long>(raw.One("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Home'"));
    FillQuick(raw, items, home);
    // Depreciation inputs that make a schedule: the seven methods in turn, a five-year life
    // from a date of the years 2009 to 2022, and one item in ten disposed of.
    raw.Exec("UPDATE Assets SET DepMethod = 1 + ID % 7, [Amount Paid] = 1000 + ID % 500, SalvageValue = 0, "
             "BusinessUsePct = 100, NewDepPercent = 20, LifeInYears = 5, UsePrior = 0, "
             "PlacedIntoService = 40000 + ID % 5000, "
             "PlacedOutService = CASE WHEN ID % 10 = 0 THEN 40000 + ID % 5000 + 700 ELSE 0 END");
    std::printf("made a data file with %ld items in %.2f s\n", items, Seconds(start));

    // The inputs of every item, read once before the floor is timed.
    std::vector<DepreciationInputs> inputs;
    {
        CItemsSet set(db);
        set.Open(dbOpenSnapshot, set.GetSelectSQL(false), dbForwardOnly | dbReadOnly);
        for (; !set.IsEOF(); set.MoveNext()) {
            CDepreciationCalc calc;
            LoadFromItem(calc, set);
            DepreciationInputs in;
            in.PlacedOutService = calc.m_PlacedOutService;
            in.PlacedIntoService = calc.m_PlacedIntoService;
            in.DepMethod = calc.m_DepMethod;
            in.LifeInYears = calc.m_LifeInYears;
            in.LifeInMonths = calc.m_LifeInMonths;
            in.BusinessUsePct = calc.m_BusinessUsePct;
            in.SalvageValue = calc.m_SalvageValue;
            in.AmountPaid = calc.m_AmountPaid;
            in.NewDepPercent = calc.m_NewDepPercent;
            in.ID = calc.m_ID;
            in.SoldFor = calc.m_SoldFor;
            inputs.push_back(in);
        }
        set.Close();
    }

    const auto floorStart = Clock::now();
    long periods = 0;
    {
        CDepreciationCalc calc;
        for (const DepreciationInputs& in : inputs) {
            calc.LoadInputs(in);
            calc.Compute(false, false);
            periods += calc.GetLastRefusal() == CDepreciationCalc::Refusal::None;
        }
    }
    const double floor = Seconds(floorStart);

    // The second floor: the same computation storing the same rows and disposal values raw,
    // through one prepared INSERT and one prepared UPDATE in one transaction, into a table made
    // like DepreciationInfo (dropped afterwards, so the run starts from the same file).
    double rawFloor = 0;
    long long rawRows = 0;
    {
        std::vector<std::string> shape;
        {
            sqlite3_stmt* schema = raw.Prepare(
                "SELECT sql FROM sqlite_master WHERE tbl_name = 'DepreciationInfo' AND sql IS NOT NULL");
            while (sqlite3_step(schema) == SQLITE_ROW)
                shape.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(schema, 0)));
            sqlite3_finalize(schema);
        }
        for (std::string sql : shape) {
            for (size_t at; (at = sql.find("DepreciationInfo")) != std::string::npos;)
                sql.replace(at, 16, "FloorScheduleRows");
            raw.Exec(sql);
        }
        const auto rawStart = Clock::now();
        raw.Exec("BEGIN IMMEDIATE");
        sqlite3_stmt* insert = raw.Prepare(
            "INSERT INTO FloorScheduleRows (AssetID, EndDate, CurrentDepreciation, AccumulatedDepreciation, "
            "CarryingValue, Monthly) VALUES (?, ?, ?, ?, ?, ?)");
        sqlite3_stmt* disposal = raw.Prepare(
            "UPDATE Assets SET DisposalGainLoss = ?, DisposalAccumDepr = ?, DisposalBV = ? WHERE ID = ?");
        auto amount = [](const COleCurrency& c) { return c.IsValid() ? c.m_cur / 10000.0 : 0.0; };
        CDepreciationCalc calc;
        for (const DepreciationInputs& in : inputs) {
            calc.LoadInputs(in);
            calc.Compute(false, false);
            if (calc.GetLastRefusal() != CDepreciationCalc::Refusal::None)
                continue;
            for (const auto* table : {&calc.m_YearlyPeriods, &calc.m_MonthlyPeriods})
                for (const DepreciationPeriod& p : *table) {
                    if (!p.EndDate.IsValid())
                        break;
                    sqlite3_bind_int64(insert, 1, in.ID);
                    sqlite3_bind_int64(insert, 2, static_cast<sqlite3_int64>(p.EndDate.m_dt));
                    sqlite3_bind_double(insert, 3, amount(p.CurrentDepreciation));
                    sqlite3_bind_double(insert, 4, amount(p.AccumulatedDepreciation));
                    sqlite3_bind_double(insert, 5, amount(p.CarryingValue));
                    sqlite3_bind_int64(insert, 6, p.Monthly ? -1 : 0);
                    Run(insert);
                    ++rawRows;
                }
            sqlite3_bind_double(disposal, 1, amount(calc.m_DisposalGainLoss));
            sqlite3_bind_double(disposal, 2, amount(calc.m_DisposalAccumDepr));
            sqlite3_bind_double(disposal, 3, amount(calc.m_DisposalBV));
            sqlite3_bind_int64(disposal, 4, in.ID);
            Run(disposal);
        }
        sqlite3_finalize(insert);
        sqlite3_finalize(disposal);
        raw.Exec("COMMIT");
        rawFloor = Seconds(rawStart);
        raw.Exec("DROP TABLE FloorScheduleRows");
    }

    const auto runStart = Clock::now();
    const bool ok = depreciation_runs::RecomputeAllDepreciation(db);
    const double run = Seconds(runStart);
    const long long rows = raw.One("SELECT COUNT(*) FROM DepreciationInfo");

    std::printf("%-40s %8.3f s  (%s, %lld DepreciationInfo rows; target within 2x of the floor)\n",
                "recompute every schedule", run, ok ? "completed" : "FAILED", rows);
    std::printf(
        "%-40s %8.3f s  (the calculator alone over the same %zu items, %ld schedules, nothing stored)\n",
        "  floor", floor, inputs.size(), periods);
    std::printf("%-40s %8.1fx\n", "  ratio", floor > 0 ? run / floor : 0.0);
    std::printf("%-40s %8.3f s  (the calculator storing the same %lld rows raw: prepared INSERT, one "
                "transaction)\n",
                "  floor with the rows stored", rawFloor, rawRows);
    std::printf("%-40s %8.1fx\n", "  ratio to it", rawFloor > 0 ? run / rawFloor : 0.0);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return ok ? 0 : 1;
}
