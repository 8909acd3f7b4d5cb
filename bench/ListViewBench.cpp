// The item list of a location with 100,000 or 1,000,000 items in a real frame: the time from the
// node's selection to the first painted screen of rows, the same after sorting by three columns
// without an index and by the asset number, the longest pause of a screen while scrolling to
// the end and back (and again with a screen reader focusing a row and reading every row of each
// screen, and with 500-character comments in sight), the row cache's size and the process's peak
// memory (each scroll's longest screens split into their steps). The floor of the same
// run is the data layer's own: the sqlite3 shell running the ID-only query of the same rows.
// Each sorted first screen also stands beside raw SQLite's first-rows floor: the ID and the
// list's shown columns of the first 40 rows in the same order (ORDER BY ... LIMIT 40, with
// SQLite's own NOCASE, on a connection of its own), which has to read every row as well, and
// beside the fairest floor of a shown screen: the same 40 rows read and their shown columns'
// texts drawn by plain device-context calls into a window of the list's size.
// Each sort's key list (the list's record set opened on the sorted statement and counted) stands
// beside raw SQLite stepping the IDs of the same rows in the same order, read at once and as the
// list reads it (its first 40 keys at the open, beside raw SQLite's first 40 IDs, and the rest on
// a connection of its own). Peak memory is printed beside each figure.
// Needs a display (xvfb-run).
//   bench_list_view [item count] [sorts [rounds [column]]]
// With "sorts" only the node's selection and the sorts run (each the best of `rounds`, 3 unless
// given; only the sort by `column` when one is named), which serves a profile of the sort's
// path to the painted screen.
#include "bench/BenchSupport.h"
#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "domain/columns/HeaderMgr.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/DaoSqlParts.h"
#include "platform/jet/JetEngine.h"
#include "platform/ui/wx/ScreenReaders.h"
#include "records/items/ItemsSet.h"
#include "windows/lists/ListHeaderPainter.h"
#include "windows/lists/ListParts.h"
#include "windows/lists/ListRowPainter.h"
#include "windows/lists/TesselListView.h"

#include <algorithm>
#include <atk/atk.h>
#include <ctime>
#include <optional>
#include <vector>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include <wx/tokenzr.h>

namespace {

using bench::Clock;
using bench::Seconds;

// The bench's list: its row records are copies of the item set's current row.
class BenchItemList : public CTesselListView {
public:
    BenchItemList(wxWindow* parent, CCollectDoc& document) : CTesselListView(parent, document, 0) {
        document.SetItemListView(this);
    }
    std::unique_ptr<CDisplayRecord> CloneCurrentRow() override {
        auto* items = dynamic_cast<CItemsSet*>(GetRecordset());
        if (!items)
            return nullptr;
        auto row = std::make_unique<CItemsSet>(items->m_pDatabase);
        row->CopyFrom(*items);
        return row;
    }
};

// The time one window spends handling one kind of event, pushed first in its handlers' line:
// it splits a screen's time between painting the rows, painting the header and fetching rows.
class EventTimer : public wxEvtHandler {
public:
    EventTimer(wxWindow& target, wxEventType type) : m_target(target), m_type(type) {
        m_target.PushEventHandler(this);
    }
    ~EventTimer() override { m_target.RemoveEventHandler(this); }
    EventTimer(const EventTimer&) = delete;
    EventTimer& operator=(const EventTimer&) = delete;

    bool ProcessEvent(wxEvent& event) override {
        if (event.GetEventType() != m_type)
            return wxEvtHandler::ProcessEvent(event);
        if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()); window && m_type == wxEVT_PAINT)
            m_lastArea = window->GetUpdateRegion().GetBox();
        const auto at = Clock::now();
        // The next handler's own ProcessEvent runs, as it would were this one not in the line
        // (the line's default walk would call only its bound handlers).
        wxEvtHandler* next = GetNextHandler();
        const bool handled = next ? next->ProcessEvent(event) : wxEvtHandler::ProcessEvent(event);
        m_seconds += Seconds(at);
        ++m_count;
        return handled;
    }
    double TotalSeconds() const { return m_seconds; }
    int Count() const { return m_count; }
    wxRect LastArea() const { return m_lastArea; }

private:
    wxWindow& m_target;
    wxEventType m_type;
    double m_seconds = 0;
    int m_count = 0;
    wxRect m_lastArea;
};

// The processor time the calling thread has used.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Paints what is due now, as the display would.
void Paint(wxWindow& window) {
    window.Update();
    wxTheApp->Yield(true);
}

// Scrolls the list to show a row and paints the screen.
void ShowRow(wxListCtrl& list, long row) {
    list.EnsureVisible(row);
    Paint(list);
}

// The floor of a shown first screen: raw SQLite's rows of a statement (the ID first, then the
// shown columns) read on a connection of its own and their texts drawn by plain device-context
// calls, a clip per cell, at the list's column places and row height, into a window of the
// list's size; the time from the statement's prepare to the painted window.
class PlainRowsFloor : public wxWindow {
public:
    PlainRowsFloor(wxWindow* parent, const wxRect& area)
        : wxWindow(parent, wxID_ANY, area.GetPosition(), area.GetSize()) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &PlainRowsFloor::OnPaint, this);
        Hide();
    }

    // The best of `rounds` shown screens of `sql`; -1 when the statement cannot be run.
    double BestSeconds(const wxString& path, const std::string& sql, const std::vector<int>& columnLefts,
                       int rowHeight, int rounds) {
        sqlite3* db = nullptr;
        if (sql.empty() ||
            sqlite3_open_v2(path.utf8_string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return -1;
        }
        m_lefts = columnLefts;
        m_rowHeight = rowHeight;
        Show();
        Paint(*this);
        double best = -1;
        for (int round = 0; round < rounds; ++round) {
            const auto at = Clock::now();
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) !=
                SQLITE_OK)
                break;
            m_rows.clear();
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                std::vector<wxString>& row = m_rows.emplace_back();
                for (int column = 1; column < sqlite3_column_count(stmt); ++column) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
                    row.push_back(text ? wxString::FromUTF8(text) : wxString());
                }
            }
            sqlite3_finalize(stmt);
            Refresh();
            Update();
            const double seconds = Seconds(at);
            best = best < 0 ? seconds : std::min(best, seconds);
        }
        sqlite3_close(db);
        Hide();
        return best;
    }

private:
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(GetFont());
        dc.SetTextForeground(*wxBLACK);
        const int height = GetClientSize().y;
        for (size_t r = 0; r < m_rows.size() && static_cast<int>(r) * m_rowHeight < height; ++r) {
            const int y = static_cast<int>(r) * m_rowHeight;
            for (size_t c = 0; c < m_rows[r].size() && c + 1 < m_lefts.size(); ++c) {
                const wxRect cell(m_lefts[c], y, m_lefts[c + 1] - m_lefts[c], m_rowHeight);
                wxDCClipper clip(dc, cell);
                dc.DrawText(m_rows[r][c], cell.x + 4, y + 1);
            }
        }
    }

    std::vector<std::vector<wxString>> m_rows;
    std::vector<int> m_lefts; // each shown column's left edge, then the last one's right edge
    int m_rowHeight = 20;
};

// Raw SQLite's statement for the first 40 rows of the list's own statement: the ID and the shown
// columns (the ones of the list's tables) in the list's order; empty when it cannot be had.
std::string FirstRowsQuery(CCollectApp& app, CHeaderMgr& headers, int kind, const wxString& listSql) {
    dao::SelectParts parts;
    try {
        parts = dao::SplitSelect(app.GetDatabase()->GetConnection().Translate(listSql));
    } catch (const std::exception&) {
        return std::string();
    }
    if (!parts.ok || parts.orderBy.empty())
        return std::string();
    // A name the list gives without its table is the joined column of that name in the list's
    // SELECT (two joined tables may have one), else the item's own.
    std::vector<std::string> selected;
    wxStringTokenizer terms(wxString::FromUTF8(parts.selectList), ",");
    while (terms.HasMoreTokens())
        selected.push_back(terms.GetNextToken().Strip(wxString::both).utf8_string());
    auto qualified = [&](const std::string& field) {
        if (field.find('.') != std::string::npos)
            return field;
        const std::string name = dao::UnquoteName(field);
        for (const std::string& term : selected) {
            const size_t dot = term.rfind('.');
            if (dot != std::string::npos && dao::UnquoteName(term.substr(dot + 1)) == name)
                return term;
        }
        return "[Assets]." + field;
    };
    std::string columns = "[Assets].[ID]";
    for (int i = 0; const CColumnInfo* column = headers.GetColumnAt(kind, i); ++i) {
        const std::string field = column->GetFieldName().utf8_string();
        if (!field.empty() && field.find('(') == std::string::npos)
            columns += ", " + qualified(field);
    }
    std::string sql = "SELECT " + columns + " FROM " + parts.from;
    if (!parts.where.empty())
        sql += " WHERE " + parts.where;
    return sql + " ORDER BY " + parts.orderBy + " LIMIT 40";
}

} // namespace

int main(int argc, char** argv) {
    const long items = argc > 1 ? std::atol(argv[1]) : 100000;
    const bool sortsOnly = argc > 2 && std::strcmp(argv[2], "sorts") == 0;
    const int sortRounds = sortsOnly && argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    const std::string onlyColumn = sortsOnly && argc > 4 ? argv[4] : "";
    if (!bench::StartWindows(argv[0]))
        return 2;
    bench::YesPrompts prompts;
    ui::SetUserInterface(&prompts);
    const wxString folder = bench::MakeBenchFolder();

    int failures = 0;
    {
        CCollectApp app;
        app.SetDataDirectory(folder);
        if (!app.CreateDataFile(app.GetDataFilePath()) || !app.OpenDataFile(true) || !app.EnsureDisposedLocation())
            return 1;
        const bench::Raw raw(app.GetDatabase()->GetHandle());
        const long deleted = bench::NewLocation(raw, "Deleted Items", 666);
        app.SetDeletedItemsLocationID(deleted);
        const long home = bench::NewLocation(raw, "Home");
        auto start = Clock::now();
        bench::FillQuick(raw, items, home);
        std::printf("made a data file with %ld items in %.2f s\n", items, Seconds(start));

        // The item list's columns as a start-up gives them (the default sets on a first run).
        if (!app.GetHeaderMgr().LoadColumnSettings())
            return 1;
        CCollectDoc document(app);
        document.OnNewDocument();
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Stowly list bench", wxDefaultPosition, wxSize(1000, 700));
        auto* list = new BenchItemList(frame, document);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(list, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        for (int i = 0; i < 200 && !frame->IsShownOnScreen(); ++i)
            wxTheApp->Yield(true);
        CLocation node("Home", wxString(), 0, wxString(), wxString(), home);

        const std::string idQuery = "SELECT ID FROM Assets WHERE LocationID = " + std::to_string(home) +
                                    " ORDER BY AssetNum";
        double nodesWholeList = 1e300;
        const bench::Best first = bench::BestOfRounds(
            [&] {
                const auto at = Clock::now();
                document.ShowLocationItems(&node);
                Paint(*list);
                const double seconds = Seconds(at);
                // The rest of its key list comes through the event queue; a read whose event
                // never comes is taken after a minute rather than waited for without end.
                const auto deadline = Clock::now() + std::chrono::minutes(1);
                while (list->IsReadingKeys() && Clock::now() < deadline)
                    wxTheApp->Yield(true);
                list->FinishReadingKeys();
                nodesWholeList = std::min(nodesWholeList, Seconds(at));
                return seconds;
            },
            [&] { return bench::ShellSeconds(app.GetDataFilePath(), idQuery); });
        if (list->GetItemCount() != items || !list->GetRowRecord(0))
            ++failures;
        bench::PrintRow("first screen after the node's selection", first.program, first.floor);
        std::printf("  (the whole list in the list after %.3f s)\n", nodesWholeList);
        std::printf("  (raw SQLite's count of the rows: %.3f s)\n",
                    bench::RawBestSeconds(app.GetDataFilePath(),
                                          "SELECT count(*) FROM Assets WHERE LocationID = " + std::to_string(home)));
        std::printf(
            "  (target under 0.5 s, 1 s at 1,000,000 items; %ld rows listed; peak memory so far: %.1f MB)\n",
            static_cast<long>(list->GetItemCount()), bench::PeakRssMb());

        // The list sorted by other columns, each chosen as a click on its header would: three
        // without an index of their own, then the asset number again.
        CHeaderMgr& headers = app.GetHeaderMgr();
        int arrayColumns = 0;
        while (headers.GetColumnAt(node.GetKind(), arrayColumns))
            ++arrayColumns;
        // The list's first column is the "Image" column when it shows one: a click's column
        // number is then one past the column's place in the array.
        const int imageOffset = list->GetColumnCount() > arrayColumns ? 1 : 0;
        for (const char* field : {"DescriptiveName", "Comments", "Color", "AssetNum"}) {
            if (!onlyColumn.empty() && onlyColumn != field)
                continue;
            int position = -1;
            for (int i = 0; i < arrayColumns; ++i) {
                wxString name = headers.GetColumnAt(node.GetKind(), i)->GetFieldName().AfterLast('.');
                name.Replace("[", "");
                name.Replace("]", "");
                if (name == field)
                    position = i + imageOffset;
            }
            if (position < 0) {
                std::printf("sorted by %s: not a column of the item list\n", field);
                continue;
            }
            // The floor sorts the same rows by the list's own ORDER BY (the column, then the
            // list's tie-breaks), read from the record set once the program has sorted.
            std::string orderBy, firstRows;
            double wholeList = 1e300;
            const bench::Best sorted = bench::BestOfRounds(
                [&] {
                    const auto at = Clock::now();
                    list->SortByColumn(position, true, false);
                    Paint(*list);
                    const double seconds = Seconds(at);
                    // The rest of the key list comes through the event queue.
                    while (list->IsReadingKeys())
                        wxTheApp->Yield(true);
                    wholeList = std::min(wholeList, Seconds(at));
                    if (auto* set = dynamic_cast<CDaoRecordset*>(list->GetRecordset())) {
                        const wxString sql = set->GetSQL();
                        const int at = sql.Find("ORDER BY ");
                        orderBy = at == wxNOT_FOUND ? std::string() : sql.Mid(at + 9).utf8_string();
                        firstRows = FirstRowsQuery(app, headers, node.GetKind(), sql);
                    }
                    return seconds;
                },
                [&] {
                    const std::string rows =
                        "SELECT ID FROM Assets WHERE LocationID = " + std::to_string(home);
                    const double seconds =
                        bench::ShellSeconds(app.GetDataFilePath(), rows + " ORDER BY " + orderBy);
                    // An order through a function of the program's own dialect (the asset
                    // number's VAL) is sorted by the column itself in the shell.
                    return seconds >= 0
                               ? seconds
                               : bench::ShellSeconds(app.GetDataFilePath(),
                                                     rows + " ORDER BY " + field + ", DescriptiveName, ID");
                },
                nullptr, sortRounds);
            char name[80];
            std::snprintf(name, sizeof name, "first screen sorted by %s", field);
            bench::PrintRow(name, sorted.program, sorted.floor);
            std::printf("  (ORDER BY %s; the whole list in the list after %.3f s)\n", orderBy.c_str(),
                        wholeList);
            // The first-rows floor is taken after the rounds, the file as warm as for them.
            const double limitFloor = bench::RawBestSeconds(app.GetDataFilePath(), firstRows);
            if (limitFloor >= 0) {
                bench::PrintRow("  beside raw SQLite's first 40 rows", sorted.program, limitFloor);
                const std::string idsOnly = "SELECT [Assets].[ID]" + firstRows.substr(firstRows.find(" FROM "));
                std::printf("  (raw SQLite's first 40 IDs alone: %.3f s)\n",
                            bench::RawBestSeconds(app.GetDataFilePath(), idsOnly));
                // The same rows shown: their texts drawn in the list's place, the list hidden
                // meanwhile, at the list's column places (the columns of the statement are the
                // array's, after the list's image column when it shows one).
                std::vector<int> lefts{0};
                for (int column = imageOffset; column < list->GetColumnCount(); ++column)
                    lefts.push_back(lefts.back() + list->GetColumnWidth(column));
                if (imageOffset > 0)
                    for (int& left : lefts)
                        left += list->GetColumnWidth(0);
                wxRect rowArea = list->GetRect();
                wxRect firstRow;
                list->GetItemRect(0, firstRow);
                if (wxWindow* rowsWindow = list_parts::RowsWindow(*list))
                    rowArea =
                        wxRect(list->GetPosition() + rowsWindow->GetPosition(), rowsWindow->GetClientSize());
                auto* shownFloor = new PlainRowsFloor(frame, rowArea);
                list->Hide();
                const double shownFloorSeconds = shownFloor->BestSeconds(
                    app.GetDataFilePath(), firstRows, lefts, std::max(1, firstRow.height), sortRounds);
                shownFloor->Destroy();
                list->Show();
                Paint(*list);
                bench::PrintRow("  beside those rows drawn by plain calls", sorted.program,
                                shownFloorSeconds);
            } else {
                std::printf("  (raw SQLite cannot run the list's first-rows statement)\n");
            }
            // The key list alone: the list's record set opened on its sorted statement and
            // counted (best of three), beside raw SQLite stepping the IDs of the same rows in the
            // same order.
            if (auto* set = dynamic_cast<CItemsSet*>(list->GetRecordset())) {
                const wxString sql = set->GetSQL();
                double keys = 1e300, firstKeys = 1e300, keysBeside = 1e300;
                for (int round = 0; round < 3; ++round) {
                    CItemsSet sorted(app.GetDatabase());
                    auto at = Clock::now();
                    CCollectDoc::OpenListRecordset(sorted, sql);
                    CCollectDoc::CountRows(sorted);
                    keys = std::min(keys, Seconds(at));
                    // As the list reads them: the first 40 keys (and the first row) at the open,
                    // the rest on a connection of its own.
                    CItemsSet inTwo(app.GetDatabase());
                    at = Clock::now();
                    inTwo.ReadKeysInBackground(40, {});
                    CCollectDoc::OpenListRecordset(inTwo, sql);
                    firstKeys = std::min(firstKeys, Seconds(at));
                    inTwo.FinishReadingKeys();
                    keysBeside = std::min(keysBeside, Seconds(at));
                    if (inTwo.GetKeyCount() != items)
                        ++failures;
                }
                std::string idsInOrder;
                if (const size_t from = firstRows.find(" FROM "); from != std::string::npos)
                    idsInOrder =
                        "SELECT [Assets].[ID]" + firstRows.substr(from, firstRows.rfind(" LIMIT ") - from);
                const double keysFloor = bench::RawBestSeconds(app.GetDataFilePath(), idsInOrder);
                const std::string firstIds = idsInOrder.empty() ? std::string() : idsInOrder + " LIMIT 40";
                const double firstIdsFloor = bench::RawBestSeconds(app.GetDataFilePath(), firstIds);
                if (keysFloor >= 0) {
                    bench::PrintRow("  its key list read at once beside raw SQLite's IDs", keys, keysFloor);
                    bench::PrintRow("  its first 40 keys and row beside raw SQLite's first 40 IDs", firstKeys,
                                    firstIdsFloor);
                    bench::PrintRow("  its key list read beside them beside raw SQLite's IDs", keysBeside,
                                    keysFloor);
                } else {
                    std::printf(
                        "  (its key list: %.4f s at once, its first 40 keys %.4f s, all of them beside "
                        "%.4f s; raw SQLite cannot run the list's order)\n",
                        keys, firstKeys, keysBeside);
                }
            }
            std::printf("  (peak memory so far: %.1f MB)\n", bench::PeakRssMb());
            // The sort's column leads the order, alone or inside a function (the asset number's VAL).
            if (list->GetItemCount() != items ||
                orderBy.substr(0, orderBy.find(',')).find(field) == std::string::npos)
                ++failures;
        }
        std::printf(
            "  (target under 0.5 s at 100,000 items, under 1 s at 1,000,000; each first screen within 1.3x "
            "of raw SQLite's first 40 rows, each key list within 1.3x of its IDs)\n");
        if (sortsOnly) {
            std::printf("peak memory: %.1f MB (target under 200 MB)\n", bench::PeakRssMb());
        } else {
            document.ShowLocationItems(&node);
            list->FinishReadingKeys();
            Paint(*list);

            // Scrolling: a screen at a time through evenly spread places to the end and back, each
            // place not cached before.
            const long count = list->GetItemCount();
            const long screen = std::max(1, list->GetCountPerPage());
            const int places = 400;
            double longest = 0, total = 0;
            long longestRow = -1, visits = 0, longestVisit = -1;
            std::size_t largestCache = 0, largestRecords = 0;
            // Each screen's steps, kept for the longest: the scroll itself, the paint done at once
            // (the rows' paint with their fetch inside it, the header's), and the events handled
            // after it.
            // The processor time the bench's thread spent on it tells work from waiting (for the
            // display, or for a processor on a loaded machine).
            struct Steps {
                double seconds = 0, processor = 0, scroll = 0, paint = 0, events = 0, rows = 0, fetches = 0,
                       header = 0;
                int rowPaints = 0;
                long screen = 0, row = 0;
                std::size_t cached = 0;
            };
            std::vector<Steps> scrollSteps;
            std::optional<EventTimer> rowsTimer, headerTimer, fetchTimer;
            if (wxWindow* rows = list_parts::RowsWindow(*list))
                rowsTimer.emplace(*rows, wxEVT_PAINT);
            if (wxWindow* header = list_parts::HeaderWindow(*list))
                headerTimer.emplace(*header, wxEVT_PAINT);
            fetchTimer.emplace(*list, wxEVT_LIST_CACHE_HINT);
            auto timed = [](const std::optional<EventTimer>& timer) {
                return timer ? timer->TotalSeconds() : 0.0;
            };
            auto visit = [&](long row) {
                Steps steps;
                const double rowsBefore = timed(rowsTimer), headerBefore = timed(headerTimer),
                             fetchesBefore = timed(fetchTimer);
                const int paintsBefore = rowsTimer ? rowsTimer->Count() : 0;
                const double processorBefore = ThreadSeconds();
                const auto at = Clock::now();
                list->EnsureVisible(row);
                steps.scroll = Seconds(at);
                const auto painted = Clock::now();
                list->Update();
                steps.paint = Seconds(painted);
                const auto handled = Clock::now();
                wxTheApp->Yield(true);
                steps.events = Seconds(handled);
                const double seconds = Seconds(at);
                steps.rows = timed(rowsTimer) - rowsBefore;
                steps.header = timed(headerTimer) - headerBefore;
                steps.fetches = timed(fetchTimer) - fetchesBefore;
                steps.rowPaints = (rowsTimer ? rowsTimer->Count() : 0) - paintsBefore;
                steps.processor = ThreadSeconds() - processorBefore;
                steps.seconds = seconds;
                steps.screen = visits + 1;
                steps.row = row;
                steps.cached = list->GetShownRows().Size();
                scrollSteps.push_back(steps);
                if (seconds > longest) {
                    longest = seconds;
                    longestRow = row;
                    longestVisit = visits;
                }
                ++visits;
                total += seconds;
                largestCache = std::max(largestCache, list->GetShownRows().Size());
                largestRecords = std::max(largestRecords, list->GetRowCache().Size());
            };
            for (int i = 0; i <= places; ++i)
                visit(std::min(count - 1, i * (count - 1) / places + screen));
            for (int i = places; i >= 0; --i)
                visit(std::max(0L, i * (count - 1) / places - screen / 2));
            const double shell = bench::ShellSeconds(app.GetDataFilePath(), idQuery);
            // The long comments' pass below measures again into the same figures.
            const double longestScroll = longest;
            bench::PrintRow("longest screen while scrolling to the end and back", longest, shell, "ms");
            std::printf("  (target under 50 ms per screen and a mean under 10 ms; mean %.1f ms over %d "
                        "screens of %ld "
                        "rows; the longest was screen %ld, at row %ld)\n",
                        total * 1000 / (2 * places + 2), 2 * places + 2, screen, longestVisit + 1,
                        longestRow);
            std::vector<Steps> longestSteps = scrollSteps;
            std::sort(longestSteps.begin(), longestSteps.end(),
                      [](const Steps& a, const Steps& b) { return a.seconds > b.seconds; });
            longestSteps.resize(std::min<std::size_t>(longestSteps.size(), 3));
            for (const Steps& steps : longestSteps)
                std::printf(
                    "  (screen %ld at row %ld: %.1f ms, %.1f ms of it on the processor; scroll %.1f ms, "
                    "paint at once %.1f ms, events after it %.1f ms; rows painted %d times in %.1f ms with "
                    "%.1f ms of row reads, header %.1f ms; %zu rows' texts held)\n",
                    steps.screen, steps.row, steps.seconds * 1000, steps.processor * 1000,
                    steps.scroll * 1000, steps.paint * 1000, steps.events * 1000, steps.rowPaints,
                    steps.rows * 1000, steps.fetches * 1000, steps.header * 1000, steps.cached);
            std::printf("  (the first 24 screens, ms:");
            for (std::size_t i = 0; i < std::min<std::size_t>(24, scrollSteps.size()); ++i)
                std::printf(" %.0f/%.0f", scrollSteps[i].seconds * 1000, scrollSteps[i].processor * 1000);
            std::printf(", each beside its processor time)\n");
            rowsTimer.reset();
            headerTimer.reset();
            fetchTimer.reset();
            // Where a screen's time goes, in passes of their own between the places above (rows not
            // cached yet), so that the timers cannot touch the figures above: the list's own paint of
            // its rows and headings beside the toolkit's paint of the same screens, the passes taking
            // turns, each figure the best of its rounds.
            wxWindow* rowsWindow = list_parts::RowsWindow(*list);
            wxWindow* headerWindow = list_parts::HeaderWindow(*list);
            if (rowsWindow && headerWindow) {
                struct Split {
                    double screen = 1e300, rows = 1e300, fetches = 1e300, header = 1e300;
                } own, toolkit;
                wxRect headerArea;
                const int rounds = 3;
                for (int round = 0; round < 2 * rounds; ++round) {
                    const bool ours = round % 2 == 1;
                    list->GetRowPainter().SetEnabled(ours);
                    list->GetHeaderPainter().SetEnabled(ours);
                    EventTimer rowsPaints(*rowsWindow, wxEVT_PAINT), headerPaints(*headerWindow, wxEVT_PAINT),
                        rowFetches(*list, wxEVT_LIST_CACHE_HINT);
                    const auto at = Clock::now();
                    // Each round its own places, between those of the scroll, so that no round finds
                    // its rows cached.
                    const long between = 2 * rounds + 1;
                    for (long i = 0; i < places; ++i)
                        ShowRow(*list, std::min(count - 1,
                                                (between * i + round + 1) * (count - 1) / (between * places) +
                                                    screen));
                    const double perScreen = 1000.0 / places;
                    Split& split = ours ? own : toolkit;
                    split.screen = std::min(split.screen, Seconds(at) * perScreen);
                    split.rows = std::min(split.rows, rowsPaints.TotalSeconds() * perScreen);
                    split.fetches = std::min(split.fetches, rowFetches.TotalSeconds() * perScreen);
                    split.header = std::min(split.header, headerPaints.TotalSeconds() * perScreen);
                    // The header's last area is what a vertical scroll left it to paint again.
                    headerArea = headerPaints.LastArea();
                }
                list->GetRowPainter().SetEnabled(true);
                list->GetHeaderPainter().SetEnabled(true);
                for (const auto& [name, split] :
                     {std::pair<const char*, const Split&>("the list's own paint", own),
                      std::pair<const char*, const Split&>("the toolkit's paint", toolkit)})
                    std::printf(
                        "  (where a screen's time goes with %s, best of %d rounds of %d screens: %.1f ms a "
                        "screen; rows painted in %.1f ms, rows fetched for the list in %.1f ms; header "
                        "painted in %.1f ms)\n",
                        name, rounds, places, split.screen, split.rows, split.fetches, split.header);
                std::printf(
                    "  (rows painted: %.2fx the toolkit's; the header's last area %dx%d at x %d of %d)\n",
                    own.rows / toolkit.rows, headerArea.width, headerArea.height, headerArea.x,
                    headerWindow->GetClientSize().x);
            }
            // The same places with a screen reader following: each place's row focused and selected
            // as a key press moves it, and the reader reading every row of the screen.
            AtkObject* table = ui::ReaderObjectOf(*list);
            double longestRead = 0;
            for (int i = 0; i <= places && table; ++i) {
                const long row = std::min(count - 1, i * (count - 1) / places + screen);
                const auto at = Clock::now();
                list->Focus(row);
                list->Select(row);
                Paint(*list);
                const long top = list->GetTopItem();
                for (long shown = top; shown < std::min(count, top + screen); ++shown) {
                    AtkObject* child = atk_object_ref_accessible_child(table, static_cast<int>(shown));
                    if (child) {
                        atk_object_get_name(child);
                        g_object_unref(child);
                    }
                }
                longestRead = std::max(longestRead, Seconds(at));
            }
            bench::PrintRow("longest screen with a screen reader reading its rows", longestRead, shell, "ms");
            std::printf("  (target under 50 ms per screen, as without a reader)\n");

            // The same scroll over items whose comments run to 500 characters, far wider than their
            // column, with the comments' column in sight.
            std::string longComment;
            while (longComment.size() < 500)
                longComment += "bought at the fair, repaired twice, ";
            raw.Exec("UPDATE Assets SET Comments = '" + longComment +
                     "' WHERE LocationID = " + std::to_string(home));
            document.ShowLocationItems(&node);
            list->FinishReadingKeys();
            int commentsLeft = 0;
            for (int column = 0; column < list->GetColumnCount(); ++column) {
                if (list->GetItemText(0, column) == wxString::FromUTF8(longComment))
                    break;
                commentsLeft += list->GetColumnWidth(column);
            }
            list->ScrollList(commentsLeft, 0);
            Paint(*list);
            longest = total = 0;
            visits = 0;
            for (int i = 0; i <= places; ++i)
                visit(std::min(count - 1, i * (count - 1) / places + screen));
            bench::PrintRow("longest screen with long comments in sight", longest, shell, "ms");
            std::printf("  (target under 50 ms per screen; mean %.1f ms over %d screens)\n",
                        total * 1000 / (places + 1), places + 1);
            std::printf(
                "row cache: the texts of at most %zu rows (capacity %zu) and %zu whole records (%ld rows "
                "listed)\n",
                largestCache, list->GetShownRows().Capacity(), largestRecords, count);
            std::printf("peak memory: %.1f MB (target under 200 MB)\n", bench::PeakRssMb());
            if (first.program > (items > 100000 ? 1.0 : 0.5) || longestScroll > 0.05 || longest > 0.05 ||
                longestRead > 0.05 || bench::PeakRssMb() > 200 ||
                largestCache >= static_cast<std::size_t>(count))
                ++failures;
        }
        frame->Destroy();
        for (int i = 0; i < 5; ++i)
            wxTheApp->Yield(true);
        document.OnCloseDocument();
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return failures == 0 ? 0 : 1;
}
