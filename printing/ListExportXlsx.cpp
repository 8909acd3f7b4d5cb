// The Excel writer: one worksheet per table, the captions in bold in the first row, numbers,
// money and dates as numbers with their formats, booleans as booleans, texts as texts.
//
// The rows are read and turned into cells on the calling thread (the data layer's objects and
// the progress callback stay there) while a second thread hands the cells to the workbook, whose
// own XML writing takes about as long as the reading; the two meet in a bounded queue of row
// blocks, so the memory an export takes does not grow with its rows. The workbook compresses its
// parts into the file when it is closed, once every row is written.
#include "printing/ListExportWriters.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <wx/filename.h>
#include <xlsxwriter.h>

namespace listexport::detail {

namespace {

// Excel keeps at most 32,767 characters in a cell.
constexpr size_t kMaxCellText = 32767;
constexpr lxw_row_t kMaxRows = 1048576;
// Rows a block carries, and blocks the queue holds before the reading thread waits.
constexpr size_t kRowsPerBlock = 512;
constexpr size_t kQueuedBlocks = 8;

// One cell as the writing thread takes it.
struct XlsxCell {
    enum Kind : std::uint8_t { Empty, Number, Money, Date, DateTime, Boolean, Text };
    Kind kind = Empty;
    double number = 0;
    std::string text;
};

// A block of rows of one worksheet; the first block of a table starts its worksheet.
struct RowBlock {
    std::optional<std::string> newSheet; // the worksheet's name
    std::vector<std::string> captions;   // with newSheet
    lxw_row_t firstRow = 1;
    std::vector<XlsxCell> cells; // the rows' cells one after the other
    std::vector<size_t> rowEnds; // where each row's cells end
};

// The cell of a value, as Excel keeps it.
void ToCell(const COleVariant& value, XlsxCell& cell) {
    cell.kind = XlsxCell::Empty;
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
        break;
    case VT_CY:
        cell.kind = XlsxCell::Money;
        cell.number = double(value.cyVal) / 10000.0;
        break;
    case VT_DATE:
        if (value.date != 0) {
            const bool wholeDay = value.date == static_cast<double>(static_cast<long long>(value.date));
            cell.kind = wholeDay ? XlsxCell::Date : XlsxCell::DateTime;
            cell.number = value.date;
        }
        break;
    case VT_BOOL:
        cell.kind = XlsxCell::Boolean;
        cell.number = value.boolVal ? 1 : 0;
        break;
    case VT_R4:
        cell.kind = XlsxCell::Number;
        cell.number = value.fltVal;
        break;
    case VT_R8:
        cell.kind = XlsxCell::Number;
        cell.number = value.dblVal;
        break;
    case VT_BSTR:
        if (!value.bstrVal.empty()) {
            cell.kind = XlsxCell::Text;
            cell.text = value.bstrVal.length() > kMaxCellText ? value.bstrVal.Left(kMaxCellText).utf8_string()
                                                              : value.bstrVal.utf8_string();
        }
        break;
    default: {
        const wxString text = DelimitedText(value);
        if (value.vt != VT_ERROR && !text.empty()) {
            cell.kind = XlsxCell::Number;
            cell.number = wxAtof(text);
        }
        break;
    }
    }
}

// The blocks between the two threads. Either side can stop the other: the reader by closing
// the queue (all rows given) or cancelling it, the writer by failing.
class BlockQueue {
public:
    // False once the writer failed or the export was cancelled.
    bool Push(RowBlock&& block) {
        std::unique_lock lock(m_mutex);
        m_space.wait(lock, [&] { return m_blocks.size() < kQueuedBlocks || m_stopped; });
        if (m_stopped)
            return false;
        m_blocks.push_back(std::move(block));
        m_ready.notify_one();
        return true;
    }
    // False when no block will come any more.
    bool Pop(RowBlock& block) {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [&] { return !m_blocks.empty() || m_closed || m_stopped; });
        if (m_stopped || m_blocks.empty())
            return false;
        block = std::move(m_blocks.front());
        m_blocks.pop_front();
        m_space.notify_one();
        return true;
    }
    // Every block was given.
    void Close() {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_ready.notify_all();
    }
    // No more blocks are taken or given: the export was cancelled, or the writer failed.
    void Stop(const wxString& failure = {}) {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        if (m_failure.empty())
            m_failure = failure;
        m_blocks.clear();
        m_ready.notify_all();
        m_space.notify_all();
    }
    wxString Failure() const {
        std::lock_guard lock(m_mutex);
        return m_failure;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_ready, m_space;
    std::deque<RowBlock> m_blocks;
    bool m_closed = false;
    bool m_stopped = false;
    wxString m_failure;
};

struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const {
        if (workbook)
            workbook_close(workbook);
    }
};

// Worksheet names are unique without case in a workbook.
wxString UniqueSheetName(const wxString& name, std::set<wxString>& used) {
    wxString candidate = SafeTableName(name);
    for (int n = 2; used.count(candidate.Lower()); ++n) {
        const wxString suffix = wxString::Format(" (%d)", n);
        candidate = SafeTableName(name).Left(31 - suffix.length()) + suffix;
    }
    used.insert(candidate.Lower());
    return candidate;
}

// The writing thread's side: the workbook with its formats, filled from the queue.
class WorkbookWriter {
public:
    explicit WorkbookWriter(lxw_workbook* workbook) : m_workbook(workbook) {
        m_bold = workbook_add_format(workbook);
        format_set_bold(m_bold);
        m_money = workbook_add_format(workbook);
        format_set_num_format(m_money, "#,##0.00");
        m_date = workbook_add_format(workbook);
        format_set_num_format(m_date, "yyyy-mm-dd");
        m_dateTime = workbook_add_format(workbook);
        format_set_num_format(m_dateTime, "yyyy-mm-dd hh:mm:ss");
    }

    // Writes the blocks until the queue ends; stops the queue with the reason when it fails.
    void Run(BlockQueue& queue) {
        RowBlock block;
        while (queue.Pop(block)) {
            if (block.newSheet && !StartSheet(*block.newSheet, block.captions)) {
                queue.Stop(wxString::Format("The worksheet %s cannot be added.",
                                            wxString::FromUTF8(*block.newSheet)));
                return;
            }
            WriteRows(block);
        }
    }

private:
    bool StartSheet(const std::string& name, const std::vector<std::string>& captions) {
        m_sheet = workbook_add_worksheet(m_workbook, name.c_str());
        if (!m_sheet)
            return false;
        for (size_t c = 0; c < captions.size(); ++c)
            worksheet_write_string(m_sheet, 0, lxw_col_t(c), captions[c].c_str(), m_bold);
        return true;
    }

    void WriteRows(const RowBlock& block) {
        size_t begin = 0;
        for (size_t r = 0; r < block.rowEnds.size(); ++r) {
            const lxw_row_t row = block.firstRow + lxw_row_t(r);
            for (size_t c = 0; begin + c < block.rowEnds[r]; ++c)
                WriteCell(row, lxw_col_t(c), block.cells[begin + c]);
            begin = block.rowEnds[r];
        }
    }

    void WriteCell(lxw_row_t row, lxw_col_t col, const XlsxCell& cell) {
        switch (cell.kind) {
        case XlsxCell::Empty:
            break;
        case XlsxCell::Number:
            worksheet_write_number(m_sheet, row, col, cell.number, nullptr);
            break;
        case XlsxCell::Money:
            worksheet_write_number(m_sheet, row, col, cell.number, m_money);
            break;
        case XlsxCell::Date:
            worksheet_write_number(m_sheet, row, col, cell.number, m_date);
            break;
        case XlsxCell::DateTime:
            worksheet_write_number(m_sheet, row, col, cell.number, m_dateTime);
            break;
        case XlsxCell::Boolean:
            worksheet_write_boolean(m_sheet, row, col, int(cell.number), nullptr);
            break;
        case XlsxCell::Text:
            worksheet_write_string(m_sheet, row, col, cell.text.c_str(), nullptr);
            break;
        }
    }

    lxw_workbook* m_workbook;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format *m_bold, *m_money, *m_date, *m_dateTime;
};

ExportOutcome Cancelled() {
    ExportOutcome cancelled;
    cancelled.result = ExportResult::Cancelled;
    return cancelled;
}

} // namespace

ExportOutcome WriteXlsx(const wxString& file, const std::vector<ExportTable>& tables, RowCounter& counter) {
    // The library's own temporary files go beside the target too.
    const std::string folder = wxFileName(file).GetPath().utf8_string();
    std::vector<char> tmpdir(folder.begin(), folder.end());
    tmpdir.push_back('\0');
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir.data();
    options.use_zip64 = LXW_TRUE;
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(
        workbook_new_opt(file.utf8_string().c_str(), &options));
    if (!workbook)
        return Failure(wxString::Format("%s cannot be written.", file));

    BlockQueue queue;
    WorkbookWriter writer(workbook.get());
    std::thread writing([&] { writer.Run(queue); });
    // The writing thread ends before anything it uses goes out of scope, whatever ends the rows.
    struct Joiner {
        std::thread& thread;
        BlockQueue& queue;
        ~Joiner() {
            if (thread.joinable()) {
                queue.Stop();
                thread.join();
            }
        }
    } joiner{writing, queue};

    std::set<wxString> used;
    std::vector<COleVariant> values;
    bool cancelled = false, tooManyRows = false, writerStopped = false;
    for (const ExportTable& table : tables) {
        RowBlock block;
        block.newSheet = UniqueSheetName(table.name, used).utf8_string();
        for (const wxString& caption : table.rows->Captions())
            block.captions.push_back(caption.utf8_string());
        lxw_row_t row = 1;
        while (table.rows->NextRow(values)) {
            if (row >= kMaxRows) {
                tooManyRows = true;
                break;
            }
            for (const COleVariant& value : values)
                ToCell(value, block.cells.emplace_back());
            block.rowEnds.push_back(block.cells.size());
            ++row;
            if (!counter.Count()) {
                cancelled = true;
                break;
            }
            if (block.rowEnds.size() == kRowsPerBlock) {
                if (!queue.Push(std::move(block))) {
                    writerStopped = true;
                    break;
                }
                block = RowBlock{};
                block.firstRow = row;
                block.cells.reserve(kRowsPerBlock * values.size());
            }
        }
        if (cancelled || tooManyRows || writerStopped || !queue.Push(std::move(block)))
            break;
    }
    // A cancelled or refused export drops the rows still queued; the others are written.
    if (cancelled || tooManyRows)
        queue.Stop();
    else
        queue.Close();
    writing.join();
    if (cancelled)
        return Cancelled();
    if (tooManyRows)
        return Failure("The list has more rows than an Excel worksheet holds (1,048,576).");
    const wxString failure = queue.Failure();
    if (!failure.empty())
        return Failure(failure);
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR)
        return Failure(
            wxString::Format("%s cannot be written: %s", file, wxString::FromUTF8(lxw_strerror(closed))));
    ExportOutcome outcome;
    outcome.result = ExportResult::Written;
    return outcome;
}

} // namespace listexport::detail
