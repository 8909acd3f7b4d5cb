#pragma once
// LayoutRun: one print of a project onto a page device: the page objects of each page, the tables of a list
// project with their header, data, group and footer lines, sums, child tables and a table of
// contents, and the labels and cards of label and card projects.
//
// The caller drives it the way the print loops of the program do:
//   Print        starts the first page, or breaks to a new page when the current one holds table
//                lines (a fresh page is not broken again); on a label or card project it places
//                the next label or card.
//   PrintFields  one data line of the current table with the current values: 0 printed (or left
//                out by the project's filter), kCallAgain when it does not fit the rest of the page
//                (nothing was printed: call Print, then PrintFields again), kNextTable when the
//                table has child tables (CurrentTable then names the first).
//   EndFields    the footers of the current table: kCallAgain when they did not fit (the layout
//                has moved to a new page itself: call again), kNextTable when another table (or
//                another child table of the same row) follows, else 0.
// A line or footer block taller than an empty page is clipped at the page's end and printed, so
// kCallAgain never comes twice for the same block and every loop ends.
#include "platform/pagedevice/PageDevice.h"
#include "platform/reportlib/Formula.h"
#include "platform/reportlib/LabelLayout.h"
#include "platform/reportlib/ProjectModel.h"

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace reportlib {

// Where the layout reads the defined variables and fields.
struct PaperSize;

class NameSource {
public:
    virtual ~NameSource() = default;
    virtual bool IsKnown(const wxString& name) const = 0;
    virtual Value Lookup(const wxString& name) const = 0;
    // Where the value of a defined name is read (Read) without looking the name up again; null
    // when it is not defined. What it answers holds while EntriesMade answers the same; a source
    // that answers -1 is always asked by name.
    virtual const void* EntryOf(const wxString& name) const { return nullptr; }
    virtual Value Read(const void* entry) const { return Value::Null(); }
    virtual long long EntriesMade() const { return -1; }
    // The value of the name, through what `found` kept of it while that still holds.
    Value LookupKept(const wxString& name, NameEntry& found) const;
};

struct Bookmark {
    int level;
    wxString text;
    int page;
};

class LayoutRun {
public:
    LayoutRun(Project project, const wxString& projectPath, const NameSource& names);
    ~LayoutRun();

    // Parses every formula of the project; kErrExpression with the first error when one does not
    // parse or names something that is neither declared nor defined.
    int Prepare(wxString& error);
    // The device the pages go to; the layout does not own it.
    void SetDevice(pagedevice::PageDevice* device) { device_ = device; }
    bool HasDevice() const { return device_ != nullptr; }

    // Prints on that sheet instead of the project's paper (in the project's orientation); only
    // before the first page.
    void UsePaper(const PaperSize& paper);

    int Print();
    // The row and column (from 1) of the first label on the first sheet; the slots before it stay
    // empty. Only before the first label is printed.
    void SetFirstLabel(int row, int column) {
        firstLabelRow_ = row;
        firstLabelColumn_ = column;
    }
    int PrintFields();
    int EndFields();
    // The last page to print, 0 for all: a call that would begin a later page answers kErrUserAbort.
    void SetLastPage(int page) { lastPageToPrint_ = page; }
    // Ends the document: the last page, the table of contents. kErrPrintWrite when the device
    // could not write its output.
    int Finish(wxString& error);

    int CurrentPage() const { return page_; }
    int TableCount() const;
    wxString CurrentTable() const;
    wxString CurrentSortOrder() const;
    // The names of variables and fields that the project's formulas read.
    const std::set<wxString>& UsedNames() const { return used_; }
    // Whether the formulas read the name; "Prefix*" asks for any name that starts so.
    bool ReadsName(const wxString& name) const;
    const std::vector<Bookmark>& Bookmarks() const { return bookmarks_; }
    const Project& GetProject() const { return project_; }

    struct Line;
    struct Table;
    struct CellFormat;

private:
    class Context;
    void ReadPaper();
    Formula Compile(const wxString& text);
    void CompileObject(const ProjectObject& object);
    std::unique_ptr<Table> MakeTable(const ProjectObject* table, const ProjectObject* lines, int depth);
    // kOk, kErrUserAbort past the last page to print, kErrPrintWrite when the device takes no page.
    int StartPage();
    void EndPage(bool pageBreak);
    // The page objects drawn when a page starts, or those drawn when it ends: the ones that read
    // the end state of their page (LastPage(), a page sum).
    void DrawPageObjects(bool atPageEnd);
    bool ReadsPageEnd(const ProjectObject& object);
    void DrawObject(const ProjectObject& object, double originX, double originY);
    // What drawing an object reads of its properties, read at its first drawing: the project does
    // not change while it prints, and a label project draws its objects on every label.
    struct DrawnObject {
        pagedevice::Rect box; // from the origin it is drawn at
        bool isText = false;
        std::map<wxString, Formula>* formulas = nullptr; // of its properties
        Formula* condition = nullptr;                    // none: it is always drawn
        struct Paragraph {
            pagedevice::TextStyle style;
            Formula* contents;
        };
        std::vector<Paragraph> paragraphs; // of a text object
    };
    const DrawnObject& DrawnOf(const ProjectObject& object);
    // A cell's properties, read when its table starts.
    CellFormat FormatOf(const ProjectObject& cell);
    // The line's cells evaluated and measured once, for its height and then for drawing it.
    struct MeasuredLine;
    MeasuredLine MeasureLine(const Line& line, Context& context);
    double LineHeight(const Line& line, Context& context);
    void DrawLine(const Line& line, double top, double bottom, const MeasuredLine& measured);
    // The hot spot of a drawn line whose table drills down into a further report.
    void AddDrillDown(const Line& line, const wxString& firstCellText, const pagedevice::Rect& box);
    // The object's "Condition" (true when it has none).
    bool Holds(const ProjectObject* object, Context& context);
    double ReservedFooter(Table& table);
    int PrintLabelOrCard();
    // The layout of the contents pages: the file the table of contents names, else the standard one.
    Project TocLayout(const ProjectObject& toc);
    void DrawTableOfContents(const Project& layout);
    void AccumulateRow(Table& table);
    void SnapshotRow();
    bool FilterPasses();

    Project project_;
    wxString path_;
    const NameSource& names_;
    pagedevice::PageDevice* device_ = nullptr;
    std::map<const ProjectObject*, std::map<wxString, Formula>> formulas_;
    std::unordered_map<const ProjectObject*, DrawnObject> drawn_;
    std::set<wxString> used_;
    // The lengths of the used names: the feed asks for hundreds of names a row, few of them used.
    std::vector<bool> usedLengths_;
    std::vector<wxString> sumNames_;
    std::map<wxString, double> sums_;
    std::set<wxString> pageSums_;
    std::set<const ProjectObject*> pageEndObjects_;
    std::map<wxString, Formula> sumContents_;
    std::map<wxString, std::set<wxString>> sumTables_; // the tables whose names each sum reads
    std::map<wxString, Value> snapshot_;
    std::vector<NameEntry> snapshotEntries_; // of the used names, in their order
    bool readsPreviousRow_ = false;          // a footer or group footer reads the last row's values
    std::vector<Bookmark> bookmarks_;

    double pageWidth_ = 210, pageHeight_ = 297;
    pagedevice::Rect printable_, container_;
    const ProjectObject* containerObject_ = nullptr;
    std::vector<const ProjectObject*> topTables_;
    size_t topIndex_ = 0;
    std::vector<std::unique_ptr<Table>> stack_; // the current table and the child tables in it
    bool done_ = false;
    bool pageOpen_ = false;
    bool contentOnPage_ = false;
    bool lastPage_ = false;
    int page_ = 0;
    std::unique_ptr<LabelPlacer> labels_;
    int firstLabelRow_ = 0, firstLabelColumn_ = 0;
    int lastPageToPrint_ = 0;
    bool pastLastPage_ = false;
    double cursor_ = 0;
};

} // namespace reportlib
