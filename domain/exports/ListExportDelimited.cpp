// The text writers: delimited text in UTF-8 (quoted as spreadsheets read it) and a plain HTML
// table. The rows of several tables follow one another under one heading row.
#include "domain/exports/ListExportWriters.h"

#include "platform/markup/HtmlEscape.h"

#include <cstdio>
#include <memory>

using markup::HtmlEscaped;

namespace listexport::detail {

namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// A field is quoted when it holds the separator, a quote, a line break or blanks at its ends;
// its quotes are doubled.
void AppendField(std::string& line, const wxString& text, char separator) {
    const std::string utf8 = text.utf8_string();
    bool quote = !utf8.empty() && (utf8.front() == ' ' || utf8.back() == ' ');
    for (char c : utf8)
        if (c == separator || c == '"' || c == '\n' || c == '\r') {
            quote = true;
            break;
        }
    if (!quote) {
        line += utf8;
        return;
    }
    line += '"';
    for (char c : utf8) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

// A text that a spreadsheet would read as a formula (or as a cell that a formula begins in) gets
// the usual leading apostrophe, so that it opens as the text it is; the workbook export writes
// every text as text anyway. Numbers, money and dates are not texts and stay as they are.
wxString AsSpreadsheetText(const wxString& text) {
    if (!text.empty() && wxString("=+-@\t\r").Find(text[0]) != wxNOT_FOUND)
        return "'" + text;
    return text;
}

wxString FieldText(const COleVariant& value) {
    return value.vt == VT_BSTR ? AsSpreadsheetText(value.bstrVal) : DelimitedText(value);
}

ExportOutcome Cancelled() {
    ExportOutcome outcome;
    outcome.result = ExportResult::Cancelled;
    return outcome;
}

ExportOutcome Written() {
    ExportOutcome outcome;
    outcome.result = ExportResult::Written;
    return outcome;
}

bool Put(FILE* file, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

} // namespace

ExportOutcome WriteDelimited(const wxString& path, wxChar separator, const std::vector<ExportTable>& tables,
                             RowCounter& counter) {
    FilePtr file(std::fopen(path.utf8_string().c_str(), "wb"));
    if (!file)
        return Failure(wxString::Format("%s cannot be written.", path));
    const char sep = static_cast<char>(separator);
    std::string line;
    std::vector<COleVariant> values;
    bool ok = true;
    for (size_t t = 0; t < tables.size() && ok; ++t) {
        if (t == 0) {
            line.clear();
            const std::vector<wxString> captions = tables[t].rows->Captions();
            for (size_t c = 0; c < captions.size(); ++c) {
                if (c)
                    line += sep;
                AppendField(line, AsSpreadsheetText(captions[c]), sep);
            }
            line += "\r\n";
            ok = Put(file.get(), line);
        }
        while (ok && tables[t].rows->NextRow(values)) {
            line.clear();
            for (size_t c = 0; c < values.size(); ++c) {
                if (c)
                    line += sep;
                AppendField(line, FieldText(values[c]), sep);
            }
            line += "\r\n";
            ok = Put(file.get(), line);
            if (ok && !counter.Count())
                return Cancelled();
        }
    }
    if (!ok || std::fclose(file.release()) != 0)
        return Failure(wxString::Format("%s cannot be written: the disk may be full.", path));
    return Written();
}

ExportOutcome WriteHtmlTable(const wxString& path, const std::vector<ExportTable>& tables,
                             RowCounter& counter) {
    FilePtr file(std::fopen(path.utf8_string().c_str(), "wb"));
    if (!file)
        return Failure(wxString::Format("%s cannot be written.", path));
    bool ok = Put(file.get(), "<HTML>\r\n<HEAD><META charset=\"utf-8\"><TITLE>");
    if (!tables.empty())
        ok = ok && Put(file.get(), HtmlEscaped(tables.front().name).utf8_string());
    ok = ok &&
         Put(file.get(), "</TITLE></HEAD>\r\n<BODY>\r\n<TABLE border=1 cellspacing=0 cellpadding=2>\r\n");
    std::vector<COleVariant> values;
    for (size_t t = 0; t < tables.size() && ok; ++t) {
        if (t == 0) {
            std::string line = "<tr>";
            for (const wxString& caption : tables[t].rows->Captions())
                line += "<th>" + HtmlEscaped(caption).utf8_string() + "</th>";
            ok = Put(file.get(), line + "</tr>\r\n");
        }
        while (ok && tables[t].rows->NextRow(values)) {
            std::string line = "<tr>";
            for (const COleVariant& value : values)
                line += "<td>" + HtmlEscaped(DisplayText(value)).utf8_string() + "</td>";
            ok = Put(file.get(), line + "</tr>\r\n");
            if (ok && !counter.Count())
                return Cancelled();
        }
    }
    ok = ok && Put(file.get(), "</TABLE>\r\n</BODY>\r\n</HTML>\r\n");
    if (!ok || std::fclose(file.release()) != 0)
        return Failure(wxString::Format("%s cannot be written: the disk may be full.", path));
    return Written();
}

} // namespace listexport::detail
