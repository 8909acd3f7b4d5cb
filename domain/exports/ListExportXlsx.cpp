// The Excel writer: one worksheet per table, the captions in bold in the first row, numbers,
// money and dates as numbers with their formats, booleans as booleans, texts as texts.
//
// The rows are read and turned into cells on the calling thread (the data layer's objects and
// the progress callback stay there) while a second thread writes them into the workbook's
// worksheets; the two meet in a bounded queue of row blocks, so the memory an export takes does
// not grow with its rows. The workbook compresses its worksheets into the file when it is
// closed, once every row is written.
#include "domain/exports/ListExportWriters.h"

#include "platform/xlsx/XlsxStreamWriter.h"
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include <wx/filename.h>

namespace listexport::detail {

using xlsx::CXlsxStreamWriter;

namespace {

// Excel keeps at most 32,767 characters in a cell.
constexpr size_t kMaxCellText = 32767;
constexpr std::uint32_t kMaxRows = 1048576;
constexpr size_t kMaxColumns = 16384;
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
    std::uint32_t firstRow = 1;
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

// The writing thread's side: the workbook, filled from the queue.
class WorkbookWriter {
public:
    explicit WorkbookWriter(CXlsxStreamWriter& workbook) : m_workbook(workbook) {}

    // Writes the blocks until the queue ends; stops the queue with the reason when it fails.
    void Run(BlockQueue& queue) {
        RowBlock block;
        while (queue.Pop(block)) {
            if (block.newSheet && !StartSheet(*block.newSheet, block.captions)) {
                queue.Stop(wxString::FromUTF8(m_workbook.Error()));
                return;
            }
            WriteRows(block);
            if (!m_workbook.Error().empty()) {
                queue.Stop(wxString::FromUTF8(m_workbook.Error()));
                return;
            }
        }
    }

private:
    using Style = CXlsxStreamWriter::Style;

    bool StartSheet(const std::string& name, const std::vector<std::string>& captions) {
        if (!m_workbook.AddSheet(name))
            return false;
        for (size_t c = 0; c < captions.size() && c < kMaxColumns; ++c)
            m_workbook.Text(0, std::uint16_t(c), captions[c], Style::Bold);
        return true;
    }

    void WriteRows(const RowBlock& block) {
        size_t begin = 0;
        for (size_t r = 0; r < block.rowEnds.size(); ++r) {
            const std::uint32_t row = block.firstRow + std::uint32_t(r);
            for (size_t c = 0; begin + c < block.rowEnds[r] && c < kMaxColumns; ++c)
                WriteCell(row, std::uint16_t(c), block.cells[begin + c]);
            begin = block.rowEnds[r];
        }
    }

    void WriteCell(std::uint32_t row, std::uint16_t col, const XlsxCell& cell) {
        switch (cell.kind) {
        case XlsxCell::Empty:
            break;
        case XlsxCell::Number:
            m_workbook.Number(row, col, cell.number);
            break;
        case XlsxCell::Money:
            m_workbook.Number(row, col, cell.number, Style::Money);
            break;
        case XlsxCell::Date:
            m_workbook.Number(row, col, cell.number, Style::Date);
            break;
        case XlsxCell::DateTime:
            m_workbook.Number(row, col, cell.number, Style::DateTime);
            break;
        case XlsxCell::Boolean:
            m_workbook.Boolean(row, col, cell.number != 0);
            break;
        case XlsxCell::Text:
            m_workbook.Text(row, col, cell.text);
            break;
        }
    }

    CXlsxStreamWriter& m_workbook;
};

ExportOutcome Cancelled() {
    ExportOutcome cancelled;
    cancelled.result = ExportResult::Cancelled;
    return cancelled;
}

} // namespace

ExportOutcome WriteXlsx(const wxString& file, const std::vector<ExportTable>& tables, RowCounter& counter) {
    // The worksheets' temporary files go beside the target.
    CXlsxStreamWriter workbook(file.utf8_string());

    BlockQueue queue;
    WorkbookWriter writer(workbook);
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
        std::uint32_t row = 1;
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
    if (!workbook.Close())
        return Failure(wxString::FromUTF8(workbook.Error()));
    ExportOutcome outcome;
    outcome.result = ExportResult::Written;
    return outcome;
}

} // namespace listexport::detail
