/*
 * Runs the report designer's dialog: a tree, a property grid, a drawn page and a preview, which
 * all show one project and share one selection. Edits pass through Change, which records a history
 * step in the document and then refills the window from the project. Objects are remembered as
 * paths of child positions, not as pointers, because an undo replaces the project. The canvas
 * names objects by box numbers instead, which index boxPaths_ and hold only until the project
 * changes. The preview shows the sample pages first and swaps in the data file's pages when a
 * timer finds them delivered.
 */
#include "platform/reportlib/designer/DesignerWindow.h"

#include "platform/reportlib/LabelLayout.h"
#include "platform/reportlib/Paper.h"
#include "platform/reportlib/designer/NameDialogs.h"
#include "platform/reportlib/designer/TableColumns.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/ScreenFit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>
#include <wx/wrapsizer.h>

namespace reportdesigner {

using reportlib::ProjectObject;
using reportlib::ProjectType;

namespace {

// The property grid's own entries for a region's paper, beside its "Paper.*" texts.
const char* const kPaperEntry = "@Paper";
// The leading "@" keeps these two apart from the object's own properties, which are listed under
// their own names. The change handler tests for them and passes on the choice's position instead
// of a text.
const char* const kOrientationEntry = "@Orientation";

// Ties a tree item to its object. The tree owns this data and deletes it with the item, so it
// holds a copy of the path and no pointer into the project.
class PathData : public wxTreeItemData {
public:
    explicit PathData(ObjectPath path) : path(std::move(path)) {}
    ObjectPath path;
};

// Converts millimetres to the project's unit, a thousandth of a millimetre. Rounding matters
// because a cast would cut: 12.3456 mm becomes 12346, not 12345.
long Units(double mm) {
    return std::lround(mm * 1000.0);
}

// The way back from Units: a stored 10000 is 10.0 mm.
double Mm(const ProjectObject& object, const char* property) {
    return object.Number(property) / 1000.0;
}

// Returned without the dot, since callers either hand it to wxFileName::SetExt or put the dot in
// themselves.
wxString ExtensionOf(ProjectType type) {
    switch (type) {
    case ProjectType::Label:
        return "lbl";
    case ProjectType::Card:
        return "crd";
    default:
        return "lst";
    }
}

wxString FilterOf(ProjectType type) {
    switch (type) {
    case ProjectType::Label:
        return "Label projects (*.lbl)|*.lbl";
    case ProjectType::Card:
        return "File card projects (*.crd)|*.crd";
    default:
        return "List projects (*.lst)|*.lst";
    }
}

// A tree label that tells the object apart from its siblings.
wxString LabelOf(const wxString& memberName, const ProjectObject& object) {
    // An entry of a list has no member name and starts with its type, such as: Text "Text 1". The
    // Name goes before the Contents, which are shown only for an object without a name and are cut
    // to 40 characters to keep the tree narrow.
    wxString label = memberName.empty() ? object.type : memberName;
    if (!memberName.empty() && !object.isList && memberName != object.type && object.type != "Project")
        label += ": " + object.type;
    const wxString name = object.Property("Name");
    if (!name.empty())
        label += " \"" + name + "\"";
    else if (const wxString* contents = object.FindProperty("Contents"); contents && !contents->empty())
        label += "  " + contents->Left(40);
    return label;
}

// Null for a project without an "Objects" member, so callers test the result before they use it.
ProjectObject* PageObjects(ProjectObject& root) {
    return root.Member("Objects");
}

// The report container of a list project, made on the printable area when there is none.
ProjectObject* ContainerOf(ProjectObject& root, bool make) {
    ProjectObject* objects = PageObjects(root);
    if (!objects)
        return nullptr;
    for (const auto& object : objects->items)
        if (object->type == "ReportContainer")
            return object.get();
    // Making a container alters the project, so callers pass true only inside a Change, where the
    // edit becomes part of the history step.
    if (!make)
        return nullptr;
    auto container = reportlib::MakeObject("ReportContainer");
    // Thousandths of a millimetre, used when the project has no region: 10 mm from the left, 30 mm
    // from the top, 190 mm wide and 250 mm high.
    long left = 10000, top = 30000, width = 190000, height = 250000;
    if (ProjectObject* regions = root.Member("Regions"); regions && !regions->items.empty()) {
        const ProjectObject& region = *regions->items[0];
        left = region.Number("Paper.PrintableArea.Offset.Horizontal", 5000);
        width = region.Number("Paper.PrintableArea.Extent.Horizontal", 200000);
        top = left + 20000;
        // The height gives up 20 mm of the printable area, so 287000 leaves 267000. On a very low
        // sheet it is held at 20 mm, where the subtraction alone could reach zero or less.
        height = std::max(20000L, region.Number("Paper.PrintableArea.Extent.Vertical", 287000) - 20000);
    }
    container->SetProperty("Position.Left", wxString::Format("%ld", left));
    container->SetProperty("Position.Top", wxString::Format("%ld", top));
    container->SetProperty("Position.Width", wxString::Format("%ld", width));
    container->SetProperty("Position.Height", wxString::Format("%ld", height));
    objects->items.push_back(std::move(container));
    // The list owns the container now and the local pointer is empty after the move, so the
    // address is read back from the list.
    return objects->items.back().get();
}

// Looks only at the container's direct sub-items; a table nested deeper is not found.
ProjectObject* FirstTable(ProjectObject& container) {
    if (ProjectObject* items = container.Member("SubItems"))
        for (const auto& item : items->items)
            if (item->type == "Table")
                return item.get();
    return nullptr;
}

// Large enough for a page beside the tree and the properties, small enough for a screen of
// 1280 x 800, and never larger than the work area of the screen it opens on.
wxSize DefaultDesignerSize(const wxWindow* parent) {
    return FitToScreen(wxSize(1240, 760), parent);
}

// Collects the names that the formula dialog offers as sums. An entry without a Name property goes
// by its type.
std::vector<wxString> SumVariables(const ProjectObject& root) {
    std::vector<wxString> names;
    if (ProjectObject* sums = root.Member("SumVars"))
        for (const auto& entry : sums->items)
            names.push_back(entry->Property("Name", entry->type));
    return names;
}

} // namespace

// Builds the controls, binds the events and only then fills everything from the document.
// dataPreview_ reads document_ while the members are initialised, so document_ must stay declared
// before it in the class. A job of 0 makes every DataPreview::Start return false, which leaves
// such a window with its sample pages.
DesignerWindow::DesignerWindow(wxWindow* parent, const wxString& title, DesignerDocument document,
                               const DeclaredNames& names, int designerJob)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, DefaultDesignerSize(parent),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      title_(title), document_(std::move(document)), names_(names), samples_(names),
      // Labels and cards print from their fields' samples only.
      dataPreview_(document_.GetProject().type == ProjectType::List ? designerJob : 0),
      dataPreviewTimer_(this) {
    SetName("designer");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(MakeCommands(), 0, wxEXPAND | wxALL, 4);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    // The tree and the page side by side, the border between them dragged to widen the tree.
    split_ = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxSP_LIVE_UPDATE | wxSP_3DSASH);
    split_->SetName("designer.split");
    // Also the sash's first position below; the real width can be worked out only when the tree
    // has its entries, at the end of the constructor.
    split_->SetMinimumPaneSize(kTreeMinWidth);
    tree_ = new wxTreeCtrl(split_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_SINGLE);
    tree_->SetName("designer.tree");
    book_ = new wxNotebook(split_, wxID_ANY);
    book_->SetName("designer.book");
    // The canvas gets this window as its host and asks it for boxes, guides and the selection, and
    // reports clicks and drags back to it.
    canvas_ = new LayoutCanvas(book_, *this);
    preview_ = new PreviewCanvas(book_);
    book_->AddPage(canvas_, "Layout", true);
    book_->AddPage(preview_, "Preview");
    split_->SplitVertically(tree_, book_, kTreeMinWidth);
    middle->Add(split_, 1, wxEXPAND | wxRIGHT, 4);
    grid_ = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, wxSize(330, -1),
                               wxPG_SPLITTER_AUTO_CENTER | wxPG_DEFAULT_STYLE);
    grid_->SetName("designer.properties");
    middle->Add(grid_, 0, wxEXPAND);
    sizer->Add(middle, 1, wxEXPAND | wxLEFT | wxRIGHT, 4);

    status_ = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    status_->SetName("designer.status");
    sizer->Add(status_, 0, wxEXPAND | wxALL, 4);
    SetSizer(sizer);
    SetMinSize(wxSize(900, 600));

    tree_->Bind(wxEVT_TREE_SEL_CHANGED, &DesignerWindow::OnTreeSelection, this);
    grid_->Bind(wxEVT_PG_CHANGED, &DesignerWindow::OnPropertyChanged, this);
    // A click on a property's name gives the grid the keyboard focus (the grid takes it only for
    // a value's edit box), so that its arrow keys and Escape reach the designer from there.
    grid_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        if (!grid_->HasFocus())
            grid_->SetFocus();
        // Skip passes the click on to the grid's own handling; without it the click would move the
        // focus but choose no property.
        event.Skip();
    });
    book_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        // Page 1 is the preview, added second above. Going back to the layout does not stop a
        // running print, but opening the preview again starts a new one, as the project may have
        // changed meanwhile.
        if (event.GetSelection() == 1)
            RefreshPreview();
        event.Skip();
    });
    Bind(wxEVT_TIMER, &DesignerWindow::OnDataPreviewTimer, this, dataPreviewTimer_.GetId());
    // Buttons arrive here and the accelerator keys as menu events just below. Both carry the same
    // ids, so a key and its button run the same command.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { RunCommand(event.GetId()); });
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { RunCommand(event.GetId()); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // A close that cannot be vetoed skips the question, since its answer could not keep the
        // window open.
        if (event.CanVeto() && !ConfirmClose()) {
            event.Veto();
            return;
        }
        // EndModal is valid only for a dialog shown modally. Otherwise the window is just hidden,
        // not destroyed, and still belongs to whoever made it.
        if (IsModal())
            EndModal(wxID_OK);
        else
            Hide();
    });
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'S', wxID_SAVE},
        {wxACCEL_CTRL, 'Z', wxID_UNDO},
        {wxACCEL_CTRL, 'Y', wxID_REDO},
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'Z', wxID_REDO},
    };
    SetAcceleratorTable(wxAcceleratorTable(int(std::size(keys)), keys));
    // Escape is the Close button: it asks about unsaved changes too.
    SetEscapeId(wxID_CLOSE);

    // Fills the tree first, because the sash position on the next line is measured from the tree's
    // entries.
    RefreshAll();
    split_->SetSashPosition(TreeWidthForEntries());
    canvas_->SetFocus();
}

// Finds the width that shows the widest entry whole. With an indent of 16 and a spacing of 18 the
// lead is 34, so a text of 100 pixels at depth 2 needs 34 + 32 + 100 = 166. The margin and the
// scroll bar are added to that, and the sum is held between the two width limits.
int DesignerWindow::TreeWidthForEntries() const {
    // The indent of each level, the expander's place before the first, then the text.
    const int indent = int(tree_->GetIndent());
    const int lead = indent + int(tree_->GetSpacing());
    int widest = 0;
    // A std::function because the lambda calls itself by name. Collapsed children are measured
    // too, so opening a branch later does not need a wider tree.
    const std::function<void(const wxTreeItemId&, int)> walk = [&](const wxTreeItemId& item, int depth) {
        widest = std::max(widest, lead + depth * indent + tree_->GetTextExtent(tree_->GetItemText(item)).x);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree_->GetFirstChild(item, cookie); child.IsOk();
             child = tree_->GetNextChild(item, cookie))
            walk(child, depth + 1);
    };
    wxTreeItemIdValue cookie;
    // The root is hidden and takes no room, so the walk starts with its children at depth 0.
    const wxTreeItemId root = tree_->GetRootItem();
    if (root.IsOk())
        for (wxTreeItemId item = tree_->GetFirstChild(root, cookie); item.IsOk();
             item = tree_->GetNextChild(root, cookie))
            walk(item, 0);
    // A margin, and room for the scroll bar of a long tree.
    return std::clamp(widest + indent + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, tree_), kTreeMinWidth,
                      kTreeMaxWidth);
}

// Makes the row of buttons, whose ids are the commands RunCommand switches on. The wrap sizer
// moves buttons to a further row when the window is too narrow for one.
wxWindow* DesignerWindow::MakeCommands() {
    auto* panel = new wxPanel(this);
    auto* sizer = new wxWrapSizer(wxHORIZONTAL);
    const auto add = [&](int id, const wxString& label) {
        auto* button = new wxButton(panel, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        sizer->Add(button, 0, wxRIGHT | wxBOTTOM, 3);
    };
    const auto gap = [&] { sizer->AddSpacer(12); };
    add(wxID_SAVE, "&Save");
    add(wxID_SAVEAS, "Save &As...");
    gap();
    add(wxID_UNDO, "&Undo");
    add(wxID_REDO, "&Redo");
    gap();
    add(ID_ADD_TEXT, "Add &Text");
    add(ID_ADD_RECTANGLE, "Add Rectangle");
    add(ID_ADD_LINE, "Add Line");
    add(ID_ADD_BARCODE, "Add Barcode");
    add(ID_ADD_PICTURE, "Add Picture");
    add(wxID_DELETE, "&Delete");
    add(ID_EDIT_FORMULA, "Edit &Formula...");
    gap();
    // Only list projects get the column buttons; UpdateCommands copes with their absence by
    // testing what FindWindow returns.
    if (document_.GetProject().type == ProjectType::List) {
        add(ID_ADD_COLUMN, "Add &Column...");
        add(ID_REMOVE_COLUMN, "Remove Column");
        add(ID_COLUMN_LEFT, "Column Left");
        add(ID_COLUMN_RIGHT, "Column Right");
        add(ID_COLUMN_WIDER, "Wider");
        add(ID_COLUMN_NARROWER, "Narrower");
        gap();
    }
    add(wxID_CLOSE, "Close");
    panel->SetSizer(sizer);
    return panel;
}

// ---- Changes and refreshing ----

void DesignerWindow::Change(const wxString& what, const std::function<void(ProjectObject&)>& change) {
    // The edit runs once and at once, so callers may capture locals by reference and read what it
    // stored in them afterwards. The refresh that follows still uses the old selection, which is
    // why commands that add something call Select after this.
    document_.Change(what, change);
    RefreshAll();
}

// The order counts. The selection is put right first because the tree, the properties and the
// commands read it, and the samples are printed before the title, the page and the preview use the
// result. The preview comes last, as it may replace the status text that RefreshTitle sets.
void DesignerWindow::RefreshAll() {
    // With no object chosen (a project just opened, the chosen one deleted or undone) the
    // project itself is chosen, so that the tree and the properties show what can be edited.
    if (!selection_ || !Resolve(document_.Root(), *selection_))
        selection_ = ObjectPath{};
    // Replaces the pages whose first one RefreshPage hands to the canvas by pointer, so whoever
    // assigns print_ must call RefreshPage afterwards.
    print_ = PrintWithSamples(document_.GetProject(), document_.Path(), samples_);
    RefreshTree();
    RefreshProperties();
    RefreshPage();
    RefreshTitle();
    UpdateCommands();
    RefreshPreview();
}

// Builds a title such as "Designer - Invoice.lst *" and writes the result of the sample print to
// the status line.
void DesignerWindow::RefreshTitle() {
    wxString title = title_;
    title += " - " +
             (document_.HasPath() ? wxFileName(document_.Path()).GetFullName() : wxString("(new project)"));
    // The whole project text is compared with the saved one, so undoing back to the saved state
    // takes the star away again.
    if (document_.IsModified())
        title += " *";
    SetTitle(title);
    status_->SetLabel(print_.error.empty()
                          ? wxString::Format("%zu page(s) with the sample values", print_.pages.size())
                          : "The project cannot be drawn: " + print_.error);
}

// Enables the buttons by the present selection and history; it must run after a change to either.
void DesignerWindow::UpdateCommands() {
    const auto enable = [this](int id, bool on) {
        if (wxWindow* button = FindWindow(id))
            button->Enable(on);
    };
    enable(wxID_UNDO, document_.CanUndo());
    enable(wxID_REDO, document_.CanRedo());
    ProjectObject* table = nullptr;
    int column = 0;
    // True for a cell and also for the table itself, which stands for its last column. A table
    // without columns has nothing to act on, hence the ColumnCount test below, which reads `table`
    // only when this is true.
    const bool inTable = SelectedColumn(table, column);
    for (int id : {ID_REMOVE_COLUMN, ID_COLUMN_LEFT, ID_COLUMN_RIGHT, ID_COLUMN_WIDER, ID_COLUMN_NARROWER})
        enable(id, inTable && ColumnCount(*table) > 0);
    ProjectObject* list = nullptr;
    int index = 0;
    // Only an entry of a list can be deleted; a fixed member of an object, or the project itself,
    // leaves the button disabled.
    enable(wxID_DELETE, selection_ && ListEntryOf(document_.Root(), *selection_, list, index));
    const ProjectObject* selected = Selected();
    // A text object counts even without Contents of its own, because EditFormula then goes to its
    // first paragraph.
    enable(ID_EDIT_FORMULA, selected && (selected->FindProperty("Contents") || selected->type == "Text"));
}

// Rebuilds the tree from nothing. Deleting and selecting items can send selection events, and
// filling_ makes OnTreeSelection ignore them, so that the refill does not overwrite selection_.
// The freeze spares the user the flicker of the steps between.
void DesignerWindow::RefreshTree() {
    filling_ = true;
    tree_->Freeze();
    tree_->DeleteAllItems();
    const wxTreeItemId hidden = tree_->AddRoot("");
    wxTreeItemId selectedItem;
    const std::function<void(const wxTreeItemId&, const wxString&, const ProjectObject&, ObjectPath&)> fill =
        [&](const wxTreeItemId& parent, const wxString& memberName, const ProjectObject& object,
            ObjectPath& path) {
            // The item takes a copy of the path as it is now, since the recursion goes on changing
            // the one vector.
            const wxTreeItemId item =
                tree_->AppendItem(parent, LabelOf(memberName, object), -1, -1, new PathData(path));
            if (selection_ && *selection_ == path)
                selectedItem = item;
            // One count runs through the members and on through the list entries: with two
            // members, the first entry is step 2. SelectableBoxes builds its paths by the same
            // rule, so the two must be changed together.
            int index = 0;
            for (const auto& [name, member] : object.members) {
                path.push_back(index++);
                fill(item, name, *member, path);
                path.pop_back();
            }
            for (const auto& entry : object.items) {
                path.push_back(index++);
                fill(item, {}, *entry, path);
                path.pop_back();
            }
        };
    ObjectPath path;
    fill(hidden, "Project (" + reportlib::ProjectTypeName(document_.GetProject().type) + ")",
         document_.Root(), path);
    // New items start collapsed, so every refill opens all branches, also those the user had
    // closed.
    tree_->ExpandAll();
    if (selectedItem.IsOk()) {
        tree_->SelectItem(selectedItem);
        tree_->EnsureVisible(selectedItem);
    } else {
        // Without a chosen item the tree goes back to its top.
        wxTreeItemIdValue cookie;
        tree_->ScrollTo(tree_->GetFirstChild(hidden, cookie));
    }
    tree_->Thaw();
    filling_ = false;
}

// Fills the grid for the chosen object. A region gets the two choice lists for paper and
// orientation ahead of its plain properties.
void DesignerWindow::RefreshProperties() {
    grid_->Clear();
    const ProjectObject* object = Selected();
    if (!object)
        return;
    grid_->Append(new wxPropertyCategory(object->type, "@type"));
    if (object->type == "Region") {
        wxArrayString papers;
        for (const auto& paper : reportlib::KnownPapers())
            papers.Add(paper.name);
        // The paper is recognised by its extents, so the choice shown follows them even when they
        // were typed in by hand.
        const auto current = reportlib::PaperOfExtent(object->Number("Paper.Extent.Horizontal"),
                                                      object->Number("Paper.Extent.Vertical"));
        int chosen = wxNOT_FOUND;
        if (current)
            chosen = papers.Index(current->name);
        // "Custom" is offered only when no known size fits. It is put last, so with five known
        // papers its position is 5, one past the known ones, and ApplyProperty takes such a
        // position as a request to keep the extents.
        if (chosen == wxNOT_FOUND) {
            papers.Add("Custom");
            chosen = int(papers.size()) - 1;
        }
        auto* paper = new wxEnumProperty("Paper", kPaperEntry, papers);
        paper->SetChoiceSelection(chosen);
        grid_->Append(paper);
        wxArrayString orientations;
        orientations.Add("Portrait");
        orientations.Add("Landscape");
        auto* orientation = new wxEnumProperty("Orientation", kOrientationEntry, orientations);
        // Any stored value but "2", and also an absent one, shows as portrait.
        orientation->SetChoiceSelection(object->Property("Paper.Orientation") == "2" ? 1 : 0);
        grid_->Append(orientation);
    }
    // The property's name serves as both label and grid name, so the change event gives back the
    // very name to set on the object.
    for (const auto& [name, value] : object->props)
        grid_->Append(new wxStringProperty(name, name, value));
    // The names whole (the long "Paper.PrintableArea..." ones of a region), while the values keep
    // at least a third of the grid.
    grid_->SetSplitterLeft(true);
    // A grid 330 pixels wide lets the names have at most 220.
    const int widest = grid_->GetClientSize().x * 2 / 3;
    if (grid_->GetSplitterPosition() > widest)
        grid_->SetSplitterPosition(widest);
}

void DesignerWindow::RefreshPage() {
    // A4 portrait in millimetres, so that both sizes hold a value before PaperSizeMm gets them by
    // reference.
    double width = 210, height = 297;
    PaperSizeMm(document_.GetProject(), width, height);
    // A print without pages passes null, so that the canvas does not keep a pointer to a page that
    // is gone.
    canvas_->SetPage(print_.pages.empty() ? nullptr : &print_.pages.front(), width, height);
}

void DesignerWindow::RefreshPreview() {
    // Pages of an earlier state of the project are not shown again.
    dataPages_.reset();
    // While the layout is in front no print is started, as this runs after every edit and a print
    // for each would be wasted. A print that is still being polled is told to stop but not waited
    // for; the next Start does the waiting.
    if (book_->GetSelection() != 1) {
        if (dataPreviewTimer_.IsRunning()) {
            dataPreviewTimer_.Stop();
            dataPreview_.Abort();
        }
        return;
    }
    // The sample pages appear at once and stay until the data file's pages come, or for good when
    // no print can be started.
    preview_->SetPages(print_.pages, print_.error);
    // When Start is refused, as for labels and cards, the status line keeps the sample page count
    // that RefreshTitle wrote.
    if (!print_.error.empty() || !dataPreview_.Start(document_.GetProject(), document_.Path()))
        return;
    status_->SetLabel("Printing the preview with the data file's rows...");
    // The pages are made on a thread of the program, while controls may be touched only on the
    // window's own thread, so the result is fetched by asking ten times a second.
    dataPreviewTimer_.Start(100);
}

void DesignerWindow::OnDataPreviewTimer(wxTimerEvent&) {
    switch (dataPreview_.Poll()) {
    case DataPreview::State::Printed:
        dataPreviewTimer_.Stop();
        // Keeps a share in the pages, so that they live on here even when the link receives
        // others.
        dataPages_ = dataPreview_.Pages();
        preview_->SetPages(*dataPages_, wxString());
        status_->SetLabel(wxString::Format("%zu page(s) with the data file's rows", dataPages_->size()));
        break;
    case DataPreview::State::Failed:
        // Polling ends here too; the sample pages set by RefreshPreview are still in the view, so
        // only the status text changes.
        dataPreviewTimer_.Stop();
        status_->SetLabel("The data file's rows could not be printed: the preview shows the sample values");
        break;
    default:
        break;
    }
}

// ---- Selection ----

ProjectObject* DesignerWindow::Selected() const {
    // Looked up anew on each call and null when the path leads nowhere. The pointer must not be
    // kept across an edit or an undo.
    return selection_ ? Resolve(*document_.GetProject().root, *selection_) : nullptr;
}

// Chooses an object from code or from the canvas. The project is unchanged, so nothing is printed
// again; only the parts that show the selection are refreshed.
void DesignerWindow::Select(const std::optional<ObjectPath>& path) {
    // A click beside every object chooses the project itself.
    selection_ = path.value_or(ObjectPath{});
    RefreshTree();
    RefreshProperties();
    UpdateCommands();
    canvas_->Refresh();
}

// Handles the user's choice in the tree. It does not call Select, because that would delete and
// refill the tree from inside the tree's own event.
void DesignerWindow::OnTreeSelection(wxTreeEvent& event) {
    if (filling_)
        return;
    const wxTreeItemId item = event.GetItem();
    // An item that carries no path, like the hidden root, gives null and is ignored.
    auto* data = item.IsOk() ? dynamic_cast<PathData*>(tree_->GetItemData(item)) : nullptr;
    if (!data)
        return;
    selection_ = data->path;
    RefreshProperties();
    UpdateCommands();
    canvas_->Refresh();
}

// Gives the point that object positions count from, in millimetres. A label's objects are placed
// relative to the label, and the canvas shows them in the first label of the sheet; for lists and
// cards it is the corner of the page.
void DesignerWindow::ObjectOrigin(double& x, double& y) const {
    x = y = 0;
    if (document_.GetProject().type == ProjectType::Label) {
        const pagedevice::Rect first =
            reportlib::LabelSheet::FromProject(*document_.GetProject().root).SlotBox(0);
        x = first.left;
        y = first.top;
    }
}

// Lists what can be picked on the page and rebuilds boxPaths_ beside it, so that a box's id is the
// position of its path. Methods that receive an id run this again first, which gives the same
// numbers as long as the project has not changed.
std::vector<LayoutCanvasHost::Box> DesignerWindow::SelectableBoxes() {
    std::vector<Box> boxes;
    boxPaths_.clear();
    ProjectObject& root = document_.Root();
    ProjectObject* objects = PageObjects(root);
    if (!objects)
        return boxes;
    double originX = 0, originY = 0;
    ObjectOrigin(originX, originY);
    ObjectPath objectsPath;
    PathOf(root, objects, objectsPath);
    for (size_t i = 0; i < objects->items.size(); ++i) {
        const ProjectObject& object = *objects->items[i];
        ObjectPath path = objectsPath;
        // Entries are numbered after the list's members: with one member, the third object is step
        // 1 + 2 = 3.
        path.push_back(int(objects->members.size() + i));
        boxes.push_back({int(boxPaths_.size()),
                         {originX + Mm(object, "Position.Left"), originY + Mm(object, "Position.Top"),
                          Mm(object, "Position.Width"), Mm(object, "Position.Height")},
                         true});
        boxPaths_.push_back(path);
    }
    // The columns of the first table, across the container, after the objects: they are
    // picked before the container that holds them.
    ProjectObject* container = ContainerOf(root, false);
    ProjectObject* table = container ? FirstTable(*container) : nullptr;
    if (!table)
        return boxes;
    const auto lines = ColumnLines(*table);
    // The line with the most cells supplies the columns, and of equals the later one: lines with
    // 4, 5 and 5 cells give the third.
    const ProjectObject* widest = nullptr;
    for (const ProjectObject* line : lines)
        // The data line's cells where a header line has as many.
        if (!widest || line->Member("Fields")->items.size() >= widest->Member("Fields")->items.size())
            widest = line;
    if (!widest)
        return boxes;
    // Columns store a width but no position, so their places are added up from the container's
    // left edge. At 10 mm, widths of 30000 and 20000 put the columns at 10 and 40 mm.
    double x = Mm(*container, "Position.Left");
    const ProjectObject* fields = widest->Member("Fields");
    for (size_t i = 0; i < fields->items.size(); ++i) {
        // A cell without a Width counts with the width of a new column, so that it can still be
        // picked.
        const double width = fields->items[i]->Number("Width", kNewColumnWidth) / 1000.0;
        ObjectPath path;
        PathOf(root, fields->items[i].get(), path);
        boxes.push_back({int(boxPaths_.size()),
                         {x, Mm(*container, "Position.Top"), width, Mm(*container, "Position.Height")},
                         false});
        boxPaths_.push_back(path);
        x += width;
    }
    return boxes;
}

// Finds the box to mark for the selection, first by an equal path and then by column.
std::optional<int> DesignerWindow::SelectedBox() {
    if (!selection_)
        return std::nullopt;
    // Called for boxPaths_ alone, which may still describe the project before the last edit.
    SelectableBoxes();
    for (size_t i = 0; i < boxPaths_.size(); ++i)
        if (boxPaths_[i] == *selection_)
            return int(i);
    // A cell of another line of the table shows as its column.
    ProjectObject* table = nullptr;
    int column = 0;
    // The boxes come from one line of the table only, so a cell chosen in another line matches by
    // its column number within the same table. The table itself is marked at its last column.
    if (SelectedColumn(table, column)) {
        for (size_t i = 0; i < boxPaths_.size(); ++i) {
            ProjectObject* list = nullptr;
            int index = 0;
            if (ListEntryOf(document_.Root(), boxPaths_[i], list, index) && list->type == "Fields" &&
                index == column && EnclosingOfType(document_.Root(), boxPaths_[i], "Table") == table)
                return int(i);
        }
    }
    return std::nullopt;
}

void DesignerWindow::SelectBox(std::optional<int> id) {
    SelectableBoxes();
    // A number outside the list chooses the project, as a click on the empty page does.
    if (id && size_t(*id) < boxPaths_.size())
        Select(boxPaths_[size_t(*id)]);
    else
        Select(std::nullopt);
}

// Takes over a box that was moved or resized on the canvas, with the rectangle in page
// millimetres. For a column only the width is used, because its place follows from the columns
// before it.
void DesignerWindow::PlaceBox(int id, const pagedevice::Rect& rect) {
    SelectableBoxes();
    if (id < 0 || size_t(id) >= boxPaths_.size())
        return;
    // A copy, because the refresh inside Change may rebuild boxPaths_ while the path is still in
    // use.
    const ObjectPath path = boxPaths_[size_t(id)];
    ProjectObject* list = nullptr;
    int column = 0;
    if (ListEntryOf(document_.Root(), path, list, column) && list->type == "Fields") {
        ObjectPath tablePath;
        PathOf(document_.Root(), EnclosingOfType(document_.Root(), path, "Table"), tablePath);
        Change("Column Width", [&](ProjectObject& root) {
            if (ProjectObject* table = Resolve(root, tablePath))
                SetColumnWidth(*table, column, Units(rect.width));
        });
        return;
    }
    double originX = 0, originY = 0;
    ObjectOrigin(originX, originY);
    // The origin that SelectableBoxes added is taken off again: with the first label at 8 mm, a
    // box dropped at 13 mm is stored as 5000.
    Change("Move", [&](ProjectObject& root) {
        if (ProjectObject* object = Resolve(root, path)) {
            object->SetProperty("Position.Left", wxString::Format("%ld", Units(rect.left - originX)));
            object->SetProperty("Position.Top", wxString::Format("%ld", Units(rect.top - originY)));
            object->SetProperty("Position.Width", wxString::Format("%ld", Units(rect.width)));
            object->SetProperty("Position.Height", wxString::Format("%ld", Units(rect.height)));
        }
    });
}

// Moves or resizes the selection by whole steps of dx and dy. For a column, a step sideways moves
// it by one place or changes its width.
void DesignerWindow::NudgeSelection(int dx, int dy, bool resize) {
    ProjectObject* table = nullptr;
    int column = 0;
    // SelectedColumn also accepts the table itself, which is excluded here so that a nudge does
    // not act on its last column.
    if (SelectedColumn(table, column) && Selected() && Selected()->type != "Table") {
        // Columns have no vertical place or height of their own, so a step up or down does
        // nothing.
        if (dx == 0)
            return;
        ColumnCommand(resize ? (dx > 0 ? ID_COLUMN_WIDER : ID_COLUMN_NARROWER)
                             : (dx > 0 ? ID_COLUMN_RIGHT : ID_COLUMN_LEFT));
        return;
    }
    ProjectObject* object = Selected();
    // An object without a position cannot be placed on the page, and setting one would add a
    // property it does not have.
    if (!object || !object->FindProperty("Position.Left"))
        return;
    const ObjectPath path = *selection_;
    Change(resize ? "Resize" : "Move", [&](ProjectObject& root) {
        ProjectObject* target = Resolve(root, path);
        // One step is 1000 units, a millimetre, and `least` is the floor: a width of 1500 made one
        // step smaller stops at 1000 instead of 500, and a position stops at 0.
        const auto shift = [&](const char* property, int by, long least) {
            target->SetProperty(
                property, wxString::Format("%ld", std::max(least, target->Number(property) + by * 1000L)));
        };
        if (resize) {
            shift("Position.Width", dx, 1000);
            shift("Position.Height", dy, 1000);
        } else {
            shift("Position.Left", dx, 0);
            shift("Position.Top", dy, 0);
        }
    });
}

// Deletes the chosen list entry. A cell goes through ColumnCommand instead, so that the column is
// removed from the table as a whole and not from a single line.
void DesignerWindow::DeleteSelection() {
    ProjectObject* table = nullptr;
    int column = 0;
    if (SelectedColumn(table, column) && Selected() && Selected()->type != "Table") {
        ColumnCommand(ID_REMOVE_COLUMN);
        return;
    }
    ProjectObject* list = nullptr;
    int index = 0;
    if (!selection_ || !ListEntryOf(document_.Root(), *selection_, list, index))
        return;
    // Without its last step the path leads to the list. `index` already counts entries alone: in a
    // list with one member, step 2 is entry 1.
    ObjectPath listPath(selection_->begin(), selection_->end() - 1);
    Change("Delete", [&](ProjectObject& root) {
        ProjectObject* entries = Resolve(root, listPath);
        entries->items.erase(entries->items.begin() + index);
    });
    // The old path may now lead to the next entry, which would then look chosen. Clearing it makes
    // the second refresh choose the project.
    selection_.reset();
    RefreshAll();
}

std::vector<pagedevice::Rect> DesignerWindow::GuideBoxes() {
    std::vector<pagedevice::Rect> guides;
    if (document_.GetProject().type != ProjectType::Label)
        return guides;
    const auto sheet = reportlib::LabelSheet::FromProject(*document_.GetProject().root);
    // Only label projects have guides, one for each label on the sheet. The cap of 1000 keeps a
    // sheet of tiny labels from flooding the canvas.
    for (int slot = 0; slot < std::min(sheet.SlotsPerPage(), 1000); ++slot)
        guides.push_back(sheet.SlotBox(slot));
    return guides;
}

// ---- Properties ----

void DesignerWindow::OnPropertyChanged(wxPropertyGridEvent& event) {
    if (!selection_ || !event.GetProperty())
        return;
    // Path, name and value are copied now, because the selection and the grid's property may be
    // different or gone when the postponed call runs.
    const ObjectPath path = *selection_;
    const wxString name = event.GetPropertyName();
    wxString value = event.GetProperty()->GetValueAsString();
    // The choice's position is passed on and not its displayed text, so ApplyProperty can index
    // the list of known papers directly.
    if (name == kPaperEntry || name == kOrientationEntry)
        value = wxString::Format("%d", event.GetProperty()->GetChoiceSelection());
    // The grid is filled again after the change: not from inside its own event.
    CallAfter([this, path, name, value] { ApplyProperty(path, name, value); });
}

// Writes one value from the grid into the project. Paper and orientation change several properties
// of the region within one history step; any other name sets that property alone.
void DesignerWindow::ApplyProperty(const ObjectPath& path, const wxString& name, const wxString& value) {
    if (name == kPaperEntry || name == kOrientationEntry) {
        long choice = 0;
        value.ToLong(&choice);
        Change(name == kPaperEntry ? "Paper" : "Orientation", [&](ProjectObject& root) {
            ProjectObject* region = Resolve(root, path);
            if (!region)
                return;
            // For a change of orientation this is the sheet the region already has, found by its
            // extents; for a change of paper it is replaced below.
            auto paper = reportlib::PaperOfExtent(region->Number("Paper.Extent.Horizontal"),
                                                  region->Number("Paper.Extent.Vertical"));
            if (name == kPaperEntry) {
                const auto& papers = reportlib::KnownPapers();
                // A position past the known papers is "Custom". Nothing is changed, so the
                // document adds no step either.
                if (choice < 0 || size_t(choice) >= papers.size())
                    return; // "Custom": the extents stay as they are
                paper = papers[size_t(choice)];
            } else {
                // Written before ApplyPaper, which is given only the region and the paper and so
                // can learn the orientation from nowhere else.
                region->SetProperty("Paper.Orientation", choice == 1 ? "2" : "1");
            }
            if (paper) {
                reportlib::ApplyPaper(*region, *paper);
            } else {
                // A sheet of no known size: its extents are swapped for the other orientation.
                const long horizontal = region->Number("Paper.Extent.Horizontal");
                const long vertical = region->Number("Paper.Extent.Vertical");
                // Swaps only when the sheet does not lie the chosen way yet. For landscape, 100000
                // by 150000 becomes 150000 by 100000; choosing landscape again finds the width
                // larger and leaves it.
                if ((choice == 1) == (horizontal < vertical)) {
                    region->SetProperty("Paper.Extent.Horizontal", wxString::Format("%ld", vertical));
                    region->SetProperty("Paper.Extent.Vertical", wxString::Format("%ld", horizontal));
                }
            }
        });
        return;
    }
    Change("Change " + name, [&](ProjectObject& root) {
        // The path is looked up again because this call was postponed, and the object may have
        // gone in the meantime.
        if (ProjectObject* object = Resolve(root, path))
            object->SetProperty(name, value);
    });
}

// ---- Commands ----

void DesignerWindow::RunCommand(int id) {
    // Buttons, accelerator keys and column nudges end in the same methods, so a command behaves
    // alike however it was given.
    switch (id) {
    case wxID_SAVE:
        Save(false);
        break;
    case wxID_SAVEAS:
        Save(true);
        break;
    case wxID_UNDO:
        // An undo replaces the whole project, so everything is refreshed. The selection is a path
        // and is kept if it still leads to an object; otherwise RefreshAll chooses the project.
        if (document_.Undo())
            RefreshAll();
        break;
    case wxID_REDO:
        if (document_.Redo())
            RefreshAll();
        break;
    case ID_ADD_TEXT:
        AddObject("Text");
        break;
    case ID_ADD_RECTANGLE:
        AddObject("Rectangle");
        break;
    case ID_ADD_LINE:
        AddObject("Line");
        break;
    case ID_ADD_BARCODE:
        AddObject("Barcode");
        break;
    case ID_ADD_PICTURE:
        AddObject("Drawing");
        break;
    case wxID_DELETE:
        DeleteSelection();
        break;
    case ID_EDIT_FORMULA:
        EditFormula();
        break;
    case ID_ADD_COLUMN:
        AddColumn();
        break;
    case ID_REMOVE_COLUMN:
    case ID_COLUMN_LEFT:
    case ID_COLUMN_RIGHT:
    case ID_COLUMN_WIDER:
    case ID_COLUMN_NARROWER:
        ColumnCommand(id);
        break;
    case wxID_CLOSE:
        // Close sends the close event, whose handler asks about unsaved changes, so this must not
        // end the dialog directly.
        Close();
        break;
    default:
        break;
    }
}

// Saves the project and returns true only when the file was written. A cancelled file choice
// returns false without a message, a failed write shows one.
bool DesignerWindow::Save(bool askName) {
    wxString path = document_.Path();
    const ProjectType type = document_.GetProject().type;
    if (askName || path.empty()) {
        ui::FileChoice choice;
        choice.open = false;
        choice.title = "Save Project As";
        // A new project goes to the working folder, which the report commands make the report folder.
        choice.defaultFolder = path.empty() ? wxGetCwd() : wxFileName(path).GetPath();
        choice.defaultName =
            path.empty() ? "New Project." + ExtensionOf(type) : wxFileName(path).GetFullName();
        choice.filter = FilterOf(type);
        choice.mustExist = false;
        wxString chosen;
        if (!ui::UserInterface().ChooseFile(choice, chosen) || chosen.empty())
            return false;
        wxFileName name(chosen);
        // A name typed without an extension gets that of the project type; a different one typed
        // by the user is kept.
        if (!name.HasExt())
            name.SetExt(ExtensionOf(type));
        // A relative name counts from the folder the file dialog was opened on, not from whatever
        // the working folder is by then.
        if (!name.IsAbsolute())
            name.MakeAbsolute(choice.defaultFolder);
        path = name.GetFullPath();
    }
    wxString error;
    // SaveAs takes the new name over only after the file was written, so a failure leaves the
    // document tied to its old file.
    const bool saved = path == document_.Path() ? document_.Save(error) : document_.SaveAs(path, error);
    if (!saved) {
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    RefreshTitle();
    return true;
}

bool DesignerWindow::ConfirmClose() {
    if (!document_.IsModified())
        return true;
    switch (AfxMessageBox("Save the changes to the project?", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        // If the user cancels the file name or the write fails, this is false and the window stays
        // open with the changes.
        return Save(false);
    case IDNO:
        return true;
    default:
        return false;
    }
}

// Adds an object of the given type with a starting size and place, then selects it so that its
// properties can be edited at once.
void DesignerWindow::AddObject(const wxString& type) {
    ObjectPath added;
    Change("Add " + type, [&](ProjectObject& root) {
        ProjectObject* objects = PageObjects(root);
        if (!objects)
            objects = root.AddMember("Objects", reportlib::MakeList("Objects"));
        auto object = reportlib::MakeObject(type);
        const long count = long(objects->items.size());
        object->SetProperty("Name", type + wxString::Format(" %ld", count + 1));
        // Each new object is set 3 mm further right and down, so that it does not hide the one
        // before. The first lies at 5 mm, the eighth at 26 mm, and the ninth starts at 5 mm again.
        object->SetProperty("Position.Left", wxString::Format("%ld", 5000 + (count % 8) * 3000));
        object->SetProperty("Position.Top", wxString::Format("%ld", 5000 + (count % 8) * 3000));
        object->SetProperty("Position.Width", type == "Line" ? "40000" : "50000");
        object->SetProperty("Position.Height", type == "Line" ? "0" : type == "Text" ? "8000" : "15000");
        if (type == "Text") {
            // A text object keeps its contents in paragraphs, so it gets one to start with. This
            // relies on MakeObject giving a "Text" its "Paragraphs" list.
            auto paragraph = reportlib::MakeObject("Paragraph");
            paragraph->SetProperty("Contents", "'Text'");
            paragraph->SetProperty("Font.Size", "10.0");
            object->Member("Paragraphs")->items.push_back(std::move(paragraph));
        } else if (type == "Barcode" || type == "Drawing") {
            // Set although it is empty, because the grid lists only properties that exist and the
            // formula button asks for this one.
            object->SetProperty("Contents", "");
        }
        if (type == "Rectangle")
            object->SetProperty("Filling.Style", "0");
        objects->items.push_back(std::move(object));
        // The path can be worked out only now, as it depends on the object's place in the list.
        PathOf(root, objects->items.back().get(), added);
    });
    Select(added);
}

// Finds the table and column that the selection stands for. For the table itself it is the last
// column, or -1 when there is none. The two results mean something only when this returns true,
// since a failed search may have written to both.
bool DesignerWindow::SelectedColumn(ProjectObject*& table, int& column) const {
    if (!selection_)
        return false;
    ProjectObject& root = *document_.GetProject().root;
    table = EnclosingOfType(root, *selection_, "Table");
    if (!table)
        return false;
    ProjectObject* selected = Selected();
    if (selected == table) {
        column = ColumnCount(*table) - 1;
        return true;
    }
    // A cell of a header or data line of that table.
    ProjectObject* list = nullptr;
    // Shortens the path from its end until it names an entry of a "Fields" list, so something
    // chosen inside a cell counts as that cell.
    for (size_t length = selection_->size(); length > 0; --length) {
        const ObjectPath prefix(selection_->begin(), selection_->begin() + long(length));
        if (ListEntryOf(root, prefix, list, column) && list->type == "Fields") {
            // The path ends in line, "Fields", cell, so the line is two steps up. A cell in a line
            // that ColumnLines does not return is no column.
            ProjectObject* line = Resolve(root, ObjectPath(prefix.begin(), prefix.end() - 2));
            const auto lines = ColumnLines(*table);
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        }
    }
    return false;
}

// Lets the user pick a name and inserts a column for it after the chosen one, or at the end of the
// first table when no column is chosen.
void DesignerWindow::AddColumn() {
    NamePickerDialog picker(this, "Add Column", names_);
    if (picker.ShowModal() != wxID_OK)
        return;
    const wxString name = picker.GetName();
    // "Customer.City" gives the caption "City". A name without a dot gives an empty text here and
    // serves as the caption itself.
    wxString caption = name.AfterFirst('.');
    if (caption.empty())
        caption = name;
    ProjectObject* table = nullptr;
    int column = -1;
    const bool inTable = SelectedColumn(table, column);
    ObjectPath tablePath;
    if (inTable)
        PathOf(document_.Root(), table, tablePath);
    ObjectPath added;
    Change("Add Column", [&](ProjectObject& root) {
        ProjectObject* target = inTable ? Resolve(root, tablePath) : nullptr;
        if (!target) {
            // The first table of the project, made in a report container when there is none.
            ProjectObject* container = ContainerOf(root, true);
            target = FirstTable(*container);
            if (!target) {
                container->Member("SubItems")->items.push_back(reportlib::MakeObject("Table"));
                target = container->Member("SubItems")->items.back().get();
            }
            // Appends at the end: three columns give 2 and so place 3, and a new table gives -1
            // and so place 0.
            column = ColumnCount(*target) - 1;
        }
        const int at = column + 1;
        // The qualified name is needed, because inside this class plain AddColumn means the method
        // without arguments.
        reportdesigner::AddColumn(*target, at, caption, name);
        // The new data cell is selected.
        for (ProjectObject* line : ColumnLines(*target)) {
            // The first line whose cell at the new place holds the picked name supplies the
            // selection. If none does, `added` stays empty, and an empty path selects the project.
            const auto& cells = line->Member("Fields")->items;
            if (added.empty() && size_t(at) < cells.size() && cells[size_t(at)]->Property("Contents") == name)
                PathOf(root, cells[size_t(at)].get(), added);
        }
    });
    Select(added);
}

// Removes, moves or resizes the chosen column in one history step, then selects the cell where it
// ended up.
void DesignerWindow::ColumnCommand(int id) {
    ProjectObject* table = nullptr;
    int column = 0;
    // A table without columns reports -1, which must not reach the column functions.
    if (!SelectedColumn(table, column) || column < 0)
        return;
    ObjectPath tablePath;
    PathOf(document_.Root(), table, tablePath);
    // The selected cell's line and list position, to select the cell again where it went.
    const ObjectPath selected = *selection_;
    // Changes only when MoveColumn reports success, so a refused move keeps the same cell
    // selected.
    int target = column;
    const wxString what = id == ID_REMOVE_COLUMN  ? "Remove Column"
                          : id == ID_COLUMN_LEFT  ? "Move Column"
                          : id == ID_COLUMN_RIGHT ? "Move Column"
                                                  : "Column Width";
    Change(what, [&](ProjectObject& root) {
        ProjectObject* t = Resolve(root, tablePath);
        switch (id) {
        case ID_REMOVE_COLUMN:
            RemoveColumn(*t, column);
            break;
        case ID_COLUMN_LEFT:
            if (MoveColumn(*t, column, column - 1))
                target = column - 1;
            break;
        case ID_COLUMN_RIGHT:
            if (MoveColumn(*t, column, column + 1))
                target = column + 1;
            break;
        case ID_COLUMN_WIDER:
            // The buttons work in steps of 1000 units, one millimetre.
            SetColumnWidth(*t, column, ColumnWidth(*t, column) + 1000);
            break;
        case ID_COLUMN_NARROWER:
            SetColumnWidth(*t, column, ColumnWidth(*t, column) - 1000);
            break;
        }
    });
    if (id == ID_REMOVE_COLUMN) {
        // The removed cell cannot stay selected. With the table chosen instead, pressing the
        // button again takes the last column.
        Select(tablePath);
    } else if (selected != tablePath && !selected.empty()) {
        // Used only when the table itself was not the selection; in that case the table simply
        // stays selected.
        ObjectPath moved = selected;
        // The cell's step in its line's "Fields" is the list position (the list has no members).
        moved.back() = target;
        for (size_t i = 0; i < selected.size(); ++i) {
            ProjectObject* list = nullptr;
            int index = 0;
            const ObjectPath prefix(selected.begin(), selected.begin() + long(i + 1));
            if (ListEntryOf(document_.Root(), prefix, list, index) && list->type == "Fields") {
                // Cuts the path off at the cell, so a selection deeper inside it becomes the cell
                // itself, and then puts in the new position.
                moved = prefix;
                moved.back() = int(list->members.size()) + target;
                break;
            }
        }
        Select(moved);
    }
}

// Opens the formula dialog on the chosen object's Contents and writes the result back as one
// history step.
void DesignerWindow::EditFormula() {
    ProjectObject* object = Selected();
    if (!object || !selection_)
        return;
    ObjectPath path = *selection_;
    // A text object's formula is that of its first paragraph.
    if (object->type == "Text" && !object->FindProperty("Contents")) {
        ProjectObject* paragraphs = object->Member("Paragraphs");
        if (!paragraphs)
            return;
        if (paragraphs->items.empty()) {
            // A text without paragraphs gets an empty one to edit. This is a history step of its
            // own, made before the dialog opens.
            Change("Add Paragraph", [&](ProjectObject& root) {
                auto paragraph = reportlib::MakeObject("Paragraph");
                paragraph->SetProperty("Contents", "");
                Resolve(root, path)->Member("Paragraphs")->items.push_back(std::move(paragraph));
            });
            // Both pointers are looked up again after the edit instead of trusting those from
            // before it.
            object = Resolve(document_.Root(), path);
            paragraphs = object->Member("Paragraphs");
        }
        path.clear();
        // From here on the path leads to the paragraph, so the formula is written there and not to
        // the text object.
        PathOf(document_.Root(), paragraphs->items.front().get(), path);
        object = paragraphs->items.front().get();
    }
    FormulaDialog dialog(this, object->Property("Contents"), names_, SumVariables(document_.Root()));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString formula = dialog.GetFormula();
    // Accepting the dialog with the formula unchanged leaves the project text the same, so no step
    // is added.
    Change("Edit Formula", [&](ProjectObject& root) {
        if (ProjectObject* target = Resolve(root, path))
            target->SetProperty("Contents", formula);
    });
}

} // namespace reportdesigner
