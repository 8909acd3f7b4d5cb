/*
 * Writes worksheet XML as cells arrive and packs the result with libzip. Cells collect in
 * m_buffer, which Flush moves to the current worksheet's temporary file; FinishSheet completes
 * that file when the next worksheet starts or at Close, and WritePackage then generates the small
 * fixed parts and adds the files. m_sheetFile is non-null just while a worksheet accepts cells, so
 * cell calls outside that time do nothing. The first failure stays in m_error and makes later
 * AddSheet and Close calls fail, so callers may check once at the end.
 */
#include "platform/xlsx/XlsxStreamWriter.h"

#include "platform/markup/HtmlEscape.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <zip.h>

namespace xlsx {

namespace {

// 1 MiB. The cell methods compare the size after adding a cell, so the buffer can pass this mark
// by the length of one cell.
constexpr size_t kFlushSize = 1 << 20;
// zlib's fastest level, for the worksheets.
constexpr zip_uint32_t kSheetCompression = 1;

constexpr const char* kXmlHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationshipNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The cell formats, numbered as the Style values: general, bold, money, date, date and time.
constexpr const char* kStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"yyyy-mm-dd hh:mm:ss\"/></numFmts>"
    "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
    "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"5\">"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "<xf numFmtId=\"4\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "</cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

// 24 characters hold the longest 64-bit value, which has 20 digits. to_chars ignores the locale,
// so no grouping marks can get into the XML.
void AppendNumber(std::string& out, unsigned long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// "A" for column 0 up to "XFD".
void AppendColumnName(std::string& out, unsigned column) {
    // Letters form a base-26 number without a zero digit, hence the n - 1 in both steps. Column 27
    // gives n = 28: 27 % 26 is 1, "B", then n = 27 / 26 = 1, "A"; read backwards that is "AB".
    // Four letters are enough for the largest 16-bit column.
    char letters[4];
    int count = 0;
    for (unsigned n = column + 1; n > 0; n = (n - 1) / 26)
        letters[count++] = char('A' + (n - 1) % 26);
    while (count > 0)
        out += letters[--count];
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Writes the code as four hex digits, highest first: a carriage return (13) becomes "_x000D_" and
// an underscore "_x005F_".
void AppendEscape(std::string& out, unsigned code) {
    static const char hex[] = "0123456789ABCDEF";
    out += "_x";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hex[(code >> shift) & 0xF];
    out += '_';
}

// Cell text as XML content. Characters XML cannot carry (control characters, U+FFFE and U+FFFF)
// and the carriage return, which XML readers turn into a line feed, become Excel's "_xHHHH_";
// a text that itself holds such a sequence gets its "_" escaped so that it reads back as typed.
void AppendCellText(std::string& out, std::string_view text) {
    // Works on UTF-8 bytes. The `continue` statements in the switch move on to the next byte, so
    // tab and line feed skip the control character test below, which would escape them.
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '&':
            out += "&amp;";
            continue;
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        case '\t':
        case '\n':
            out += char(c);
            continue;
        case '_':
            // Only the leading underscore needs escaping: the typed text "_x0041_" is written as
            // "_x005F_x0041_" and reads back as typed, where unescaped it would read as "A". The
            // length check keeps the look-ahead inside the text.
            if (i + 6 < text.size() && text[i + 1] == 'x' && IsHexDigit(text[i + 2]) &&
                IsHexDigit(text[i + 3]) && IsHexDigit(text[i + 4]) && IsHexDigit(text[i + 5]) &&
                text[i + 6] == '_')
                AppendEscape(out, '_');
            else
                out += '_';
            continue;
        default:
            break;
        }
        if (c < 0x20) {
            // Carriage return ends up here with the other control characters, as the switch lets
            // through just tab and line feed.
            AppendEscape(out, c);
        } else if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
                   (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
            AppendEscape(out, static_cast<unsigned char>(text[i + 2]) == 0xBE ? 0xFFFE : 0xFFFF);
            i += 2;
        } else {
            out += char(c);
        }
    }
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string ZipError(zip_t* archive) {
    return zip_error_strerror(zip_get_error(archive));
}

} // namespace

CXlsxStreamWriter::CXlsxStreamWriter(std::string path) : m_path(std::move(path)) {}

// A worksheet still being written is closed first, then its file is deleted. After Close there is
// nothing left to do, as the paths have been cleared.
CXlsxStreamWriter::~CXlsxStreamWriter() {
    if (m_sheetFile)
        std::fclose(m_sheetFile);
    RemoveTemporaries();
}

// Keeps the first error, since later ones tend to be its consequences, and returns false so that
// callers can write `return Fail(...)`.
bool CXlsxStreamWriter::Fail(std::string error) {
    if (m_error.empty())
        m_error = std::move(error);
    return false;
}

// Finishes the previous worksheet first, so one temporary file is open at a time however many
// worksheets there are.
bool CXlsxStreamWriter::AddSheet(const std::string& name) {
    if (!m_error.empty() || m_closed || !FinishSheet())
        return false;
    std::string pattern = m_path + ".sheet-XXXXXX";
    // mkstemp replaces the X's in `pattern` with a unique ending and creates the file, so
    // `pattern` afterwards holds the real path.
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0)
        return Fail("The temporary file of the worksheet " + name +
                    " cannot be made: " + std::strerror(errno));
    // Entered in the list before the stream is opened, so that RemoveTemporaries also finds the
    // file when fdopen fails.
    m_sheets.push_back({name, pattern});
    m_sheetFile = ::fdopen(descriptor, "wb");
    // fdopen takes over the descriptor just when it succeeds; after a failure it has to be closed
    // here.
    if (!m_sheetFile) {
        ::close(descriptor);
        return Fail("The temporary file of the worksheet " + name + " cannot be written.");
    }
    // The extra 4096 bytes leave room for the cell that takes the buffer past kFlushSize, so that
    // ordinary cells cause no reallocation.
    m_buffer.reserve(kFlushSize + 4096);
    m_buffer = kXmlHeader;
    m_buffer += "<worksheet xmlns=\"";
    m_buffer += kMainNamespace;
    m_buffer += "\" xmlns:r=\"";
    m_buffer += kRelationshipNamespace;
    m_buffer += "\">";
    m_openRow = -1;
    m_inSheetData = false;
    m_columnWidths.clear();
    return true;
}

// A second width for the same column replaces the first. Zero, negative and non-finite values are
// ignored, and larger ones are cut to 255, the widest Excel allows: 300 is stored as 255.
void CXlsxStreamWriter::ColumnWidth(std::uint16_t column, double characters) {
    if (m_sheetFile && !m_inSheetData && std::isfinite(characters) && characters > 0)
        m_columnWidths[column] = std::min(characters, 255.0);
}

// The column widths, which the format puts before the cells, and the cells' opening tag.
void CXlsxStreamWriter::StartSheetData() {
    // Called for each cell and once more by FinishSheet; the flag makes the later calls do
    // nothing, and from the first call on ColumnWidth is ignored.
    if (m_inSheetData)
        return;
    m_inSheetData = true;
    if (!m_columnWidths.empty()) {
        m_buffer += "<cols>";
        // The map yields the columns in rising order, whatever order the widths were set in. The
        // file counts columns from 1, so column 0 is written with min and max 1.
        for (const auto& [column, width] : m_columnWidths) {
            m_buffer += "<col min=\"";
            AppendNumber(m_buffer, column + 1ULL);
            m_buffer += "\" max=\"";
            AppendNumber(m_buffer, column + 1ULL);
            m_buffer += "\" width=\"";
            char digits[32];
            m_buffer.append(digits, std::to_chars(digits, digits + sizeof digits, width).ptr);
            m_buffer += "\" customWidth=\"1\"/>";
        }
        m_buffer += "</cols>";
    }
    m_buffer += "<sheetData>";
}

// Writes the cell's opening tag and leaves its content and end tag to the caller. Row 4, column 2
// with Style::Money gives <c r="C5" s="2">. Order is not checked here: a row number other than the
// open one closes that row and begins a new element, so a return to an earlier row would write it
// twice.
void CXlsxStreamWriter::StartCell(std::uint32_t row, std::uint16_t column, Style style, const char* type) {
    StartSheetData();
    if (m_openRow != row) {
        EndOpenRow();
        m_buffer += "<row r=\"";
        AppendNumber(m_buffer, row + 1ULL);
        m_buffer += "\">";
        m_openRow = row;
    }
    m_buffer += "<c r=\"";
    AppendColumnName(m_buffer, column);
    AppendNumber(m_buffer, row + 1ULL);
    m_buffer += '"';
    // The number of the Style value is the position in the cellXfs list of kStyles, so the enum
    // and that list must change together. None is position 0, the default, and needs no attribute.
    if (style != Style::None) {
        m_buffer += " s=\"";
        AppendNumber(m_buffer, static_cast<unsigned>(style));
        m_buffer += '"';
    }
    if (type) {
        m_buffer += " t=\"";
        m_buffer += type;
        m_buffer += '"';
    }
    m_buffer += '>';
}

void CXlsxStreamWriter::EndOpenRow() {
    if (m_openRow >= 0)
        m_buffer += "</row>";
    m_openRow = -1;
}

// The cell formats for dates are applied to plain numbers, so a date must come as an Excel serial
// number. The text is the shortest that reads back as the same double, at most 24 characters, and
// uses a point whatever the locale.
void CXlsxStreamWriter::Number(std::uint32_t row, std::uint16_t column, double value, Style style) {
    // A worksheet has no form for infinities and NaN; such a cell stays empty.
    if (!m_sheetFile || !std::isfinite(value))
        return;
    StartCell(row, column, style, nullptr);
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_buffer += "<v>";
    m_buffer.append(digits, end);
    m_buffer += "</v></c>";
    if (m_buffer.size() >= kFlushSize)
        Flush();
}

void CXlsxStreamWriter::Boolean(std::uint32_t row, std::uint16_t column, bool value) {
    if (!m_sheetFile)
        return;
    StartCell(row, column, Style::None, "b");
    m_buffer += value ? "<v>1</v></c>" : "<v>0</v></c>";
    if (m_buffer.size() >= kFlushSize)
        Flush();
}

void CXlsxStreamWriter::Text(std::uint32_t row, std::uint16_t column, std::string_view text, Style style) {
    if (!m_sheetFile)
        return;
    // The text is stored inside the cell rather than in a shared string table, which would have to
    // be kept in memory until the end.
    StartCell(row, column, style, "inlineStr");
    // Without xml:space="preserve" a reader may drop spaces at the ends of the text, so the
    // attribute is written where the first or last character is XML white space.
    const bool keepSpaces = !text.empty() && (IsXmlSpace(text.front()) || IsXmlSpace(text.back()));
    m_buffer += keepSpaces ? "<is><t xml:space=\"preserve\">" : "<is><t>";
    AppendCellText(m_buffer, text);
    m_buffer += "</t></is></c>";
    if (m_buffer.size() >= kFlushSize)
        Flush();
}

// Empties the buffer into the file; clear() keeps the storage for the next cells. On a failed
// write m_sheetFile becomes null, which turns the remaining cell calls into no-ops, and the error
// comes out at the next AddSheet or Close.
bool CXlsxStreamWriter::Flush() {
    if (!m_sheetFile)
        return false;
    if (!m_buffer.empty() &&
        std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_sheetFile) != m_buffer.size()) {
        std::fclose(m_sheetFile);
        m_sheetFile = nullptr;
        return Fail("The worksheet " + m_sheets.back().name + " cannot be written: " + std::strerror(errno));
    }
    m_buffer.clear();
    return true;
}

// With no worksheet open it succeeds unless an error was recorded earlier, which lets AddSheet and
// Close call it without asking first.
bool CXlsxStreamWriter::FinishSheet() {
    if (!m_sheetFile)
        return m_error.empty();
    // A worksheet without cells gets its column widths and the opening sheetData tag here, so that
    // the closing tag below has its partner.
    StartSheetData();
    EndOpenRow();
    m_buffer += "</sheetData></worksheet>";
    if (!Flush())
        return false;
    // stdio may still hold data that reaches the disk at fclose, so its result counts as part of
    // the write: a full disk can show up here first.
    const bool closed = std::fclose(m_sheetFile) == 0;
    m_sheetFile = nullptr;
    if (!closed)
        return Fail("The worksheet " + m_sheets.back().name + " cannot be written: " + std::strerror(errno));
    return true;
}

bool CXlsxStreamWriter::Close() {
    // A repeated call gives the result of the first one, since m_error keeps what went wrong.
    if (m_closed)
        return m_error.empty();
    // m_closed is set inside the branch, not before the condition, because AddSheet refuses to
    // work on a closed writer and "Sheet1" could then not be made.
    if (!m_error.empty() || !FinishSheet() || (m_sheets.empty() && !(AddSheet("Sheet1") && FinishSheet()))) {
        m_closed = true;
        RemoveTemporaries();
        return false;
    }
    const bool written = WritePackage();
    m_closed = true;
    // Has to follow WritePackage: libzip reads the worksheet files during zip_close, not when they
    // are added.
    RemoveTemporaries();
    return written;
}

// Builds the descriptive parts as strings, registers them and the worksheet files with libzip and
// lets zip_close write the archive. The strings and files must stay unchanged until then.
bool CXlsxStreamWriter::WritePackage() {
    std::string contentTypes = kXmlHeader;
    contentTypes +=
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    std::string workbook = kXmlHeader;
    workbook += std::string("<workbook xmlns=\"") + kMainNamespace + "\" xmlns:r=\"" +
                kRelationshipNamespace + "\"><bookViews><workbookView/></bookViews><sheets>";
    std::string workbookRelations = kXmlHeader;
    workbookRelations +=
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // Worksheet n is named in three places that must agree: its content type, its relationship and
    // its rId in the workbook. Further down the archive entry uses the same number, so the second
    // worksheet is rId2 and sheet2.xml throughout.
    for (size_t n = 1; n <= m_sheets.size(); ++n) {
        const std::string number = std::to_string(n);
        contentTypes += "<Override PartName=\"/xl/worksheets/sheet" + number +
                        ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml."
                        "worksheet+xml\"/>";
        // The name lands inside a quoted attribute, where a bare "&" or quote would break the XML.
        const std::string name = markup::HtmlEscaped(wxString::FromUTF8(m_sheets[n - 1].name)).utf8_string();
        workbook += "<sheet name=\"" + name + "\" sheetId=\"" + number + "\" r:id=\"rId" + number + "\"/>";
        workbookRelations += "<Relationship Id=\"rId" + number + "\" Type=\"" + kRelationshipNamespace +
                             "/worksheet\" Target=\"worksheets/sheet" + number + ".xml\"/>";
    }
    contentTypes += "</Types>";
    workbook += "</sheets></workbook>";
    // Styles take the id after the last worksheet, so the ids stay unique: with three worksheets
    // it is rId4.
    workbookRelations += "<Relationship Id=\"rId" + std::to_string(m_sheets.size() + 1) + "\" Type=\"" +
                         kRelationshipNamespace + "/styles\" Target=\"styles.xml\"/></Relationships>";
    std::string packageRelations = kXmlHeader;
    packageRelations +=
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"";
    packageRelations += kRelationshipNamespace;
    packageRelations += "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    std::string styles = kXmlHeader;
    styles += kStyles;

    int openError = 0;
    // ZIP_TRUNCATE discards the entries of an existing file at this path, so no parts of an older
    // workbook carry over.
    zip_t* archive = zip_open(m_path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &openError);
    if (!archive) {
        // There is no archive to ask for an error text when opening fails, so the code is turned
        // into one through a separate error object, which must be released again.
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        Fail(m_path + " cannot be written: " + zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    // The texts stay alive until the archive is closed, which is when the library reads them.
    const std::pair<const char*, const std::string*> parts[] = {
        {"[Content_Types].xml", &contentTypes},
        {"_rels/.rels", &packageRelations},
        {"xl/workbook.xml", &workbook},
        {"xl/_rels/workbook.xml.rels", &workbookRelations},
        {"xl/styles.xml", &styles},
    };
    bool added = true;
    for (const auto& [name, text] : parts) {
        // The final 0 tells libzip not to free the buffer, which belongs to the std::string.
        zip_source_t* source = zip_source_buffer(archive, text->data(), text->size(), 0);
        if (!source || zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) < 0) {
            // A successful zip_file_add makes the archive the owner of the source; after a failure
            // it is still ours and has to be freed.
            zip_source_free(source);
            added = false;
            break;
        }
    }
    for (size_t n = 0; added && n < m_sheets.size(); ++n) {
        const std::string name = "xl/worksheets/sheet" + std::to_string(n + 1) + ".xml";
        // Start 0 and length -1 stand for the whole file. The file is read as a stream while the
        // archive is written, so a large worksheet is not loaded into memory.
        zip_source_t* source = zip_source_file(archive, m_sheets[n].xmlPath.c_str(), 0, -1);
        const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(source);
            added = false;
        } else if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, kSheetCompression) <
                   0) {
            added = false;
        }
    }
    if (!added) {
        // The error text is fetched before zip_discard, which frees the archive that holds it.
        Fail(m_path + " cannot be written: " + ZipError(archive));
        zip_discard(archive);
        return false;
    }
    // The compression and the writing take place here, so a full disk or an unreadable worksheet
    // file shows up at this call. A failed zip_close leaves the archive allocated, hence the
    // zip_discard below.
    if (zip_close(archive) < 0) {
        Fail(m_path + " cannot be written: " + ZipError(archive));
        zip_discard(archive);
        return false;
    }
    return true;
}

void CXlsxStreamWriter::RemoveTemporaries() {
    for (const Sheet& sheet : m_sheets)
        if (!sheet.xmlPath.empty())
            std::remove(sheet.xmlPath.c_str());
    // Cleared paths make a second call harmless: the destructor calls this again after Close, and
    // a new file that has since taken the same name must not be deleted.
    for (Sheet& sheet : m_sheets)
        sheet.xmlPath.clear();
}

} // namespace xlsx
