/*
 * Turns exported files back into plain text cells for the tests to compare. A workbook is unzipped
 * into memory as a whole; its sheet list then leads through the relationship ids to the worksheet
 * parts, whose cells are resolved against the shared strings. Delimited text goes through one pass
 * over its bytes with a small quoting state. A file that can't be opened gives an empty result in
 * both readers.
 */
#include "tests/support/ExportReaders.h"

#include <fstream>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <sstream>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace testing_support {

namespace {

// Maps each entry's name to its unpacked bytes; if a name occurs twice, the later entry wins. An
// unopened file gives an empty map, which ReadXlsx then treats as a missing workbook part.
std::map<wxString, std::string> ZipEntries(const wxString& path) {
    std::map<wxString, std::string> entries;
    wxFFileInputStream file(path);
    if (!file.IsOk())
        return entries;
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    // reset frees the previous entry and takes over the new one; the comma then tests the pointer,
    // which is null after the last entry.
    while (entry.reset(zip.GetNextEntry()), entry) {
        std::string data;
        char buffer[65536];
        // An entry larger than the buffer arrives in several reads, and a read of 0 bytes marks
        // its end.
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            data.append(buffer, zip.LastRead());
        // The Unix form keeps forward slashes, which the lookups such as "xl/workbook.xml" rely
        // on.
        entries[entry->GetName(wxPATH_UNIX)] = data;
    }
    return entries;
}

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// NONET keeps the parser off the network, and HUGE lifts libxml2's built-in size limits for large
// sheets.
DocPtr Parse(const std::string& xml) {
    return DocPtr(
        xmlReadMemory(xml.data(), int(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET | XML_PARSE_HUGE));
}

// Compares the local name only, so a namespace prefix makes no difference. The type test skips the
// text nodes that whitespace between elements produces.
bool Is(xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST name) == 0;
}

// A missing attribute and an empty one both come back as an empty string. xmlGetProp hands out a
// copy, which must be released here.
wxString Attr(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, BAD_CAST name);
    if (!value)
        return wxString();
    wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// The text of every <t> below a node, joined (rich text runs).
wxString TextOf(xmlNode* node) {
    wxString text;
    for (xmlNode* child = node->children; child; child = child->next) {
        if (Is(child, "t")) {
            xmlChar* content = xmlNodeGetContent(child);
            text += wxString::FromUTF8(reinterpret_cast<const char*>(content));
            xmlFree(content);
        } else if (child->type == XML_ELEMENT_NODE) {
            // Goes down into the run elements: two runs holding "ab" and "c" give "abc". A <t>
            // itself is not entered, as its whole content was taken above.
            text += TextOf(child);
        }
    }
    return text;
}

// "B12" -> row 11, column 1.
std::pair<int, int> CellIndex(const wxString& ref) {
    // The letters are digits from A=1 to Z=26 with no zero: "AB12" gives 1, then 1*26+2=28, so
    // column 27, and row 11. The shift to zero-based numbers comes only at the end.
    int column = 0;
    size_t i = 0;
    for (; i < ref.length() && wxIsalpha(ref[i]); ++i)
        column = column * 26 + (wxToupper(ref[i]) - 'A' + 1);
    long row = 0;
    // With no digits row stays 0, so an empty reference ends as {-1, -1}.
    ref.Mid(i).ToLong(&row);
    return {int(row) - 1, column - 1};
}

} // namespace

wxString SheetCells::At(int row, int column) const {
    auto found = cells.find({row, column});
    return found == cells.end() ? wxString() : found->second;
}

// The highest row index plus one, so gaps count too: cells only in rows 0 and 4 give 5, and no
// cells give 0.
int SheetCells::RowCount() const {
    int rows = 0;
    for (const auto& [index, text] : cells)
        rows = std::max(rows, index.first + 1);
    return rows;
}

// Shared strings and relationships are loaded first because the sheet loop looks both up. A sheet
// whose file isn't found still appears in the result, with its name and no cells.
std::vector<SheetCells> ReadXlsx(const wxString& path) {
    std::vector<SheetCells> sheets;
    const std::map<wxString, std::string> entries = ZipEntries(path);
    auto workbookEntry = entries.find("xl/workbook.xml");
    if (workbookEntry == entries.end())
        return sheets;

    std::vector<wxString> shared;
    if (auto found = entries.find("xl/sharedStrings.xml"); found != entries.end()) {
        DocPtr doc = Parse(found->second);
        // Cells refer to these strings by position, so an empty <si> is pushed as well; skipping
        // it would shift all later indexes.
        for (xmlNode* si = xmlDocGetRootElement(doc.get())->children; si; si = si->next)
            if (Is(si, "si"))
                shared.push_back(TextOf(si));
    }
    // Sheet names from the workbook, their files from the relationships.
    std::map<wxString, wxString> targets;
    // Targets are taken as relative to the workbook's folder: "worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml", the key used in entries.
    if (auto found = entries.find("xl/_rels/workbook.xml.rels"); found != entries.end()) {
        DocPtr doc = Parse(found->second);
        for (xmlNode* rel = xmlDocGetRootElement(doc.get())->children; rel; rel = rel->next)
            if (Is(rel, "Relationship"))
                targets[Attr(rel, "Id")] = "xl/" + Attr(rel, "Target");
    }
    DocPtr workbook = Parse(workbookEntry->second);
    for (xmlNode* node = xmlDocGetRootElement(workbook.get())->children; node; node = node->next) {
        if (!Is(node, "sheets"))
            continue;
        for (xmlNode* sheet = node->children; sheet; sheet = sheet->next) {
            if (!Is(sheet, "sheet"))
                continue;
            SheetCells cells;
            cells.name = Attr(sheet, "name");
            // Looked up by namespace, so it works whatever prefix the file gives the relationship
            // id.
            xmlChar* rid =
                xmlGetNsProp(sheet, BAD_CAST "id",
                             BAD_CAST "http://schemas.openxmlformats.org/officeDocument/2006/relationships");
            const wxString id = rid ? wxString::FromUTF8(reinterpret_cast<const char*>(rid)) : wxString();
            xmlFree(rid);
            auto file = entries.find(targets[id]);
            if (file != entries.end()) {
                DocPtr doc = Parse(file->second);
                for (xmlNode* part = xmlDocGetRootElement(doc.get())->children; part; part = part->next) {
                    if (!Is(part, "sheetData"))
                        continue;
                    for (xmlNode* row = part->children; row; row = row->next)
                        for (xmlNode* c = row->children; c; c = c->next) {
                            if (!Is(c, "c"))
                                continue;
                            const auto index = CellIndex(Attr(c, "r"));
                            const wxString type = Attr(c, "t");
                            wxString text;
                            // An inline string carries its text inside the cell, under <is>; the
                            // other types keep a value in <v>.
                            if (type == "inlineStr") {
                                for (xmlNode* is = c->children; is; is = is->next)
                                    if (Is(is, "is"))
                                        text = TextOf(is);
                            } else {
                                for (xmlNode* v = c->children; v; v = v->next)
                                    if (Is(v, "v")) {
                                        xmlChar* content = xmlNodeGetContent(v);
                                        text = wxString::FromUTF8(reinterpret_cast<const char*>(content));
                                        xmlFree(content);
                                    }
                                long number = 0;
                                // For type "s" the value is an index: "2" becomes the third shared
                                // string. An index outside the list leaves the number itself as
                                // the cell's text.
                                if (type == "s" && text.ToLong(&number) && number >= 0 &&
                                    size_t(number) < shared.size())
                                    text = shared[size_t(number)];
                            }
                            cells.cells[index] = text;
                            // A cell without a readable "s" attribute gets no entry in styles.
                            long style = -1;
                            if (Attr(c, "s").ToLong(&style))
                                cells.styles[index] = int(style);
                        }
                }
            }
            sheets.push_back(cells);
        }
    }
    return sheets;
}

// Collects bytes and converts a field only when it is complete, so a multi-byte UTF-8 character is
// never split. For example a,"x ""y""", and a line break give the three fields a, x "y" and an
// empty one.
std::vector<std::vector<wxString>> ReadDelimited(const wxString& path, char separator) {
    const std::string data = ReadFileBytes(path);
    std::vector<std::vector<wxString>> records;
    std::vector<wxString> record;
    std::string field;
    bool quoted = false, fieldStarted = false;
    for (size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (quoted) {
            // Must be tested before the single quote: the pair stands for one quote character and
            // the field goes on, while a lone quote closes it.
            if (c == '"' && i + 1 < data.size() && data[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && field.empty()) {
            // A quote opens quoting only while the field is empty; in 5" it is kept as an ordinary
            // character.
            quoted = fieldStarted = true;
        } else if (c == separator) {
            record.push_back(wxString::FromUTF8(field));
            field.clear();
            // A separator promises another field, so text ending in "a," still yields a and an
            // empty field.
            fieldStarted = true;
        } else if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') {
            // The carriage return is dropped only directly before a line feed; a lone one stays in
            // the field.
            continue;
        } else if (c == '\n') {
            // A blank line therefore becomes a record with one empty field.
            record.push_back(wxString::FromUTF8(field));
            records.push_back(record);
            record.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Stores a last record that has no line break. After a final "\n" all three conditions are
    // false, so no extra record appears.
    if (fieldStarted || !field.empty() || !record.empty()) {
        record.push_back(wxString::FromUTF8(field));
        records.push_back(record);
    }
    return records;
}

} // namespace testing_support
