#include "data/worksheet/XlsxReader.h"

#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <pugixml.hpp>
#include <stdexcept>
#include <zip.h>

namespace worksheet {

namespace {

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// The largest part of a workbook that is read (its XML is parsed into memory whole).
constexpr zip_uint64_t kMaxMemberBytes = 256u << 20;

// Why a workbook that is there is not read: the reason ends the text "<file> cannot be read: ".
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the sheets read so far keep, against kMaxWorkbookCells and kMaxWorkbookCharacters.
struct Budget {
    size_t cells = 0;
    size_t characters = 0;

    void AddCells(size_t count) {
        cells += count;
        if (cells > kMaxWorkbookCells)
            throw Refusal("its sheets hold more than 4,000,000 cells");
    }
    void AddCharacters(size_t count) {
        characters += count;
        if (characters > kMaxWorkbookCharacters)
            throw Refusal("its cells hold more than 32,000,000 characters");
    }
};

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The bytes of one member of the archive; false when it is missing. The size the archive gives
// is only believed up to kMaxMemberBytes and must be what the member really holds.
bool ReadMember(zip_t* archive, const std::string& name, std::string& bytes) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name.c_str(), ZIP_FL_NOCASE, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return false;
    if (stat.size > kMaxMemberBytes)
        throw Refusal("its part " + name + " is larger than 256 MB");
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen(archive, name.c_str(), ZIP_FL_NOCASE));
    if (!file)
        throw Refusal("its part " + name + " cannot be unpacked");
    bytes.clear();
    char chunk[64 * 1024];
    while (true) {
        const zip_int64_t read = zip_fread(file.get(), chunk, sizeof chunk);
        if (read < 0)
            throw Refusal("its part " + name + " is damaged");
        if (read == 0)
            break;
        if (bytes.size() + size_t(read) > stat.size)
            throw Refusal("its part " + name + " holds more than the archive says");
        bytes.append(chunk, size_t(read));
    }
    if (bytes.size() != stat.size)
        throw Refusal("its part " + name + " holds less than the archive says");
    return true;
}

bool ParseMember(zip_t* archive, const std::string& name, pugi::xml_document& document) {
    std::string bytes;
    if (!ReadMember(archive, name, bytes))
        return false;
    return bool(document.load_buffer(bytes.data(), bytes.size()));
}

// Element and attribute names without their namespace prefix.
const char* LocalName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

bool Is(const pugi::xml_node& node, const char* local) {
    return node.type() == pugi::node_element && std::strcmp(LocalName(node.name()), local) == 0;
}

pugi::xml_node Child(const pugi::xml_node& node, const char* local) {
    for (pugi::xml_node child : node.children())
        if (Is(child, local))
            return child;
    return {};
}

pugi::xml_attribute Attribute(const pugi::xml_node& node, const char* local) {
    for (pugi::xml_attribute attribute : node.attributes())
        if (std::strcmp(LocalName(attribute.name()), local) == 0)
            return attribute;
    return {};
}

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

// The text of a string item: its own <t> or the <t> of each run, phonetic runs left out.
// A cell text with the format's "_xHHHH_" escapes undone: they carry the characters XML cannot
// (control characters, a carriage return that would read as a line feed), and "_x005F_" a "_"
// that would otherwise start one.
wxString UnescapedCellText(const wxString& text) {
    if (text.find("_x") == wxString::npos)
        return text;
    const auto isHex = [&](size_t at) {
        const wxUniChar c = text[at];
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    };
    wxString out;
    out.reserve(text.length());
    for (size_t i = 0; i < text.length(); ++i) {
        unsigned long code = 0;
        if (text[i] == '_' && i + 6 < text.length() && text[i + 1] == 'x' && text[i + 6] == '_' &&
            isHex(i + 2) && isHex(i + 3) && isHex(i + 4) && isHex(i + 5) &&
            text.Mid(i + 2, 4).ToULong(&code, 16)) {
            out += wxUniChar(code);
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

wxString ItemText(const pugi::xml_node& item) {
    wxString text;
    for (pugi::xml_node child : item.children()) {
        if (Is(child, "t"))
            text += Utf8(child.text().get());
        else if (Is(child, "r"))
            text += Utf8(Child(child, "t").text().get());
    }
    return UnescapedCellText(text);
}

// Excel's built-in number formats that show dates or times.
bool IsBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// A format code shows a date when it has date or time letters outside quotes, escapes and
// bracketed parts (colours, conditions; an elapsed-time part like [h] counts).
bool IsDateFormatCode(const std::string& code) {
    bool quoted = false;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (quoted) {
            quoted = c != '"';
            continue;
        }
        switch (c) {
        case '"':
            quoted = true;
            break;
        case '\\':
        case '_':
        case '*':
            ++i;
            break;
        case '[': {
            const size_t end = code.find(']', i);
            const std::string inner =
                code.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            if (!inner.empty() && std::strchr("hHmMsS", inner[0]))
                return true;
            if (end == std::string::npos)
                return false;
            i = end;
            break;
        }
        default:
            if (std::strchr("dDmMyYhHsS", c))
                return true;
        }
    }
    return false;
}

// Which cell styles (indexes of cellXfs) show dates.
std::vector<bool> DateStyles(zip_t* archive) {
    std::vector<bool> styles;
    pugi::xml_document document;
    if (!ParseMember(archive, "xl/styles.xml", document))
        return styles;
    const pugi::xml_node root = document.document_element();
    std::map<int, bool> custom;
    for (pugi::xml_node format : Child(root, "numFmts").children())
        if (Is(format, "numFmt"))
            custom[Attribute(format, "numFmtId").as_int()] =
                IsDateFormatCode(Attribute(format, "formatCode").as_string());
    for (pugi::xml_node xf : Child(root, "cellXfs").children()) {
        if (!Is(xf, "xf"))
            continue;
        const int id = Attribute(xf, "numFmtId").as_int();
        const auto it = custom.find(id);
        styles.push_back(it != custom.end() ? it->second : IsBuiltInDateFormat(id));
    }
    return styles;
}

// The strings themselves; their count and lengths are those of the part as read (its own
// "count" is not believed), and they are paid for from the budget.
std::vector<wxString> SharedStrings(zip_t* archive, Budget& budget) {
    std::vector<wxString> strings;
    pugi::xml_document document;
    if (!ParseMember(archive, "xl/sharedStrings.xml", document))
        return strings;
    for (pugi::xml_node item : document.document_element().children())
        if (Is(item, "si")) {
            strings.push_back(ItemText(item));
            budget.AddCharacters(strings.back().length() + 1);
        }
    return strings;
}

// "B12" to column 1 and row 11; false for anything else.
bool ParseCellReference(const char* reference, size_t& row, size_t& column) {
    size_t c = 0, r = 0;
    const char* p = reference;
    for (; *p >= 'A' && *p <= 'Z'; ++p)
        c = c * 26 + size_t(*p - 'A' + 1);
    for (; *p >= '0' && *p <= '9'; ++p)
        r = r * 10 + size_t(*p - '0');
    if (*p || c == 0 || r == 0 || c > 16384 || r > 1048576)
        return false;
    row = r - 1;
    column = c - 1;
    return true;
}

// Archive member of a relationship target relative to the workbook part.
std::string MemberOfTarget(const std::string& target) {
    if (!target.empty() && target[0] == '/')
        return target.substr(1);
    if (target.rfind("../", 0) == 0)
        return target.substr(3);
    return "xl/" + target;
}

struct SheetContext {
    const std::vector<wxString>& strings;
    const std::vector<bool>& dateStyles;
    double dateOffset; // 1462 for workbooks that count from 1904
    Budget& budget;
};

WorkbookCell ReadCell(const pugi::xml_node& cell, const SheetContext& context) {
    const std::string type = Attribute(cell, "t").as_string("n");
    const pugi::xml_node value = Child(cell, "v");
    if (type == "inlineStr")
        return WorkbookCell::Text(ItemText(Child(cell, "is")));
    if (!value)
        return {};
    const char* text = value.text().get();
    if (type == "s") {
        const size_t index = value.text().as_ullong(~0ull);
        return index < context.strings.size() ? WorkbookCell::Text(context.strings[index]) : WorkbookCell{};
    }
    if (type == "str" || type == "d")
        return WorkbookCell::Text(Utf8(text));
    if (type == "b")
        return WorkbookCell::Boolean(value.text().as_int() != 0);
    if (type == "e")
        return {};
    const double number = value.text().as_double();
    const size_t style = Attribute(cell, "s").as_uint();
    if (style < context.dateStyles.size() && context.dateStyles[style])
        return WorkbookCell::Date(number + context.dateOffset);
    return WorkbookCell::Number(number);
}

// The first part of a sheet that a rewrite from its cell values would lose; empty for none.
wxString UnkeptSheetContent(const pugi::xml_node& root, const SheetContext& context) {
    static const char* const kParts[][2] = {
        {"mergeCells", "merged cells"},        {"drawing", "charts or pictures"},
        {"legacyDrawing", "comments"},         {"tableParts", "tables"},
        {"hyperlinks", "hyperlinks"},          {"conditionalFormatting", "conditional formatting"},
        {"dataValidations", "data validation"}};
    for (const auto& part : kParts)
        if (Child(root, part[0]))
            return part[1];
    for (pugi::xml_node row : Child(root, "sheetData").children())
        for (pugi::xml_node cell : row.children()) {
            if (!Is(cell, "c"))
                continue;
            if (Child(cell, "f"))
                return "formulas";
            // Dates keep their style; any other cell format is not written back.
            const size_t style = Attribute(cell, "s").as_uint();
            if (style != 0 && (style >= context.dateStyles.size() || !context.dateStyles[style]))
                return "cell formatting";
        }
    return wxString();
}

bool ReadSheet(zip_t* archive, const std::string& member, const SheetContext& context, WorkbookSheet& sheet,
               wxString& unkept) {
    pugi::xml_document document;
    if (!ParseMember(archive, member, document))
        return false;
    if (unkept.empty())
        unkept = UnkeptSheetContent(document.document_element(), context);
    const pugi::xml_node data = Child(document.document_element(), "sheetData");
    size_t nextRow = 0;
    for (pugi::xml_node row : data.children()) {
        if (!Is(row, "row"))
            continue;
        size_t rowIndex = nextRow;
        if (const pugi::xml_attribute r = Attribute(row, "r"); r && r.as_uint() > 0)
            rowIndex = r.as_uint() - 1;
        if (rowIndex > 1048575)
            return false;
        nextRow = rowIndex + 1;
        size_t nextColumn = 0;
        for (pugi::xml_node cell : row.children()) {
            if (!Is(cell, "c"))
                continue;
            size_t cellRow = rowIndex, column = nextColumn;
            if (const pugi::xml_attribute reference = Attribute(cell, "r"))
                if (!ParseCellReference(reference.as_string(), cellRow, column))
                    return false;
            nextColumn = column + 1;
            WorkbookCell value = ReadCell(cell, context);
            if (value.kind == WorkbookCell::Kind::Empty)
                continue;
            context.budget.AddCharacters(value.text.length());
            if (sheet.rows.size() <= cellRow) {
                context.budget.AddCells(cellRow + 1 - sheet.rows.size());
                sheet.rows.resize(cellRow + 1);
            }
            std::vector<WorkbookCell>& cells = sheet.rows[cellRow];
            if (cells.size() <= column) {
                context.budget.AddCells(column + 1 - cells.size());
                cells.resize(column + 1);
            }
            cells[column] = std::move(value);
        }
    }
    return true;
}

} // namespace

namespace {

bool ReadWorkbook(const wxString& path, Workbook& workbook, wxString& error) {
    int code = 0;
    ZipPtr archive(zip_open(path.utf8_string().c_str(), ZIP_RDONLY, &code));
    pugi::xml_document book;
    if (!archive || !ParseMember(archive.get(), "xl/workbook.xml", book)) {
        error = wxString::Format("%s is not a readable Excel workbook.", path);
        return false;
    }
    pugi::xml_document relations;
    std::map<std::string, std::string> targets;
    if (ParseMember(archive.get(), "xl/_rels/workbook.xml.rels", relations))
        for (pugi::xml_node relation : relations.document_element().children())
            if (Is(relation, "Relationship"))
                targets[Attribute(relation, "Id").as_string()] = Attribute(relation, "Target").as_string();

    if (zip_name_locate(archive.get(), "xl/vbaProject.bin", ZIP_FL_NOCASE) >= 0)
        workbook.unkeptContent = "macros";
    else if (Child(book.document_element(), "definedNames"))
        workbook.unkeptContent = "named ranges";
    Budget budget;
    const std::vector<wxString> strings = SharedStrings(archive.get(), budget);
    const std::vector<bool> dateStyles = DateStyles(archive.get());
    const pugi::xml_node root = book.document_element();
    const bool from1904 = Attribute(Child(root, "workbookPr"), "date1904").as_bool();
    const SheetContext context{strings, dateStyles, from1904 ? 1462.0 : 0.0, budget};

    for (pugi::xml_node entry : Child(root, "sheets").children()) {
        if (!Is(entry, "sheet"))
            continue;
        WorkbookSheet sheet;
        sheet.name = Utf8(Attribute(entry, "name").as_string());
        const auto target = targets.find(Attribute(entry, "id").as_string());
        if (target == targets.end() || !ReadSheet(archive.get(), MemberOfTarget(target->second), context,
                                                  sheet, workbook.unkeptContent)) {
            error = wxString::Format("The sheet %s of %s cannot be read.", sheet.name, path);
            workbook.sheets.clear();
            return false;
        }
        workbook.sheets.push_back(std::move(sheet));
    }
    return true;
}

} // namespace

bool ReadXlsxWorkbook(const wxString& path, Workbook& workbook, wxString& error) {
    workbook.sheets.clear();
    workbook.unkeptContent.clear();
    // Whatever the file makes the reading fail with comes back as the error: a file is never
    // believed far enough to end the program.
    try {
        return ReadWorkbook(path, workbook, error);
    } catch (const Refusal& refusal) {
        error = wxString::Format("%s cannot be read: %s.", path, wxString::FromUTF8(refusal.what()));
    } catch (const std::bad_alloc&) {
        error = wxString::Format("%s cannot be read: it needs more memory than there is.", path);
    } catch (const std::exception& e) {
        error = wxString::Format("%s cannot be read: %s.", path, wxString::FromUTF8(e.what()));
    }
    workbook.sheets.clear();
    workbook.unkeptContent.clear();
    return false;
}

} // namespace worksheet
