#pragma once
// CXlsxStreamWriter: an Excel workbook (.xlsx) written a row at a time, for exports of any length: each
// worksheet's XML goes to a temporary file beside the workbook as its rows come, so memory does not grow with
// the rows; Close packs the worksheets with the workbook's other parts into the file.
//
// The worksheets are compressed at zlib's fastest level. A long list's worksheet is tens of
// megabytes of very repetitive XML, where the default level takes four times as long for a
// file a fifth smaller.
//
// Texts are UTF-8. Cells are written in order: rows in rising order, and within a row columns in
// rising order, which is the order the worksheet XML must keep.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace xlsx {

class CXlsxStreamWriter {
public:
    // The cell formats the writer offers.
    enum class Style : std::uint8_t { None, Bold, Money, Date, DateTime };

    // Nothing is created until the first worksheet or Close.
    explicit CXlsxStreamWriter(std::string path);
    // Removes the temporary files; a workbook that was not closed is not left behind.
    ~CXlsxStreamWriter();
    CXlsxStreamWriter(const CXlsxStreamWriter&) = delete;
    CXlsxStreamWriter& operator=(const CXlsxStreamWriter&) = delete;

    // Starts the next worksheet; the name must suit Excel (the caller makes it so). False with
    // Error() when its temporary file cannot be made.
    bool AddSheet(const std::string& name);

    // The width of a column of the current worksheet, in characters of the default font. Widths
    // are taken until the worksheet's first cell; later ones are ignored.
    void ColumnWidth(std::uint16_t column, double characters);

    // The cells of the current worksheet; rows and columns count from 0.
    void Number(std::uint32_t row, std::uint16_t column, double value, Style style = Style::None);
    void Boolean(std::uint32_t row, std::uint16_t column, bool value);
    void Text(std::uint32_t row, std::uint16_t column, std::string_view text, Style style = Style::None);

    // Writes the workbook file (a workbook without worksheets gets an empty "Sheet1", as Excel
    // needs one). False with Error() when anything could not be written; the file is then gone.
    bool Close();
    const std::string& Error() const { return m_error; }

private:
    struct Sheet {
        std::string name;
        std::string xmlPath; // the temporary file of its XML
    };

    void StartCell(std::uint32_t row, std::uint16_t column, Style style, const char* type);
    void StartSheetData();
    void EndOpenRow();
    bool FinishSheet();
    bool Flush();
    bool Fail(std::string error);
    bool WritePackage();
    void RemoveTemporaries();

    std::string m_path;
    std::vector<Sheet> m_sheets;
    std::FILE* m_sheetFile = nullptr;
    std::string m_buffer;                           // XML not yet written to the current worksheet's file
    std::int64_t m_openRow = -1;                    // the row whose element is open, -1 for none
    bool m_inSheetData = false;                     // the current worksheet's cells have begun
    std::map<std::uint16_t, double> m_columnWidths; // of the current worksheet, by column
    bool m_closed = false;
    std::string m_error;
};

} // namespace xlsx
