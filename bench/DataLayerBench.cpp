// The data layer's one-at-a-time and repeated operations on a current data file, each beside a
// floor measured in the same run: raw SQLite prepared statements on the program's own connection
// doing the same work (same rows, same transactions, same files removed). The file is made by
// the program's create-and-upgrade code; the items fill most of their columns.
//   bench_data_layer [item count] [row]   (10000, 100000 or 1000000; a row's first word alone:
//                                          open, save, adding, deleting, emptying, get, related)
#include "document/app/CollectApp.h"
#include "bench/BenchSupport.h"
#include "data/datafile/AssetsColumns.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/jet/JetEngine.h"
#include "platform/ui/Prompt.h"
#include "records/items/ItemsSet.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/filename.h>
#include <wx/init.h>

using namespace bench;

// Each section puts back or clears away what it adds to Assets, so the sections can run alone or
// in sequence. They count on the filled items having the IDs 1 to `items`; a section that leaves
// extra rows or takes IDs out of that range would upset the ones after it.
int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    const long items = argc > 1 ? std::atol(argv[1]) : 100000;
    const std::string only = argc > 2 ? argv[2] : "";
    // An empty `only` selects every section. Otherwise the word has to match exactly, so a
    // mistyped word fills the file and measures nothing.
    auto wanted = [&](const char* row) { return only.empty() || only == row; };
    // Declared before the app, so that it is destroyed after it: SetUserInterface receives only
    // its address.
    YesPrompts prompts;
    ui::SetUserInterface(&prompts);

    // CreateTempFileName creates an empty file under the name it returns, so the folder needs a
    // name of its own, hence the ".d/". The full-path flag below makes the folder and its images
    // folder in one call.
    const wxString folder = wxFileName::CreateTempFileName("stowly-bench") + ".d/";
    wxFileName::Mkdir(folder + "images/", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ::setenv("STOWLY_USER_HIVE", (folder + "registry.user").utf8_string().c_str(), 1);
    ::setenv("STOWLY_MACHINE_HIVE", (folder + "registry.machine").utf8_string().c_str(), 1);

    // Constructed after the two hive variables are set, so that they already point into the
    // temporary folder when the app starts its work.
    CCollectApp app;
    app.SetDataDirectory(folder);
    app.SetImagesDirectory(folder + "images/");
    // The order matters and || keeps it: the file is created, then opened, then given its two
    // locations. The first step to fail ends the run with exit code 1.
    if (!app.CreateDataFile(app.GetDataFilePath()) || !app.OpenDataFile(true) ||
        !app.EnsureDisposedLocation() || !app.EnsureNoLocationLocation())
        return 1;
    CDaoDatabase* db = app.GetDatabase();
    // This is the program's own connection, so both sides share its cache, settings and temp
    // tables. They share its transaction state too: a raw BEGIN fails while a BeginTrans is still
    // open, and Raw then ends the process.
    const Raw raw(db->GetHandle());
    const wxString images = app.GetImagesFolder();
    const long home = NewLocation(raw, "Home");
    const long deletedItems = NewLocation(raw, "Deleted Items", 666);
    // The emptying section fills this same location, so the app has to know its ID before
    // EmptyDeletedItemsLocation runs.
    app.SetDeletedItemsLocationID(deletedItems);

    auto start = Clock::now();
    // The fill doubles its first block of 1,000 rows until the count is reached. For 100,000 items
    // it grows to 2,000, 4,000 and so on up to 64,000, and a last copy adds 36,000.
    FillQuick(raw, items, home);
    std::printf("%ld items filled (most columns) in %.2f s\n\n", items, Seconds(start));

    // ---- Open one item by ID ----
    if (wanted("open")) {
        const int opens = 1000;
        long sum = 0;
        const auto program = [&] {
            const auto t = Clock::now();
            // The step of 7919 scatters the opens over the table instead of reading neighbouring
            // rows. With 100,000 items, i = 1 opens ID 7920 and i = 13 opens 102947 % 100000 + 1 =
            // 2948. Both floors use the same formula, so all three sides read the same items.
            for (int i = 0; i < opens; ++i) {
                CItemsSet set(db);
                if (set.OpenByID(1 + (i * 7919L) % items))
                    sum += static_cast<long>(set.m_DescriptiveName.length());
            }
            return Seconds(t) / opens;
        };
        // The probe is never opened; it only supplies the SELECT text, which Translate turns into
        // the SQL that SQLite is given. The floors append their own WHERE, so the text must not
        // already end in one.
        CItemsSet probe(db);
        const std::string select = db->GetConnection().Translate(probe.GetSelectSQL(false));
        // Two floors: the SELECT prepared once and bound per open (the program keeps its
        // statements prepared too), and prepared anew per open with the ID in its text.
        const auto keptFloor = [&] {
            const auto t = Clock::now();
            // The one prepare falls inside the clock but is shared out over 1,000 opens, so it
            // hardly shows in the figure.
            sqlite3_stmt* kept = raw.Prepare(select + " WHERE [Assets].[ID] = ?");
            for (int i = 0; i < opens; ++i) {
                sqlite3_bind_int64(kept, 1, 1 + (i * 7919L) % items);
                if (sqlite3_step(kept) == SQLITE_ROW)
                    for (int c = 0; c < sqlite3_column_count(kept); ++c)
                        sum += sqlite3_column_bytes(kept, c);
                // A statement that has been stepped refuses new bindings until it is reset, so
                // without this the next ID would not be bound.
                sqlite3_reset(kept);
            }
            sqlite3_finalize(kept);
            return Seconds(t) / opens;
        };
        const auto preparingFloor = [&] {
            const auto t = Clock::now();
            // Here each open pays for parsing and planning the statement again, which is the cost
            // the other floor leaves out.
            for (int i = 0; i < opens; ++i) {
                sqlite3_stmt* stmt =
                    raw.Prepare(select + " WHERE [Assets].[ID] = " + std::to_string(1 + (i * 7919L) % items));
                if (sqlite3_step(stmt) == SQLITE_ROW)
                    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                        sum += sqlite3_column_bytes(stmt, c);
                sqlite3_finalize(stmt);
            }
            return Seconds(t) / opens;
        };
        // The argument order decides the fields: the floor that prepares each time lands in
        // `floor`, the one that prepares once in `second`.
        const Best best = BestOfRounds(program, preparingFloor, keptFloor);
        PrintRow("open one item by ID (per open)", best.program, best.floor, "ms");
        PrintRow("  beside the statement prepared once", best.program, best.second, "ms");
    }

    // ---- Full save of one item ----
    if (wanted("save")) {
        const int saves = 200;
        // One record set stays open on the middle item for all rounds, so the opening is not part
        // of the figure.
        CItemsSet copy(db);
        copy.OpenByID(items / 2);
        const auto program = [&] {
            const auto t = Clock::now();
            for (int i = 0; i < saves; ++i) {
                // The name differs from the one saved just before, even between rounds ("Saved
                // 199", then "Saved 0"), so that each save carries a change.
                copy.m_DescriptiveName = wxString::Format("Saved %d", i);
                app.SaveItem(copy, true);
            }
            return Seconds(t) / saves;
        };
        // The floor: the same two UPDATEs (every column but the unchanged ones; the user fields),
        // prepared once as the program keeps them, bound and run in one transaction per save.
        std::string main, user;
        int mainCount = 0, userCount = 0;
        for (const AssetsColumnInfo* c : AssetsColumnsInFileOrder()) {
            const std::string name = c->name;
            // True for "UD" followed by digits only, with a number of 13 or more: "UD13" goes to
            // the second UPDATE, "UD12" to the first. The digit test comes before atoi, so a name
            // with other characters after "UD" stays in the first.
            const bool userField = name.size() > 2 && name.compare(0, 2, "UD") == 0 &&
                                   name.find_first_not_of("0123456789", 2) == std::string::npos &&
                                   std::atoi(name.c_str() + 2) >= 13;
            if (name == "ID")
                continue;
            std::string& target = userField ? user : main;
            target += (target.empty() ? "\"" : ", \"") + name + "\" = ?";
            // The count must grow with the column list: the floor uses it to number the
            // parameters, and the ID of the WHERE takes the number after the last column.
            ++(userField ? userCount : mainCount);
        }
        const long id = items / 2;
        const auto floor = [&] {
            const auto t = Clock::now();
            sqlite3_stmt* statements[2] = {raw.Prepare("UPDATE Assets SET " + main + " WHERE ID = ?"),
                                           raw.Prepare("UPDATE Assets SET " + user + " WHERE ID = ?")};
            for (int i = 0; i < saves; ++i) {
                raw.Exec("BEGIN");
                for (int part = 0; part < 2; ++part) {
                    sqlite3_stmt* stmt = statements[part];
                    const int count = part ? userCount : mainCount;
                    // Every column gets the same short text whatever its declared type. SQLite
                    // parameters count from 1, so with three columns the loop binds 1 to 3 and the
                    // ID goes to 4.
                    for (int k = 1; k <= count; ++k)
                        sqlite3_bind_text(stmt, k, "value", -1, SQLITE_STATIC);
                    sqlite3_bind_int64(stmt, count + 1, id);
                    Run(stmt);
                }
                raw.Exec("COMMIT");
            }
            for (sqlite3_stmt* stmt : statements)
                sqlite3_finalize(stmt);
            return Seconds(t) / saves;
        };
        const Best best = BestOfRounds(program, floor);
        PrintRow("full save of one item (per save)", best.program, best.floor, "ms");
    }

    // ---- Adding items through AddNew/Update ----
    if (wanted("adding")) {
        const long adds = items;
        // The values are made before the clock starts, on both sides: the figure is the data
        // layer's, not the formatting's. A pool of them is used in turn, so that a million adds
        // do not measure the memory of a million texts.
        const long pool = std::min(adds, 100000L);
        std::vector<wxString> itemNames(pool), numbers(pool), serials(pool);
        std::vector<std::string> rawNames(pool), rawNumbers(pool), rawSerials(pool);
        // Each text is kept in both string types, so that neither side converts on the clock. With
        // 1,000,000 adds the pool of 100,000 is gone through ten times.
        for (long i = 0; i < pool; ++i) {
            rawNames[i] = "Added " + std::to_string(i);
            rawNumbers[i] = "AD-" + std::to_string(i);
            rawSerials[i] = "S" + std::to_string(i);
            itemNames[i] = wxString::FromUTF8(rawNames[i]);
            numbers[i] = wxString::FromUTF8(rawNumbers[i]);
            serials[i] = wxString::FromUTF8(rawSerials[i]);
        }
        const wxString brand = "Brand", model = "M-1", comment = "A comment of a plain length for an item.";
        const auto program = [&] {
            const auto t = Clock::now();
            CItemsSet set(db);
            // IDs start at 1, so this condition opens an empty set: it serves only for adding, and
            // no existing row is loaded.
            set.Open(dbOpenDynaset, set.GetSelectSQL() + " WHERE [Assets].[ID] = 0", dbSeeChanges);
            db->BeginTrans();
            for (long i = 0; i < adds; ++i) {
                const long k = i % pool;
                set.AddNew();
                set.m_DescriptiveName = itemNames[k];
                set.m_AssetNum = numbers[k];
                set.m_SerialNumber = serials[k];
                set.m_BrandName = brand;
                set.m_ModelNum = model;
                set.m_Comments = comment;
                set.m_LocationID = home;
                // The second argument counts ten-thousandths, so 2500 is 0.25 and i = 501 gives
                // 1.25, the same amount the floor binds as `i % 500 + 0.25`.
                set.m_AmountPaid = COleCurrency(i % 500, 2500);
                set.m_DatePurchased = COleDateTime(40000.0 + i % 3000);
                set.Update();
                // True on the last row of each 10,000 (i = 9999, 19999 and so on). When the count
                // is a multiple of 10,000 the transaction opened here stays empty, and the commit
                // after the loop closes it.
                if (i % 10000 == 9999) {
                    db->CommitTrans();
                    db->BeginTrans();
                }
            }
            db->CommitTrans();
            set.Close();
            // The clock is read before the DELETE, so the clearing up is not timed. The DELETE
            // takes the added rows away by their IDs, and the next run starts from the same table.
            const double seconds = Seconds(t);
            raw.Exec("DELETE FROM Assets WHERE ID > " + std::to_string(items));
            return seconds;
        };
        // The floor: the same columns through one prepared INSERT, in the same transactions: the
        // members given, the values a new item starts with (life in years, parent, life in months,
        // assigned to no customer), and every Yes/No flag.
        std::string names = "DescriptiveName, AssetNum, \"Serial Number\", BrandName, ModelNum, Comments, "
                            "LocationID, \"Amount Paid\", \"Date Purchased\", LifeInYears, ParentItem, "
                            "LifeInMonths, AssignedToCustomer";
        // Nine parameters and four literal zeros, in the order of the thirteen names above. The
        // flags added below are literals too, so the bind numbers stay 1 to 9.
        std::string marks = "?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0";
        for (const AssetsColumnInfo* c : AssetsColumnsInFileOrder())
            if (c->kind == AssetsColumnKind::Bool) {
                names += std::string(", \"") + c->name + "\"";
                marks += ", 0";
            }
        const auto floor = [&] {
            const auto t = Clock::now();
            sqlite3_stmt* insert = raw.Prepare("INSERT INTO Assets (" + names + ") VALUES (" + marks + ")");
            raw.Exec("BEGIN");
            for (long i = 0; i < adds; ++i) {
                const long k = i % pool;
                // SQLITE_TRANSIENT makes SQLite take its own copy of the text. The literals
                // further down outlive the statement, so they are bound as SQLITE_STATIC without a
                // copy.
                sqlite3_bind_text(insert, 1, rawNames[k].c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 2, rawNumbers[k].c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 3, rawSerials[k].c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 4, "Brand", -1, SQLITE_STATIC);
                sqlite3_bind_text(insert, 5, "M-1", -1, SQLITE_STATIC);
                sqlite3_bind_text(insert, 6, "A comment of a plain length for an item.", -1, SQLITE_STATIC);
                sqlite3_bind_int64(insert, 7, home);
                sqlite3_bind_double(insert, 8, i % 500 + 0.25);
                sqlite3_bind_double(insert, 9, 40000.0 + i % 3000);
                Run(insert);
                if (i % 10000 == 9999) {
                    raw.Exec("COMMIT");
                    raw.Exec("BEGIN");
                }
            }
            raw.Exec("COMMIT");
            sqlite3_finalize(insert);
            const double seconds = Seconds(t);
            raw.Exec("DELETE FROM Assets WHERE ID > " + std::to_string(items));
            return seconds;
        };
        const Best best = BestOfRounds(program, floor);
        char name[64];
        std::snprintf(name, sizeof name, "adding %ld items through AddNew/Update", adds);
        PrintRow(name, best.program, best.floor);
        // What the adds leave for the start-up repairs: nothing.
        CItemsSet set(db);
        set.Open(dbOpenDynaset, set.GetSelectSQL() + " WHERE [Assets].[ID] = 0", dbSeeChanges);
        // One item is added with only a name, so the values looked at below are those the record
        // set gives by itself. The adds are already deleted, which makes this the only row above
        // `items`. A NULL in either column fails the test for 0 and prints the other message.
        set.AddNew();
        set.m_DescriptiveName = "Probe";
        set.Update();
        set.Close();
        std::printf("  a new item's LifeInYears and AssignedToCustomer: %s\n",
                    raw.One("SELECT count(*) FROM Assets WHERE ID > " + std::to_string(items) +
                            " AND LifeInYears = 0 AND AssignedToCustomer = 0") == 1
                        ? "0 and 0, as the repairs would leave them"
                        : "left for the repairs");
        raw.Exec("DELETE FROM Assets WHERE ID > " + std::to_string(items));
    }

    // ---- Deleting a location with 1,000 items; emptying Deleted Items ----
    // The floor of each is the program's own statements: those the operation ran, as SQLite
    // traced them with their values, run again raw in one transaction on the same rows (put
    // back with their IDs), with the same picture files removed.
    const auto deleteBench = [&](const char* label, long location, long count, bool removesLocation,
                                 const std::function<void()>& operation) {
        // The temp tables last as long as the connection, so when both sections run, the second
        // would find those of the first.
        raw.Exec("DROP TABLE IF EXISTS temp.KeptAssets");
        raw.Exec("DROP TABLE IF EXISTS temp.KeptLocation");
        const long first = FillRaw(raw, count, location);
        // Keeps the full rows, IDs included, so that the traced statements, which carry IDs as
        // literal values, meet the same rows when they are run again.
        raw.Exec("CREATE TEMP TABLE KeptAssets AS SELECT * FROM Assets WHERE LocationID = " +
                 std::to_string(location));
        raw.Exec("CREATE TEMP TABLE KeptLocation AS SELECT * FROM BrindleLocations WHERE LocationID = " +
                 std::to_string(location));
        const auto restore = [&] {
            // Works only once the rows are gone: a duplicate ID would make the INSERT fail and end
            // the process. SELECT * also depends on the copy having the table's column order,
            // which CREATE TABLE AS gives it.
            raw.Exec("INSERT INTO Assets SELECT * FROM temp.KeptAssets");
            if (removesLocation)
                raw.Exec("INSERT INTO BrindleLocations SELECT * FROM temp.KeptLocation");
            return MakePictures(images, first, count);
        };
        std::vector<std::string> traced;
        const auto program = [&] {
            const std::vector<std::string> pictures = MakePictures(images, first, count);
            // Only the first run is traced, as `traced` is filled after it. That run bears the
            // cost of the callback; the later rounds do not, and the best time can come from them.
            if (traced.empty())
                sqlite3_trace_v2(
                    raw.db_, SQLITE_TRACE_STMT,
                    [](unsigned, void* context, void* statement, void* text) {
                        // A trigger's statements come as comments of the statement that fired it.
                        if (text && std::strncmp(static_cast<const char*>(text), "--", 2) == 0)
                            return 0;
                        // The expanded text has the bound values written in. SQLite allocates it,
                        // so it is copied into the vector and then released with sqlite3_free; it
                        // is null when memory runs out.
                        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
                        if (sql) {
                            static_cast<std::vector<std::string>*>(context)->push_back(sql);
                            sqlite3_free(sql);
                        }
                        return 0;
                    },
                    &traced);
            const auto t = Clock::now();
            operation();
            const double seconds = Seconds(t);
            sqlite3_trace_v2(raw.db_, 0, nullptr, nullptr);
            // Clears any picture the operation left behind, outside the clock. Unlinking a file
            // that is already gone merely fails, and the result is ignored.
            for (const std::string& path : pictures)
                ::unlink(path.c_str());
            return seconds;
        };
        const auto floor = [&] {
            const std::vector<std::string> pictures = restore();
            const auto t = Clock::now();
            raw.Exec("BEGIN");
            for (const std::string& sql : traced) {
                // The first word ends at a space or semicolon, so "COMMIT;" gives "COMMIT" and
                // "begin immediate" gives "BEGIN" after the upper-casing. A BEGIN let through
                // would fail inside the transaction opened above.
                std::string word = sql.substr(0, sql.find_first_of(" ;"));
                for (char& c : word)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                if (word == "BEGIN" || word == "COMMIT" || word == "END" || word == "ROLLBACK" ||
                    word == "SAVEPOINT" || word == "RELEASE")
                    continue; // the floor's own transaction holds them all
                sqlite3_stmt* stmt = raw.Prepare(sql);
                while (sqlite3_step(stmt) == SQLITE_ROW) {
                }
                sqlite3_finalize(stmt);
            }
            raw.Exec("COMMIT");
            // The removal of the files is timed here, as it is part of the work of the operation
            // being compared.
            for (const std::string& path : pictures)
                ::unlink(path.c_str());
            const double seconds = Seconds(t);
            // Puts rows and pictures back, untimed, for the next program run to delete.
            restore();
            return seconds;
        };
        // The program has to go first in each round: the floor replays what the first program run
        // traced, and its restore needs the rows already deleted.
        const Best best = BestOfRounds(program, floor);
        PrintRow(label, best.program, best.floor);
        std::printf("  (%zu statements traced)\n", traced.size());
        // The rows go for good.
        raw.Exec("DELETE FROM Assets WHERE LocationID = " + std::to_string(location));
        if (removesLocation)
            raw.Exec("DELETE FROM BrindleLocations WHERE LocationID = " + std::to_string(location));
        // The last floor run ended with a restore, so the pictures exist again. MakePictures is
        // called here for its list of paths, which are then removed.
        for (const std::string& path : MakePictures(images, first, count))
            ::unlink(path.c_str());
    };
    if (wanted("deleting")) {
        const long loc = NewLocation(raw, "Doomed");
        deleteBench("deleting a location with 1,000 items", loc, 1000, true,
                    [&] { app.DeleteLocationAndAssets(loc, "Doomed"); });
    }
    if (wanted("emptying")) {
        // A quarter of the items, at most 25,000: 10,000 items give 2,500, and 1,000,000 give
        // 25,000.
        const long count = std::min(items / 4, 25000L);
        char name[64];
        std::snprintf(name, sizeof name, "emptying Deleted Items of %ld items", count);
        deleteBench(name, deletedItems, count, false, [&] { app.EmptyDeletedItemsLocation(); });
    }

    // ---- Get-or-create of new lookup rows, at three table sizes ----
    if (wanted("get")) {
        const int adds = 500;
        for (const long tableSize : {1000L, 10000L, 100000L}) {
            // Each table size starts from an empty table, without the rows of the size before.
            raw.Exec("DELETE FROM Customers");
            raw.Exec("BEGIN");
            sqlite3_stmt* fill = raw.Prepare("INSERT INTO Customers (CustomerName) VALUES (?)");
            for (long i = 0; i < tableSize; ++i) {
                const std::string name = "Existing customer " + std::to_string(i);
                sqlite3_bind_text(fill, 1, name.c_str(), -1, SQLITE_TRANSIENT);
                Run(fill);
            }
            sqlite3_finalize(fill);
            raw.Exec("COMMIT");
            // Shared by both sides: the program raises it and the floor of the same round reads
            // it. New numbers make new names, so a later round creates rows again instead of
            // finding those of an earlier one; the prefixes "New" and "Floor" keep the two sides
            // apart.
            int round = 0;
            const auto program = [&] {
                ++round;
                const auto t = Clock::now();
                long id = 0;
                for (int i = 0; i < adds; ++i)
                    app.GetOrCreateCustomerID(wxString::Format("New customer %d.%d", round, i), id);
                return Seconds(t) / adds;
            };
            // The floor: an indexed look-up that finds nothing, then the INSERT, committed per
            // new row as the program commits each one (with the file's synchronous setting).
            const auto floor = [&] {
                const auto t = Clock::now();
                sqlite3_stmt* find = raw.Prepare("SELECT CustomerID FROM Customers WHERE CustomerName = ?");
                sqlite3_stmt* insert = raw.Prepare("INSERT INTO Customers (CustomerName) VALUES (?)");
                sqlite3_stmt* begin = raw.Prepare("BEGIN");
                sqlite3_stmt* commit = raw.Prepare("COMMIT");
                for (int i = 0; i < adds; ++i) {
                    const std::string name =
                        "Floor customer " + std::to_string(round) + "." + std::to_string(i);
                    sqlite3_bind_text(find, 1, name.c_str(), -1, SQLITE_TRANSIENT);
                    if (sqlite3_step(find) != SQLITE_ROW) {
                        // Ends the look-up before the write transaction begins. The reset after
                        // the block covers a name that was found; a second reset does no harm, and
                        // the next bind needs one.
                        sqlite3_reset(find);
                        Run(begin);
                        sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
                        Run(insert);
                        Run(commit);
                    }
                    sqlite3_reset(find);
                }
                for (sqlite3_stmt* stmt : {find, insert, begin, commit})
                    sqlite3_finalize(stmt);
                return Seconds(t) / adds;
            };
            const Best best = BestOfRounds(program, floor);
            char name[80];
            std::snprintf(name, sizeof name, "get-or-create, table of %ld (per new row)", tableSize);
            PrintRow(name, best.program, best.floor, "ms");
        }
    }

    // ---- Related items of a parent ----
    if (wanted("related")) {
        const long children = std::min(items / 2, 32000L);
        const long parent = 1;
        // The range starts at 2, so the parent is not its own child, and ends at children + 1,
        // which gives exactly `children` rows: 5,000 for 10,000 items, 32,000 for 100,000.
        raw.Exec("UPDATE Assets SET ParentItem = " + std::to_string(parent) + " WHERE ID BETWEEN 2 AND " +
                 std::to_string(children + 1));
        auto t = Clock::now();
        std::vector<std::uint32_t> related;
        // Measured once on each side, without the rounds of the other sections, so a pause of the
        // machine can show in this figure.
        app.CollectRelatedItemIDs(parent, related);
        const double program = Seconds(t);
        t = Clock::now();
        std::vector<std::uint32_t> floorIds;
        sqlite3_stmt* stmt = raw.Prepare("SELECT ID FROM Assets WHERE ParentItem = ?");
        sqlite3_bind_int64(stmt, 1, parent);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            floorIds.push_back(static_cast<std::uint32_t>(sqlite3_column_int64(stmt, 0)));
        sqlite3_finalize(stmt);
        char name[80];
        std::snprintf(name, sizeof name, "related items of a parent of %ld (%zu)", children, related.size());
        PrintRow(name, program, Seconds(t));
        // Returns the children to parent 0, the value the fill gave them.
        raw.Exec("UPDATE Assets SET ParentItem = 0 WHERE ParentItem = " + std::to_string(parent));
    }

    // The peak covers the whole process, so it includes the fill, the raw floors and the pools of
    // texts, not the data layer alone.
    std::printf("\npeak memory: %.1f MB\n", PeakRssMb());
    // The database is closed before its folder goes, as the data file lies inside it.
    app.CloseDatabase(true);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
