#include "platform/reportlib/LayoutRun.h"

#include "platform/reportlib/Barcode.h"
#include "platform/reportlib/HtmlText.h"
#include "platform/reportlib/Paper.h"
#include "platform/reportlib/ReportErrors.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <wx/filename.h>
#include <wx/log.h>

namespace reportlib {

using pagedevice::Color;
using pagedevice::Rect;
using pagedevice::TextStyle;

namespace {

constexpr double kUnitsPerMm = 1000.0;
constexpr double kCellPadding = 0.6; // mm above and below a cell's text
constexpr double kCellInset = 1.0;   // mm left and right of a cell's text

double Mm(long units) {
    return units / kUnitsPerMm;
}

// A wrapped text as its box shows it: the room it is drawn in and the text drawn there.
struct FittedText {
    wxString text;
    Rect room;
};

// The mark at the end of a text cut short.
const wxString kCutMark = wxString::FromUTF8("\xE2\x80\xA6");

// A wrapped text of that height in its room: the whole lines that fit, so that a text longer than
// its box ends with its last whole line instead of the top of a line cut through, which would
// stand on whatever is printed below the box. When lines are left out, the last one shown ends
// with the cut mark after the last word that still fits with it. A box lower than one line
// still shows what of that line fits.
FittedText FitWrappedText(pagedevice::PageDevice& device, const wxString& text, const TextStyle& style,
                          double height, const Rect& room) {
    if (!style.wrap || height <= room.height || room.height <= 0)
        return {text, room};
    TextStyle oneLine = style;
    oneLine.wrap = false;
    const double lineHeight = device.MeasureText(text, oneLine, 0).height;
    if (lineHeight <= 0)
        return {text, room};
    const double lines = std::max(1.0, std::round(height / lineHeight));
    const double perLine = height / lines;
    const double fitting = std::floor(room.height / perLine + 1e-6);
    if (fitting < 1)
        return {text, room};
    Rect shown = room;
    shown.height = fitting * perLine;
    // The longest run of whole words that, with the mark, wraps into the lines shown; a first
    // word too long for them is cut between its characters instead.
    const auto fits = [&](size_t length) {
        const wxString cut = text.Left(length).Trim() + kCutMark;
        return device.MeasureText(cut, style, room.width).height <= shown.height + 1e-6;
    };
    std::vector<size_t> wordEnds;
    for (size_t i = 1; i < text.length(); ++i)
        if (wxIsspace(text[i]) && !wxIsspace(text[i - 1]))
            wordEnds.push_back(i);
    size_t low = 0, high = wordEnds.size();
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (fits(wordEnds[middle - 1]))
            low = middle;
        else
            high = middle - 1;
    }
    size_t length = low > 0 ? wordEnds[low - 1] : 0;
    if (length == 0) {
        size_t first = 0, last = wordEnds.empty() ? text.length() : wordEnds[0];
        while (first < last) {
            const size_t middle = (first + last + 1) / 2;
            if (fits(middle))
                first = middle;
            else
                last = middle - 1;
        }
        length = first;
    }
    return {text.Left(length).Trim() + kCutMark, shown};
}

// "RGB(r,g,b)" in any case, blanks anywhere; what follows the closing parenthesis is ignored.
// Parsed by hand: two jobs on two threads draw at once, and a shared matcher keeps its match state.
bool ParseRgb(const wxString& text, Color& color) {
    wxString compact;
    for (const wxUniChar c : text)
        if (!wxIsspace(c))
            compact += c;
    if (!compact.Upper().StartsWith("RGB("))
        return false;
    size_t pos = 4;
    long parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const size_t start = pos;
        while (pos < compact.length() && wxIsdigit(compact[pos]))
            ++pos;
        const wxUniChar separator = i < 2 ? ',' : ')';
        if (pos == start || pos >= compact.length() || compact[pos] != separator ||
            !compact.Mid(start, pos - start).ToLong(&parts[i]))
            return false;
        ++pos;
    }
    color = Color::FromRgb(int(parts[0]), int(parts[1]), int(parts[2]));
    return true;
}

// The font and alignment of a paragraph or a cell.
TextStyle StyleOf(const ProjectObject& object) {
    TextStyle style;
    style.font.bold = object.Flag("Font.Bold");
    double size = 0;
    if (object.Property("Font.Size").ToCDouble(&size) && size > 0)
        style.font.sizePt = size;
    const wxString align = object.Property("Align");
    style.align = align == "Right"    ? pagedevice::Align::Right
                  : align == "Center" ? pagedevice::Align::Center
                                      : pagedevice::Align::Left;
    return style;
}

// The report table whose rows a table of the project prints.
wxString TableName(const ProjectObject& table) {
    return table.Property("TableID", table.Property("SourceTablePath"));
}

wxString Unquoted(const wxString& text) {
    wxString t = text;
    t.Trim(true).Trim(false);
    if (t.length() >= 2 &&
        ((t.StartsWith("\"") && t.EndsWith("\"")) || (t.StartsWith("'") && t.EndsWith("'"))))
        return t.Mid(1, t.length() - 2);
    return t;
}

// Whether the lines of a table, or of a table under it, hold a footer or a group footer.
bool HasFooters(const ProjectObject* lines, const ProjectObject* table) {
    if (lines)
        for (const char* kind : {"Footer", "GroupFooter"})
            if (const ProjectObject* list = lines->Member(kind); list && !list->items.empty())
                return true;
    if (table)
        if (const ProjectObject* children = table->Member("SubTables"))
            for (const auto& child : children->items)
                if (HasFooters(child->Member("Lines"), child.get()))
                    return true;
    return false;
}

} // namespace

// What a cell's properties say, read once when its table starts rather than for every row.
struct LayoutRun::CellFormat {
    double width = 0;
    bool picture = false; // a "Drawing" cell
    double pictureHeight = 0;
    // A currency cell is right aligned; it is measured so too (alignment does not move line breaks)
    // so that its text is laid out once.
    TextStyle style;
    bool currency = false;
    bool filled = false;
    Color fill;
    const Formula* contents = nullptr;
};

struct LayoutRun::MeasuredLine {
    double height = 0;
    std::vector<Value> values;   // each cell's contents
    std::vector<wxString> texts; // each cell's text as printed
};

struct LayoutRun::Line {
    const ProjectObject* object = nullptr;
    const ProjectObject* table = nullptr; // the table whose line it is; null outside a table
    std::vector<const ProjectObject*> cells;
    std::vector<CellFormat> formats; // of the cells, in the same order
    std::vector<wxString> groupSums;
    int bookmarkLevel = 0;
    wxString groupKey; // the group value of the group now printed
    bool groupOpen = false;
    pagedevice::RowKind kind = pagedevice::RowKind::Data;
};

struct LayoutRun::Table {
    const ProjectObject* object = nullptr; // the "Table", or null for the lines of a tableless project
    std::vector<Line> header, data, footer, groupHeader, groupFooter;
    std::vector<const ProjectObject*> children;
    size_t nextChild = 0;
    bool rowsPrinted = false;
    bool headerOnPage = false;
    int depth = 0;
    std::map<const FormulaNode*, double> totals; // running totals of the Sum() calls
    std::vector<wxString> sums;                  // the sum variables its rows add to
};

// Formula values while the layout prints: live values, or the last printed row's values for
// group footers, which close the group of the row before the current one.
class LayoutRun::Context : public FormulaContext {
public:
    Context(LayoutRun& run, Table* table, bool previousRow)
        : run_(run), table_(table), previous_(previousRow) {}
    Value NameValue(const wxString& name) override {
        if (const Value* own = OwnValue(name))
            return *own;
        return run_.names_.Lookup(name);
    }
    Value NameValue(const wxString& name, NameEntry& found) override {
        if (const Value* own = OwnValue(name))
            return *own;
        return run_.names_.LookupKept(name, found);
    }
    int Page() override { return run_.page_; }
    bool LastPage() override { return run_.lastPage_; }
    wxString ProjectFolder() override { return wxFileName(run_.path_).GetPathWithSep(); }
    Value SumOf(const FormulaNode& argument) override {
        if (table_) {
            auto it = table_->totals.find(&argument);
            if (it != table_->totals.end())
                return Value::Number(it->second);
        }
        return Value::Number(0);
    }

private:
    // A sum's value, or the last printed row's value in the context of that row; else null.
    const Value* OwnValue(const wxString& name) {
        if (!name.empty() && name[0] == '@') {
            auto it = run_.sums_.find(name);
            if (it != run_.sums_.end()) {
                sum_ = Value::Number(it->second);
                return &sum_;
            }
        }
        if (previous_) {
            auto it = run_.snapshot_.find(name);
            if (it != run_.snapshot_.end())
                return &it->second;
        }
        return nullptr;
    }

    LayoutRun& run_;
    Table* table_;
    bool previous_;
    Value sum_;
};

Value NameSource::LookupKept(const wxString& name, NameEntry& found) const {
    const long long made = EntriesMade();
    if (made < 0)
        return Lookup(name);
    if (found.source != this || found.stamp != made) {
        found.source = this;
        found.stamp = made;
        found.entry = EntryOf(name);
    }
    return found.entry ? Read(found.entry) : Value::Null();
}

LayoutRun::LayoutRun(Project project, const wxString& projectPath, const NameSource& names)
    : project_(std::move(project)), path_(projectPath), names_(names) {}

LayoutRun::~LayoutRun() = default;

Formula LayoutRun::Compile(const wxString& text) {
    Formula formula;
    wxString error;
    formula.Parse(
        text, [this](const wxString& name) { return names_.IsKnown(name) || sums_.count(name); }, error);
    return formula;
}

int LayoutRun::Prepare(wxString& error) {
    const ProjectObject& root = *project_.root;
    if (ProjectObject* sumVars = root.Member("SumVars")) {
        for (const auto& entry : sumVars->items) {
            const wxString name = entry->Property("Name", entry->type);
            sumNames_.push_back(name);
            sums_[name] = 0;
            if (entry->Flag("IsPageSum"))
                pageSums_.insert(name);
        }
    }
    const auto isKnown = [this](const wxString& name) {
        return names_.IsKnown(name) || sums_.count(name) > 0;
    };
    for (const FormulaRef& ref : ProjectFormulas(root)) {
        Formula formula;
        wxString message;
        if (!formula.Parse(ref.text, isKnown, message)) {
            error = ref.property + " \"" + ref.text + "\": " + message;
            return kErrExpression;
        }
        for (const wxString& name : formula.Names())
            if (!name.StartsWith("@"))
                used_.insert(name);
        formulas_[ref.owner][ref.property] = std::move(formula);
    }
    for (const wxString& name : used_) {
        if (usedLengths_.size() <= name.length())
            usedLengths_.resize(name.length() + 1, false);
        usedLengths_[name.length()] = true;
    }
    if (ProjectObject* sumVars = root.Member("SumVars"))
        for (const auto& entry : sumVars->items) {
            const wxString name = entry->Property("Name", entry->type);
            sumContents_[name] = Compile(entry->Property("Contents"));
            std::set<wxString>& tables = sumTables_[name];
            for (const wxString& read : sumContents_[name].Names())
                if (!read.StartsWith("@") && read.Contains("."))
                    tables.insert(read.BeforeFirst('.'));
        }
    if (project_.type == ProjectType::List)
        if (ProjectObject* objects = root.Member("Objects"))
            for (const auto& object : objects->items)
                if (object->type != "ReportContainer" && ReadsPageEnd(*object))
                    pageEndObjects_.insert(object.get());

    ReadPaper();
    if (pageWidth_ <= 0 || pageHeight_ <= 0) {
        error = "The paper of the project has no size";
        return kErrProjectFormat;
    }
    // Sizes no page can hold are refused before any arithmetic is done with them.
    if (pageWidth_ > Mm(kMaxSheetExtent) || pageHeight_ > Mm(kMaxSheetExtent)) {
        error = wxString::Format("The paper of the project is larger than %ld mm", kMaxSheetExtent / 1000);
        return kErrBadParameter;
    }
    if (project_.type == ProjectType::Label && !LabelSheet::Fits(root, error)) {
        error = "The label sheet of the project cannot be printed: " + error;
        return kErrBadParameter;
    }
    container_ = printable_;
    if (ProjectObject* objects = root.Member("Objects")) {
        for (const auto& object : objects->items) {
            if (object->type != "ReportContainer")
                continue;
            container_ = {Mm(object->Number("Position.Left")), Mm(object->Number("Position.Top")),
                          Mm(object->Number("Position.Width")), Mm(object->Number("Position.Height"))};
            containerObject_ = object.get();
            if (ProjectObject* items = object->Member("SubItems"))
                for (const auto& table : items->items)
                    if (table->type == "Table")
                        topTables_.push_back(table.get());
            break;
        }
    }
    for (const ProjectObject* table : topTables_)
        readsPreviousRow_ = readsPreviousRow_ || HasFooters(table->Member("Lines"), table);
    if (topTables_.empty())
        readsPreviousRow_ = HasFooters(root.Member("Lines"), nullptr);
    if (project_.type == ProjectType::List) {
        if (!topTables_.empty()) {
            stack_.push_back(MakeTable(topTables_[0], topTables_[0]->Member("Lines"), 0));
        } else if (ProjectObject* lines = root.Member("Lines")) {
            // A project without tables prints the root's own lines below the page objects.
            stack_.push_back(MakeTable(nullptr, lines, 0));
        }
    }
    return kOk;
}

void LayoutRun::ReadPaper() {
    const ProjectObject* regions = project_.root->Member("Regions");
    if (!regions || regions->items.empty())
        return;
    const ProjectObject& region = *regions->items[0];
    pageWidth_ = Mm(region.Number("Paper.Extent.Horizontal", 210000));
    pageHeight_ = Mm(region.Number("Paper.Extent.Vertical", 297000));
    printable_ = {Mm(region.Number("Paper.PrintableArea.Offset.Horizontal", 5000)),
                  Mm(region.Number("Paper.PrintableArea.Offset.Vertical", 5000)),
                  Mm(region.Number("Paper.PrintableArea.Extent.Horizontal", 200000)),
                  Mm(region.Number("Paper.PrintableArea.Extent.Vertical", 287000))};
}

void LayoutRun::UsePaper(const PaperSize& paper) {
    ProjectObject* regions = project_.root->Member("Regions");
    if (page_ > 0 || !regions || regions->items.empty())
        return;
    ApplyPaper(*regions->items[0], paper);
    ReadPaper();
    if (!containerObject_) {
        container_ = printable_;
        return;
    }
    // The container keeps its place but ends where the new sheet's printable area ends.
    container_.width = std::max(0.0, std::min(container_.Right(), printable_.Right()) - container_.left);
    container_.height = std::max(0.0, std::min(container_.Bottom(), printable_.Bottom()) - container_.top);
}

std::unique_ptr<LayoutRun::Table> LayoutRun::MakeTable(const ProjectObject* table, const ProjectObject* lines,
                                                       int depth) {
    auto state = std::make_unique<Table>();
    state->object = table;
    state->depth = depth;
    const auto fill = [&](const char* name, std::vector<Line>& out, pagedevice::RowKind kind) {
        ProjectObject* list = lines ? lines->Member(name) : nullptr;
        if (!list)
            return;
        for (const auto& lineObject : list->items) {
            Line line;
            line.object = lineObject.get();
            line.table = table;
            line.kind = kind;
            if (ProjectObject* fields = lineObject->Member("Fields"))
                for (const auto& cell : fields->items) {
                    line.cells.push_back(cell.get());
                    line.formats.push_back(FormatOf(*cell));
                }
            for (const wxString& sum : wxSplit(lineObject->Property("GroupSums"), ';'))
                if (!sum.Strip(wxString::both).empty())
                    line.groupSums.push_back(sum.Strip(wxString::both));
            if (ProjectObject* bookmark = lineObject->Member("Bookmark"))
                line.bookmarkLevel = int(bookmark->Number("Level", 0));
            out.push_back(std::move(line));
        }
    };
    using pagedevice::RowKind;
    fill("Header", state->header, RowKind::Header);
    fill("Data", state->data, RowKind::Data);
    fill("Footer", state->footer, RowKind::Footer);
    fill("GroupHeader", state->groupHeader, RowKind::GroupHeader);
    fill("GroupFooter", state->groupFooter, RowKind::GroupFooter);
    if (table)
        if (ProjectObject* children = table->Member("SubTables"))
            for (const auto& child : children->items)
                state->children.push_back(child.get());
    // A sum adds up the rows of the tables whose names it reads: a sum of the entries' costs takes
    // nothing from the item rows between them, whose entry names still hold the last entry's
    // values. A sum that reads no table's names adds up every row.
    const wxString name = table ? TableName(*table) : wxString();
    for (const wxString& sum : sumNames_) {
        const std::set<wxString>& read = sumTables_[sum];
        if (!table || read.empty() || read.count(name) > 0)
            state->sums.push_back(sum);
    }
    // A table's footer totals the rows printed since the table started, so the sums it shows
    // start again with it: a child table starts again under each parent row.
    for (const Line& line : state->footer)
        for (const ProjectObject* cell : line.cells)
            for (const wxString& read : formulas_[cell]["Contents"].Names())
                if (auto it = sums_.find(read); it != sums_.end())
                    it->second = 0;
    return state;
}

bool LayoutRun::ReadsName(const wxString& name) const {
    if (!name.empty() && name.Last() == '*') {
        const wxString prefix = name.Left(name.length() - 1);
        for (const wxString& used : used_)
            if (used.StartsWith(prefix))
                return true;
        return false;
    }
    return name.length() < usedLengths_.size() && usedLengths_[name.length()] && used_.count(name) > 0;
}

int LayoutRun::TableCount() const {
    return int(topTables_.size());
}

wxString LayoutRun::CurrentTable() const {
    if (stack_.empty() || !stack_.back()->object)
        return {};
    return TableName(*stack_.back()->object);
}

wxString LayoutRun::CurrentSortOrder() const {
    if (stack_.empty() || !stack_.back()->object)
        return {};
    return Unquoted(stack_.back()->object->Property("SortOrderID"));
}

int LayoutRun::StartPage() {
    if (lastPageToPrint_ > 0 && page_ >= lastPageToPrint_)
        return kErrUserAbort;
    if (!device_ || !device_->BeginPage(pageWidth_, pageHeight_))
        return kErrPrintWrite;
    pageOpen_ = true;
    contentOnPage_ = false;
    ++page_;
    for (const wxString& name : pageSums_)
        sums_[name] = 0;
    for (auto& table : stack_)
        table->headerOnPage = false;
    cursor_ = container_.top;
    DrawPageObjects(false);
    if (!stack_.empty() && !stack_.back()->object) {
        // Lines of a tableless project start below the lowest page object.
        double lowest = printable_.top;
        if (ProjectObject* objects = project_.root->Member("Objects"))
            for (const auto& object : objects->items)
                lowest =
                    std::max(lowest, Mm(object->Number("Position.Top") + object->Number("Position.Height")));
        cursor_ = lowest;
        container_ = {printable_.left, lowest, printable_.width, printable_.Bottom() - lowest};
    }
    return kOk;
}

void LayoutRun::EndPage(bool pageBreak) {
    if (!pageOpen_)
        return;
    if (pageBreak && !stack_.empty()) {
        Table& table = *stack_.back();
        if (table.rowsPrinted) {
            Context context(*this, &table, true);
            for (const Line& line : table.footer) {
                if (!Holds(line.object, context))
                    continue;
                const MeasuredLine measured = MeasureLine(line, context);
                DrawLine(line, cursor_, container_.Bottom(), measured);
                cursor_ += measured.height;
            }
        }
    }
    // Drawn over the page's lines, as the devices keep no layers; such objects sit in a margin.
    DrawPageObjects(true);
    device_->EndPage();
    pageOpen_ = false;
}

void LayoutRun::DrawPageObjects(bool atPageEnd) {
    if (ProjectObject* objects = project_.root->Member("Objects"))
        for (const auto& object : objects->items)
            if (object->type != "ReportContainer" && pageEndObjects_.count(object.get()) == size_t(atPageEnd))
                DrawObject(*object, 0, 0);
}

bool LayoutRun::ReadsPageEnd(const ProjectObject& object) {
    if (auto it = formulas_.find(&object); it != formulas_.end()) {
        for (const auto& [property, formula] : it->second) {
            if (formula.Calls().count("LASTPAGE"))
                return true;
            for (const wxString& name : formula.Names())
                if (pageSums_.count(name))
                    return true;
        }
    }
    for (const auto& [name, member] : object.members)
        if (ReadsPageEnd(*member))
            return true;
    for (const auto& item : object.items)
        if (ReadsPageEnd(*item))
            return true;
    return false;
}

const LayoutRun::DrawnObject& LayoutRun::DrawnOf(const ProjectObject& object) {
    const auto [at, fresh] = drawn_.try_emplace(&object);
    DrawnObject& drawn = at->second;
    if (!fresh)
        return drawn;
    drawn.box = {Mm(object.Number("Position.Left")), Mm(object.Number("Position.Top")),
                 Mm(object.Number("Position.Width")), Mm(object.Number("Position.Height"))};
    drawn.isText = object.type == "Text";
    drawn.formulas = &formulas_[&object];
    static const wxString kCondition = "Condition";
    if (auto it = drawn.formulas->find(kCondition); it != drawn.formulas->end() && !it->second.Empty())
        drawn.condition = &it->second;
    if (drawn.isText)
        if (ProjectObject* paragraphs = object.Member("Paragraphs"))
            for (const auto& paragraph : paragraphs->items)
                drawn.paragraphs.push_back({StyleOf(*paragraph), &formulas_[paragraph.get()]["Contents"]});
    return drawn;
}

void LayoutRun::DrawObject(const ProjectObject& object, double originX, double originY) {
    Context context(*this, nullptr, false);
    const DrawnObject& drawn = DrawnOf(object);
    // As Holds, with the condition read once a print.
    if (drawn.condition && !drawn.condition->Evaluate(context).ToBoolean())
        return;
    auto& f = *drawn.formulas;
    const Rect box{originX + drawn.box.left, originY + drawn.box.top, drawn.box.width, drawn.box.height};
    if (drawn.isText) {
        double top = box.top;
        for (const DrawnObject::Paragraph& paragraph : drawn.paragraphs) {
            const TextStyle& style = paragraph.style;
            const Value value = paragraph.contents->Evaluate(context);
            const Rect rest{box.left, top, box.width, std::max(0.0, box.Bottom() - top)};
            if (value.content == ContentKind::Html) {
                device_->DrawRichText(HtmlToRichText(value.text), style, rest);
                break; // an HTML document takes the rest of the object
            }
            const wxString text = value.ToText();
            const double h = device_->MeasureText(text, style, box.width).height;
            const FittedText fitted = FitWrappedText(*device_, text, style, h, rest);
            device_->DrawText(fitted.text, style, fitted.room);
            top += h;
        }
    } else if (object.type == "Html") {
        const Value value = f["Contents"].Evaluate(context);
        // A text (an HTML field or a formula's text) is read as HTML; numbers and dates as their text.
        pagedevice::RichText text;
        if (value.kind == ValueKind::Text)
            text = HtmlToRichText(value.text);
        else if (!value.IsNull())
            text.push_back(pagedevice::RichParagraph{{pagedevice::TextSpan{value.ToText()}}});
        device_->DrawRichText(text, StyleOf(object), box);
    } else if (object.type == "Barcode") {
        const Value value = f["Contents"].Evaluate(context);
        int symbology = value.symbology;
        if (value.content != ContentKind::Barcode) {
            // A plain text is drawn in the object's own symbology.
            long number = symbology::kCode128;
            const wxString given = object.Property("Symbology");
            if (!(given.StartsWith("0x") ? given.Mid(2).ToLong(&number, 16) : given.ToLong(&number)))
                number = symbology::kCode128;
            symbology = int(number);
        }
        BarcodeStyle style;
        style.showText = object.Flag("ShowText", true);
        if (!value.ToText().empty())
            DrawBarcode(*device_, value.ToText(), symbology, box, style);
    } else if (object.type == "Drawing") {
        const wxString file = f["Contents"].Evaluate(context).ToText();
        if (!file.empty())
            device_->DrawImage(file, box);
    } else if (object.type == "Rectangle") {
        Color fill;
        const bool filled =
            ParseRgb(object.Property("Filling.Color"), fill) && object.Number("Filling.Style") != 0;
        const Color frame;
        device_->DrawRect(box, filled ? &fill : nullptr, &frame, 0.2);
    } else if (object.type == "Line") {
        device_->DrawLine(box.left, box.top, box.Right(), box.Bottom(), Color{}, 0.2);
    }
}

LayoutRun::CellFormat LayoutRun::FormatOf(const ProjectObject& cell) {
    CellFormat format;
    format.width = Mm(cell.Number("Width", 30000));
    format.picture = cell.type == "Drawing";
    format.pictureHeight = Mm(cell.Number("Height", 10000));
    format.style = StyleOf(cell);
    format.currency = cell.Property("OutputFormatter") == "CURRENCY";
    if (format.currency)
        format.style.align = pagedevice::Align::Right;
    format.filled =
        cell.Number("Filling.Style") != 0 && ParseRgb(cell.Property("Filling.Color"), format.fill);
    format.contents = &formulas_[&cell]["Contents"];
    return format;
}

namespace {

wxString CellText(const Value& v, bool currency) {
    if (currency && !v.IsNull()) {
        double n = v.number;
        if (v.kind == ValueKind::Number || (v.kind == ValueKind::Text && ParseLocaleNumber(v.text, n)))
            return LocaleCurrency(n);
    }
    if (v.content == ContentKind::Html)
        return HtmlToText(v.text);
    return v.ToText();
}

} // namespace

LayoutRun::MeasuredLine LayoutRun::MeasureLine(const Line& line, Context& context) {
    MeasuredLine measured;
    measured.values.reserve(line.formats.size());
    measured.texts.reserve(line.formats.size());
    for (const CellFormat& format : line.formats) {
        measured.values.push_back(format.contents->Evaluate(context));
        measured.texts.push_back(CellText(measured.values.back(), format.currency));
        if (format.picture) {
            measured.height = std::max(measured.height, format.pictureHeight + 2 * kCellPadding);
            continue;
        }
        // An empty cell is as tall as a line of text. Both sides name strings, so that the text is
        // measured where it is rather than copied.
        static const wxString kOneLine = "X";
        const wxString& text = measured.texts.back().empty() ? kOneLine : measured.texts.back();
        const double h =
            device_->MeasureText(text, format.style, std::max(1.0, format.width - 2 * kCellInset)).height;
        measured.height = std::max(measured.height, h + 2 * kCellPadding);
    }
    return measured;
}

double LayoutRun::LineHeight(const Line& line, Context& context) {
    return MeasureLine(line, context).height;
}

void LayoutRun::DrawLine(const Line& line, double top, double bottom, const MeasuredLine& measured) {
    double x = container_.left;
    const double height = measured.height;
    const double clipBottom = std::min(bottom, top + height);
    device_->BeginTableRow(line.kind);
    device_->PushClip({container_.left, top, container_.width, std::max(0.0, clipBottom - top)});
    for (size_t i = 0; i < line.formats.size(); ++i) {
        const CellFormat& format = line.formats[i];
        const double width = format.width;
        const Rect box{x, top, width, height};
        if (format.filled)
            device_->DrawRect(box, &format.fill, nullptr, 0);
        const Value& v = measured.values[i];
        const wxString& text = measured.texts[i];
        if (format.picture) {
            const wxString file = v.ToText();
            if (!file.empty())
                device_->DrawImage(
                    file, {x + kCellInset, top + kCellPadding, width - 2 * kCellInset, format.pictureHeight});
        } else if (v.content == ContentKind::Barcode) {
            if (!text.empty())
                DrawBarcode(
                    *device_, text, v.symbology,
                    {x + kCellInset, top + kCellPadding / 2, width - 2 * kCellInset, height - kCellPadding});
        } else {
            device_->DrawText(text, format.style,
                              {x + kCellInset, top + kCellPadding, width - 2 * kCellInset,
                               std::max(0.0, clipBottom - top - kCellPadding)});
        }
        x += width;
    }
    device_->PopClip();
    device_->EndTableRow();
    static const wxString kNoText;
    AddDrillDown(line, measured.texts.empty() ? kNoText : measured.texts.front(),
                 {container_.left, top, x - container_.left, std::max(0.0, clipBottom - top)});
}

void LayoutRun::AddDrillDown(const Line& line, const wxString& firstCellText, const Rect& box) {
    // A data line of a table that names a drill-down project leads to that report; its text is
    // what the line shows in its first cell.
    static const wxString kDrillDownProject = "DrillDown.Project";
    if (line.kind != pagedevice::RowKind::Data || !line.table || line.cells.empty())
        return;
    wxString project = Unquoted(line.table->Property(kDrillDownProject));
    if (project.empty())
        return;
    wxFileName file(project);
    if (file.IsRelative()) {
        file.MakeAbsolute(wxFileName(path_).GetPath());
        project = file.GetFullPath();
    }
    device_->AddHotSpot(box, project, firstCellText);
}

bool LayoutRun::Holds(const ProjectObject* object, Context& context) {
    static const wxString kCondition = "Condition";
    auto& f = formulas_[object];
    auto it = f.find(kCondition);
    return it == f.end() || it->second.Empty() || it->second.Evaluate(context).ToBoolean();
}

double LayoutRun::ReservedFooter(Table& table) {
    double reserved = 0;
    Context context(*this, &table, true);
    for (const Line& line : table.footer) {
        if (!Holds(line.object, context))
            continue;
        reserved += LineHeight(line, context);
    }
    return reserved;
}

bool LayoutRun::FilterPasses() {
    static const wxString kFilter = "Filter";
    auto& f = formulas_[project_.root.get()];
    auto it = f.find(kFilter);
    if (it == f.end() || it->second.Empty())
        return true;
    Context context(*this, nullptr, false);
    return it->second.Evaluate(context).ToBoolean();
}

void LayoutRun::AccumulateRow(Table& table) {
    Context context(*this, &table, false);
    for (const wxString& name : table.sums)
        sums_[name] += sumContents_[name].Evaluate(context).ToNumber();
    const auto add = [&](const std::vector<Line>& lines) {
        for (const Line& line : lines)
            for (const ProjectObject* cell : line.cells)
                for (const FormulaNode* node : formulas_[cell]["Contents"].SumArguments())
                    table.totals[node] += Formula::EvaluateNode(*node, context).ToNumber();
    };
    add(table.footer);
    add(table.groupFooter);
}

void LayoutRun::SnapshotRow() {
    // Only footers read the last printed row's values.
    if (!readsPreviousRow_)
        return;
    // From the second row on the snapshot holds exactly the used names, in the same order: its
    // entries are refilled in step with them instead of being looked up by name.
    snapshotEntries_.resize(used_.size());
    if (snapshot_.size() == used_.size()) {
        auto entry = snapshot_.begin();
        auto found = snapshotEntries_.begin();
        for (const wxString& name : used_)
            (entry++)->second = names_.LookupKept(name, *found++);
        return;
    }
    for (const wxString& name : used_)
        snapshot_[name] = names_.Lookup(name);
}

int LayoutRun::Print() {
    if (done_)
        return kErrBadState;
    if (project_.type != ProjectType::List)
        return PrintLabelOrCard();
    if (!pageOpen_)
        return StartPage();
    if (!contentOnPage_)
        return kOk; // a fresh page is not broken again
    EndPage(true);
    return StartPage();
}

int LayoutRun::PrintFields() {
    if (project_.type != ProjectType::List)
        return kErrNotListProject;
    if (done_ || stack_.empty())
        return stack_.empty() && !done_ ? kOk : kErrBadState;
    if (!pageOpen_)
        if (const int rc = StartPage(); rc != kOk)
            return rc;
    if (!FilterPasses())
        return kOk;
    Table& table = *stack_.back();
    Context live(*this, &table, false);
    Context previous(*this, &table, true);

    // Which groups change with this row: a footer closes when its key or any outer footer's key
    // (later in the list) changes; a header opens when its key or any outer header's (earlier)
    // key changes.
    std::vector<bool> footerChanges(table.groupFooter.size(), false);
    bool outer = false;
    for (size_t i = table.groupFooter.size(); i-- > 0;) {
        Line& line = table.groupFooter[i];
        const wxString key = formulas_[line.object]["GroupBy"].Evaluate(live).ToText();
        outer = outer || (line.groupOpen && key != line.groupKey);
        footerChanges[i] = line.groupOpen && outer;
    }
    std::vector<bool> headerChanges(table.groupHeader.size(), false);
    outer = false;
    for (size_t i = 0; i < table.groupHeader.size(); ++i) {
        Line& line = table.groupHeader[i];
        const wxString key = formulas_[line.object]["GroupBy"].Evaluate(live).ToText();
        outer = outer || !line.groupOpen || key != line.groupKey;
        headerChanges[i] = outer;
    }

    struct Piece {
        const Line* line;
        MeasuredLine measured;
    };
    std::vector<Piece> block;
    const auto condition = [&](const Line& line, Context& context) { return Holds(line.object, context); };
    for (size_t i = 0; i < table.groupFooter.size(); ++i)
        if (footerChanges[i] && condition(table.groupFooter[i], previous))
            block.push_back({&table.groupFooter[i], MeasureLine(table.groupFooter[i], previous)});
    const bool withHeader = !table.headerOnPage;
    if (withHeader)
        for (const Line& line : table.header)
            if (condition(line, live))
                block.push_back({&line, MeasureLine(line, live)});
    for (size_t i = 0; i < table.groupHeader.size(); ++i)
        if (headerChanges[i] && condition(table.groupHeader[i], live))
            block.push_back({&table.groupHeader[i], MeasureLine(table.groupHeader[i], live)});
    for (const Line& line : table.data)
        if (condition(line, live))
            block.push_back({&line, MeasureLine(line, live)});

    double height = 0;
    for (const Piece& piece : block)
        height += piece.measured.height;
    const double room = container_.Bottom() - cursor_ - ReservedFooter(table);
    if (height > room && contentOnPage_)
        return kCallAgain;

    // Draw (clipped at the container's end when even an empty page is too small).
    for (const Piece& piece : block) {
        if (cursor_ < container_.Bottom())
            DrawLine(*piece.line, cursor_, container_.Bottom(), piece.measured);
        cursor_ += piece.measured.height;
    }
    cursor_ = std::min(cursor_, container_.Bottom());
    contentOnPage_ = true;
    if (withHeader)
        table.headerOnPage = true;

    // Close the changed groups (their sums start again), open the new ones.
    for (size_t i = 0; i < table.groupFooter.size(); ++i) {
        Line& line = table.groupFooter[i];
        if (footerChanges[i]) {
            for (const wxString& sum : line.groupSums)
                sums_[sum] = 0;
            for (const ProjectObject* cell : line.cells)
                for (const FormulaNode* node : formulas_[cell]["Contents"].SumArguments())
                    table.totals[node] = 0;
        }
        line.groupKey = formulas_[line.object]["GroupBy"].Evaluate(live).ToText();
        line.groupOpen = true;
    }
    for (size_t i = 0; i < table.groupHeader.size(); ++i) {
        Line& line = table.groupHeader[i];
        line.groupKey = formulas_[line.object]["GroupBy"].Evaluate(live).ToText();
        line.groupOpen = true;
        if (headerChanges[i] && line.bookmarkLevel > 0) {
            wxString text = line.groupKey;
            if (!line.cells.empty())
                text = formulas_[line.cells[0]]["Contents"].Evaluate(live).ToText();
            bookmarks_.push_back({line.bookmarkLevel, text, page_});
        }
    }
    AccumulateRow(table);
    SnapshotRow();
    table.rowsPrinted = true;

    if (!table.children.empty()) {
        table.nextChild = 0;
        const ProjectObject* child = table.children[0];
        stack_.push_back(MakeTable(child, child->Member("Lines"), table.depth + 1));
        stack_.back()->headerOnPage = false;
        return kNextTable;
    }
    return kOk;
}

int LayoutRun::EndFields() {
    if (project_.type != ProjectType::List)
        return kErrNotListProject;
    if (done_ || stack_.empty())
        return kErrBadState;
    if (!pageOpen_)
        if (const int rc = StartPage(); rc != kOk)
            return rc;
    Table& table = *stack_.back();
    Context previous(*this, &table, true);
    lastPage_ = true;
    struct Piece {
        const Line* line;
        MeasuredLine measured;
    };
    std::vector<Piece> block;
    if (table.rowsPrinted) {
        const auto condition = [&](const Line& line) { return Holds(line.object, previous); };
        for (const Line& line : table.groupFooter)
            if (line.groupOpen && condition(line))
                block.push_back({&line, MeasureLine(line, previous)});
        for (const Line& line : table.footer)
            if (condition(line))
                block.push_back({&line, MeasureLine(line, previous)});
    }
    double height = 0;
    for (const Piece& piece : block)
        height += piece.measured.height;
    if (height > container_.Bottom() - cursor_ && contentOnPage_) {
        // The footers go to the next page; the caller calls again.
        lastPage_ = false;
        EndPage(true);
        if (const int rc = StartPage(); rc != kOk)
            return rc;
        table.headerOnPage = true; // no header over a page that holds only footers
        return kCallAgain;
    }
    for (const Piece& piece : block) {
        if (cursor_ < container_.Bottom())
            DrawLine(*piece.line, cursor_, container_.Bottom(), piece.measured);
        cursor_ += piece.measured.height;
    }
    cursor_ = std::min(cursor_, container_.Bottom());
    if (!block.empty())
        contentOnPage_ = true;
    lastPage_ = false;

    stack_.pop_back();
    if (!stack_.empty()) {
        Table& parent = *stack_.back();
        if (++parent.nextChild < parent.children.size()) {
            const ProjectObject* child = parent.children[parent.nextChild];
            stack_.push_back(MakeTable(child, child->Member("Lines"), parent.depth + 1));
            return kNextTable;
        }
        return kOk;
    }
    if (++topIndex_ < topTables_.size()) {
        stack_.push_back(MakeTable(topTables_[topIndex_], topTables_[topIndex_]->Member("Lines"), 0));
        return kNextTable;
    }
    done_ = true;
    return kOk;
}

int LayoutRun::PrintLabelOrCard() {
    const ProjectObject& root = *project_.root;
    if (project_.type == ProjectType::Card) {
        if (pageOpen_)
            EndPage(false);
        return StartPage();
    }
    if (!labels_)
        labels_ = std::make_unique<LabelPlacer>(LabelSheet::FromProject(root));
    if (firstLabelRow_ > 0 || firstLabelColumn_ > 0)
        labels_->SetStart(firstLabelRow_, firstLabelColumn_);
    if (pastLastPage_)
        return kErrUserAbort;
    const LabelPlacer::Place place = labels_->Next();
    if (place.newPage || !pageOpen_) {
        if (lastPageToPrint_ > 0 && place.page > lastPageToPrint_) {
            pastLastPage_ = true; // the placer has moved on: later labels must not land on this page
            return kErrUserAbort;
        }
        if (pageOpen_)
            EndPage(false);
        // Label pages carry no page objects of their own: every object belongs to a label.
        if (!device_ || !device_->BeginPage(pageWidth_, pageHeight_))
            return kErrPrintWrite;
        pageOpen_ = true;
        page_ = place.page;
    }
    const double x = place.box.left, y = place.box.top;
    device_->PushClip(place.box);
    static const wxString kObjects = "Objects";
    if (ProjectObject* objects = root.Member(kObjects))
        for (const auto& object : objects->items)
            DrawObject(*object, x, y);
    device_->PopClip();
    return kOk;
}

Project LayoutRun::TocLayout(const ProjectObject& toc) {
    Context context(*this, nullptr, false);
    const wxString file = formulas_[&toc]["FileName"].Evaluate(context).ToText();
    if (!file.empty() && wxFileName::FileExists(file)) {
        Project layout;
        wxString error;
        if (ReadProjectFile(file, layout, error) && layout.type == ProjectType::Toc)
            return layout;
        wxLogWarning("The table of contents %s is printed in the standard layout: %s", file,
                     error.empty() ? wxString("it is no table of contents") : error);
    }
    return NewProject(ProjectType::Toc);
}

void LayoutRun::DrawTableOfContents(const Project& layout) {
    const ProjectObject& root = *layout.root;
    // The layout's formulas are read against the values of the end of the print.
    for (const FormulaRef& ref : ProjectFormulas(root))
        formulas_[ref.owner][ref.property] = Compile(ref.text);
    Formula titleFormula = Compile(root.Property("Title"));
    Context context(*this, nullptr, false);
    const wxString titleText = titleFormula.Evaluate(context).ToText();

    TextStyle title;
    title.font.bold = root.Flag("Title.Font.Bold", true);
    double size = 0;
    title.font.sizePt = root.Property("Title.Font.Size").ToCDouble(&size) && size > 0 ? size : 16;
    std::vector<const ProjectObject*> levels;
    if (const ProjectObject* list = root.Member("Levels"))
        for (const auto& level : list->items)
            levels.push_back(level.get());
    const bool pageNumbers = root.Flag("PageNumbers", true);
    const wxString leader = root.Property("Leader");
    constexpr double kNumberWidth = 15;

    // Page objects of the contents pages take their room at the top like on the report's pages.
    double top = printable_.top;
    if (const ProjectObject* objects = root.Member("Objects"))
        for (const auto& object : objects->items)
            top = std::max(top, Mm(object->Number("Position.Top") + object->Number("Position.Height")));
    const auto begin = [&] {
        device_->BeginPage(pageWidth_, pageHeight_);
        ++page_;
        if (const ProjectObject* objects = root.Member("Objects"))
            for (const auto& object : objects->items)
                DrawObject(*object, 0, 0);
        cursor_ = top;
    };
    begin();
    if (!titleText.empty()) {
        const double h = device_->MeasureText(titleText, title, printable_.width).height + 2;
        device_->DrawText(titleText, title, {printable_.left, cursor_, printable_.width, h});
        cursor_ += h;
    }
    for (const Bookmark& mark : bookmarks_) {
        TextStyle entry;
        double indent = 0;
        if (!levels.empty()) {
            const ProjectObject& level = *levels[size_t(std::clamp(mark.level, 1, int(levels.size())) - 1)];
            entry = StyleOf(level);
            indent = Mm(level.Number("Indent"));
        }
        const double textWidth = std::max(10.0, printable_.width - indent - (pageNumbers ? kNumberWidth : 0));
        wxString text = mark.text;
        if (pageNumbers && !leader.empty()) {
            // The leader fills the room after the text, as far as one line goes.
            const double used = device_->MeasureText(text, entry, 10000).width;
            const double step = std::max(0.5, device_->MeasureText(leader, entry, 10000).width);
            if (used < textWidth - step) {
                text += " ";
                for (double x = used + step * 2; x < textWidth; x += step)
                    text += leader;
            }
        }
        entry.wrap = !(pageNumbers && !leader.empty());
        const double h = device_->MeasureText(mark.text, entry, textWidth).height + 1;
        if (cursor_ + h > printable_.Bottom()) {
            device_->EndPage();
            begin();
        }
        device_->DrawText(text, entry, {printable_.left + indent, cursor_, textWidth, h});
        if (pageNumbers) {
            TextStyle number = entry;
            number.align = pagedevice::Align::Right;
            device_->DrawText(wxString::Format("%d", mark.page), number,
                              {printable_.Right() - kNumberWidth, cursor_, kNumberWidth, h});
        }
        cursor_ += h;
    }
    device_->EndPage();
    for (const FormulaRef& ref : ProjectFormulas(root))
        formulas_.erase(ref.owner);
    // The contents layout's objects end with it; what was read of them goes too.
    drawn_.clear();
}

int LayoutRun::Finish(wxString& error) {
    if (!device_)
        return kOk;
    if (pageOpen_) {
        lastPage_ = true; // the page that ends now is the report's last
        EndPage(false);
        lastPage_ = false;
    }
    done_ = true;
    auto* toc = project_.root->Member("ReportSections")
                    ? project_.root->Member("ReportSections")->Member("TableOfContents")
                    : nullptr;
    if (toc && !bookmarks_.empty()) {
        Context context(*this, nullptr, false);
        if (formulas_[toc]["Condition"].Evaluate(context).ToBoolean())
            DrawTableOfContents(TocLayout(*toc));
    }
    if (!device_->Finish()) {
        error = device_->LastError();
        return kErrPrintWrite;
    }
    return kOk;
}

} // namespace reportlib
