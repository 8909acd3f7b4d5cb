// The report designer driven by a user's clicks and keys: a column added to a list project from
// the declared names, saved, read back and undone; objects moved and sized with the mouse and
// the keys; a label sheet changed and printed with its new geometry; a card's formula picked
// from the names with their samples.
#include "platform/reportlib/designer/DesignerWindow.h"
#include "platform/reportlib/designer/ReportDesigner.h"
#include "platform/reportlib/designer/TableColumns.h"

#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportLib.h"
#include "tests/support/PdfTools.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/UiInput.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace {

using namespace reportdesigner;
using reportlib::Project;
using reportlib::ProjectObject;
using reportlib::ProjectType;
using namespace testing_support;

// The samples are what the tests look for on the drawn pages. The order counts too: the formula
// test double-clicks row 1 of the name list and expects Asset.SerialNumber.
const DeclaredNames kNames = {
    {"Asset.Description", "Oak desk", 0, false},
    {"Asset.SerialNumber", "SN-4711", 0, false},
    {"Asset.Value", "1250", 0x8000000, false},
    {"Asset.Location", "Study", 0, false},
};

// The names as label and card projects get them: fields.
DeclaredNames AsFields(DeclaredNames names) {
    // Works on its own copy, so kNames keeps its entries without the field flag for the list
    // projects.
    for (DeclaredName& name : names)
        name.field = true;
    return names;
}

// The list takes ownership. The returned reference stays valid when the list grows, since the
// vector moves only the pointers and not the objects.
ProjectObject& Add(ProjectObject& list, std::unique_ptr<ProjectObject> object) {
    list.items.push_back(std::move(object));
    return *list.items.back();
}

// Measures are thousandths of a millimetre, so 10000 is 10 mm. Properties are stored as text,
// hence the formatting.
void Place(ProjectObject& object, long left, long top, long width, long height) {
    object.SetProperty("Position.Left", wxString::Format("%ld", left));
    object.SetProperty("Position.Top", wxString::Format("%ld", top));
    object.SetProperty("Position.Width", wxString::Format("%ld", width));
    object.SetProperty("Position.Height", wxString::Format("%ld", height));
}

// The contents are a formula: "'Inventory'" with its inner quotes prints that word, while
// "Asset.Description" prints the field's value. Each text is named "Title", which the mouse test
// uses to find it.
ProjectObject& AddText(ProjectObject& root, const wxString& contents, long left, long top) {
    ProjectObject& text = Add(*root.Member("Objects"), reportlib::MakeObject("Text"));
    text.SetProperty("Name", "Title");
    Place(text, left, top, 60000, 10000);
    auto paragraph = reportlib::MakeObject("Paragraph");
    paragraph->SetProperty("Contents", contents);
    text.Member("Paragraphs")->items.push_back(std::move(paragraph));
    return text;
}

// A list project with a title and a table of one column, the item descriptions.
Project ListProject() {
    Project project = reportlib::NewProject(ProjectType::List);
    ProjectObject& root = *project.root;
    AddText(root, "'Inventory'", 10000, 8000);
    ProjectObject& container = Add(*root.Member("Objects"), reportlib::MakeObject("ReportContainer"));
    Place(container, 10000, 30000, 190000, 200000);
    ProjectObject& table = Add(*container.Member("SubItems"), reportlib::MakeObject("Table"));
    table.SetProperty("TableID", "Asset");
    // One call gives both the header cell with the caption and the data cell with the formula; the
    // tests rely on finding the two at the same index.
    reportdesigner::AddColumn(table, 0, "Description", "Asset.Description", 50000);
    return project;
}

// Returns the path so that a call can stand directly inside Open. The check is an EXPECT because
// gtest's ASSERT macros cannot be used in a function that returns a value.
wxString Write(const Project& project, const wxString& path) {
    wxString error;
    EXPECT_TRUE(reportlib::WriteProjectFile(path, project, error)) << error;
    return path;
}

Project Read(const wxString& path) {
    Project project;
    wxString error;
    EXPECT_TRUE(reportlib::ReadProjectFile(path, project, error)) << error;
    return project;
}

// The project is const, but its objects hang on a pointer, so the table returned can still be
// changed; the reorder test adds a column through it. A project without a container throws, as
// there is no table to refer to.
ProjectObject& FirstTable(const Project& project) {
    for (const auto& object : project.root->Member("Objects")->items)
        if (object->type == "ReportContainer")
            return *object->Member("SubItems")->items.front();
    throw std::runtime_error("no table");
}

// Gives the formulas of the first data line in column order, read from the project and not from
// the drawn page. Comparing the whole vector therefore checks order and count together.
std::vector<wxString> DataCells(const Project& project) {
    std::vector<wxString> cells;
    const ProjectObject* data = FirstTable(project).Member("Lines")->Member("Data");
    for (const auto& cell : data->items.front()->Member("Fields")->items)
        cells.push_back(cell->Property("Contents"));
    return cells;
}

// Looks at the pages the window draws, so it shows that a change in the project has reached the
// layout, which DataCells cannot tell.
bool PrintedText(const DesignerWindow& window, const wxString& fragment) {
    for (const auto& page : window.Print().pages)
        if (page.FindText(fragment))
            return true;
    return false;
}

// Waits about 200 ms in ten short rounds. Events are handled between the sleeps, so pending
// painting gets done; one long sleep would hold it up.
void Pause() {
    for (int round = 0; round < 10; ++round) {
        wxMilliSleep(20);
        wxTheApp->Yield(true);
    }
}

class DesignerWindowTest : public ::testing::Test {
protected:
    void Open(const wxString& path, const DeclaredNames& names, const wxString& title = "Designer") {
        // The window is built from the fixture's copy, which outlives it, and not from the
        // caller's argument, which may be a temporary such as the result of AsFields.
        names_ = names;
        Project project = Read(path);
        window = std::make_unique<DesignerWindow>(nullptr, title, DesignerDocument(std::move(project), path),
                                                  names_);
        // The tests send mouse and key input, so the window has to be shown and active before any
        // of it is sent.
        ASSERT_TRUE(ShowAndActivate(*window));
        WaitForIdle();
    }
    void TearDown() override {
        if (window) {
            window->Hide();
            window.reset();
        }
    }
    // The page box of an object of the project, by a test of its own.
    std::optional<LayoutCanvasHost::Box> BoxOf(const std::function<bool(const ProjectObject&)>& wanted) {
        // Goes from the boxes drawn on the page back to the project's objects and returns the
        // first that fits. Boxes describe the layout of the moment, so tests ask again after each
        // change. A column is found by its data formula, since its header cell holds a quoted
        // caption.
        for (const auto& box : window->BoxesOnPage()) {
            const ProjectObject* object =
                reportdesigner::Resolve(*window->Document().GetProject().root, window->BoxPath(box.id));
            if (object && wanted(*object))
                return box;
        }
        return std::nullopt;
    }
    wxPoint Centre(const LayoutCanvasHost::Box& box) {
        const wxRect rect = window->Layout()->WindowRect(box.rect);
        // The middle of small boxes, but never more than 40 pixels from the left and 20 from the
        // top. A box of 60 x 12 is hit at (30, 6), a column of 150 x 600 at (40, 20).
        return wxPoint(rect.x + std::min(rect.width / 2, 40), rect.y + std::min(rect.height / 2, 20));
    }
    void ClickButton(int id) {
        // The cast gives null both for an unknown id and for a window that is no button. A
        // disabled button is reported here, because clicking it would do nothing and the test
        // would fail later for no visible reason.
        auto* button = dynamic_cast<wxButton*>(window->FindWindow(id));
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->IsEnabled()) << button->GetLabel();
        Click(*button);
        WaitForIdle();
    }

    // The window is declared last, so it would be destroyed before the folder, the prompts and the
    // names even without TearDown.
    TempDir dir;
    RecordingPrompts prompts;
    DeclaredNames names_;
    std::unique_ptr<DesignerWindow> window;
};

TEST_F(DesignerWindowTest, AColumnForADeclaredFieldIsSavedReadBackAndUndoneExactly) {
    const wxString path = Write(ListProject(), dir.File("Assets.lst"));
    // Taken from the file as read back, the same way Open loads it, so the comparison after undo
    // is between two projects that went through the same reader.
    const std::string original = reportlib::ProjectText(Read(path));
    Open(path, kNames);
    EXPECT_TRUE(PrintedText(*window, "Oak desk")) << "the layout draws the sample of the column";

    // A click on the column selects its data cell.
    const auto column =
        BoxOf([](const ProjectObject& o) { return o.Property("Contents") == "Asset.Description"; });
    ASSERT_TRUE(column);
    ClickAt(*window->Layout(), Centre(*column));
    ASSERT_NE(window->Selected(), nullptr);
    EXPECT_EQ(window->Selected()->Property("Contents"), "Asset.Description");

    // Add Column: the picker shows the samples; typing narrows it, Enter takes the name.
    wxString sampleShown;
    // The handler has to be set before the button is clicked: the click opens a modal dialog and
    // returns only once the dialog has closed.
    WhenModalDialogShown([&](wxDialog& picker) {
        auto* filter = dynamic_cast<wxTextCtrl*>(picker.FindWindowByName("designer.names.filter"));
        auto* list = dynamic_cast<wxListCtrl*>(picker.FindWindowByName("designer.names"));
        ASSERT_TRUE(filter && list);
        ClickAt(*filter, wxPoint(10, filter->GetClientSize().y / 2));
        TypeText("serial");
        // Only one of the four names contains "serial" in any case of letters. Waiting for the
        // single row makes sure Enter takes that name and not one from the unfiltered list.
        EXPECT_TRUE(WaitUntil([&] { return list->GetItemCount() == 1; }));
        // Copied out while the dialog exists; the list is gone when the click below returns.
        sampleShown = list->GetItemText(0, 1);
        SaveClientAreaPng(picker, "designer-name-picker.png");
        PressKey(WXK_RETURN);
    });
    ClickButton(ID_ADD_COLUMN);
    EXPECT_EQ(sampleShown, "SN-4711");
    EXPECT_EQ(DataCells(window->Document().GetProject()),
              (std::vector<wxString>{"Asset.Description", "Asset.SerialNumber"}));
    EXPECT_TRUE(PrintedText(*window, "SN-4711")) << "the new column shows its sample";
    EXPECT_TRUE(PrintedText(*window, "SerialNumber")) << "and its caption in the header";
    // The new column has to be the selected one, so that further column commands apply to it.
    EXPECT_EQ(window->Selected()->Property("Contents"), "Asset.SerialNumber");
    SaveClientAreaPng(*window, "designer-list.png");

    // Ctrl+S saves; the file read again has the cell.
    window->Layout()->SetFocus();
    PressKey('S', wxMOD_CONTROL);
    // From here on the saved state, with two columns, is the one that counts as unmodified.
    EXPECT_FALSE(window->Document().IsModified());
    EXPECT_EQ(DataCells(Read(path)), (std::vector<wxString>{"Asset.Description", "Asset.SerialNumber"}));
    wxArrayString leftOver;
    // Collects every file in the folder; the single one allowed is the project itself.
    wxDir::GetAllFiles(dir.Path(), &leftOver);
    EXPECT_EQ(leftOver.size(), 1u) << "no temporary file stays beside the project";

    // Ctrl+Z gives back the project as it was, to the last character; Ctrl+Y redoes.
    PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(reportlib::ProjectText(window->Document().GetProject()), original);
    // Modified is measured against the last save and not against the opened file: the text equals
    // the original again, yet it differs from what is on disk. Redo returns to the saved state and
    // clears the mark.
    EXPECT_TRUE(window->Document().IsModified());
    EXPECT_FALSE(PrintedText(*window, "SN-4711"));
    PressKey('Y', wxMOD_CONTROL);
    EXPECT_EQ(DataCells(window->Document().GetProject()).size(), 2u);
    EXPECT_FALSE(window->Document().IsModified());
}

// The object tree is as wide as its longest entry, and the border beside it widens it further.
TEST_F(DesignerWindowTest, TheObjectTreeShowsItsEntriesWholeAndItsBorderWidensIt) {
    Open(Write(ListProject(), dir.File("Assets.lst")), kNames);
    wxTreeCtrl& tree = *window->Tree();
    std::vector<wxString> cut;
    // A std::function, because the lambda has to call itself for the children of each entry.
    std::function<void(const wxTreeItemId&)> check = [&](const wxTreeItemId& item) {
        wxRect rect;
        // The tree's own root is passed over, and entries without a visible rectangle are not
        // measured. The rectangle covers the text only, so an entry counts as cut when its last
        // pixel reaches the client width.
        if (item != tree.GetRootItem() && tree.GetBoundingRect(item, rect, true) &&
            rect.GetRight() >= tree.GetClientSize().x)
            cut.push_back(tree.GetItemText(item));
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
             child = tree.GetNextChild(item, cookie))
            check(child);
    };
    check(tree.GetRootItem());
    // The message is built only when the check fails, and then the list has a first element.
    EXPECT_TRUE(cut.empty()) << "cut at the tree's edge: " << cut.front();

    wxSplitterWindow& split = *window->TreeSplitter();
    const int before = tree.GetSize().x;
    // The middle of the sash in screen coordinates, which is what the drag takes.
    const wxPoint sash =
        split.ClientToScreen(wxPoint(split.GetSashPosition() + split.GetSashSize() / 2, split.GetClientSize().y / 2));
    DragAndDrop(sash, sash + wxPoint(80, 0));
    // Of the 80 pixels dragged at least 60 have to arrive, which leaves room for where the sash
    // was gripped.
    EXPECT_TRUE(WaitUntil([&] { return tree.GetSize().x >= before + 60; }))
        << before << " -> " << tree.GetSize().x;
    WaitForIdle();
    SaveClientAreaPng(*window, "designer-tree.png");
}

// The window opens at a size that fits a screen of 1280 x 800.
TEST_F(DesignerWindowTest, TheWindowOpensWithinA1280By800Screen) {
    Open(Write(ListProject(), dir.File("Assets.lst")), kNames);
    // The size includes title bar and borders, so it is the whole window that has to fit.
    EXPECT_LE(window->GetSize().x, 1280);
    EXPECT_LE(window->GetSize().y, 800);
}

TEST_F(DesignerWindowTest, ColumnsAreReorderedWidenedAndRemoved) {
    Project project = ListProject();
    // The second column is 30 mm wide, the start of the widths checked below. The project variable
    // itself is not changed after this, so it serves as the original for the comparison after the
    // undo steps.
    reportdesigner::AddColumn(FirstTable(project), 1, "Value", "Asset.Value", 30000);
    const wxString path = Write(project, dir.File("Values.lst"));
    Open(path, kNames);
    const auto value = BoxOf([](const ProjectObject& o) { return o.Property("Contents") == "Asset.Value"; });
    ASSERT_TRUE(value);
    ClickAt(*window->Layout(), Centre(*value));
    ASSERT_NE(window->Selected(), nullptr);

    ClickButton(ID_COLUMN_LEFT);
    EXPECT_EQ(DataCells(window->Document().GetProject()),
              (std::vector<wxString>{"Asset.Value", "Asset.Description"}));
    EXPECT_EQ(window->Selected()->Property("Contents"), "Asset.Value") << "the moved column stays selected";
    const Project& moved = window->Document().GetProject();
    // Looks into the header line's first cell: if only the data line were reordered, the captions
    // would stand over the wrong columns.
    EXPECT_EQ(
        FirstTable(moved).Member("Lines")->Member("Header")->items[0]->Member("Fields")->items[0]->Property(
            "Contents"),
        "'Value'")
        << "the header cell moves with its column";

    // Shift+Right widens the selected column by a millimetre, in the header too.
    window->Layout()->SetFocus();
    PressKey(WXK_RIGHT, wxMOD_SHIFT);
    // 30000 and one step of 1000.
    EXPECT_EQ(ColumnWidth(FirstTable(window->Document().GetProject()), 0), 31000);
    ClickButton(ID_COLUMN_NARROWER);
    ClickButton(ID_COLUMN_NARROWER);
    // Two steps down from 31000; the button uses the same millimetre as the key.
    EXPECT_EQ(ColumnWidth(FirstTable(window->Document().GetProject()), 0), 29000);

    // The selected column's right edge dragged 30 pixels (10 mm) to the right.
    const auto first = BoxOf([](const ProjectObject& o) { return o.Property("Contents") == "Asset.Value"; });
    ASSERT_TRUE(first);
    const wxRect column = window->Layout()->WindowRect(first->rect);
    // GetRight is the last pixel still inside the box, so the drag starts on the column's edge and
    // not in the space beside it.
    const wxPoint edge = window->Layout()->ClientToScreen(wxPoint(column.GetRight(), column.y + 40));
    DragAndDrop(edge, edge + wxPoint(30, 0));
    // Three pixels make a millimetre, so 30 pixels take 29000 to 39000. The tolerance of 700 is
    // about two pixels.
    EXPECT_NEAR(ColumnWidth(FirstTable(window->Document().GetProject()), 0), 39000, 700);
    EXPECT_EQ(DataCells(window->Document().GetProject()),
              (std::vector<wxString>{"Asset.Value", "Asset.Description"}))
        << "a column is widened, never moved, by its edge";

    window->Layout()->SetFocus();
    PressKey(WXK_DELETE);
    EXPECT_EQ(DataCells(window->Document().GetProject()), (std::vector<wxString>{"Asset.Description"}));
    // Header and data must both have lost the column; the count is taken from the table and not
    // only from the data line.
    EXPECT_EQ(ColumnCount(FirstTable(window->Document().GetProject())), 1);
    // Six steps, each undone in turn.
    for (int step = 0; step < 6; ++step)
        ClickButton(wxID_UNDO);
    // The steps are the move left, Shift+Right, two clicks on narrower, the edge drag and the
    // deletion. The whole drag has to count as one step, or six clicks would not lead back to the
    // start.
    EXPECT_EQ(reportlib::ProjectText(window->Document().GetProject()), reportlib::ProjectText(project));
    // A disabled button shows that no further step was recorded, for example by merely selecting a
    // column.
    EXPECT_FALSE(window->FindWindow(wxID_UNDO)->IsEnabled());
}

TEST_F(DesignerWindowTest, ObjectsMoveAndSizeWithTheMouseAndTheKeys) {
    const wxString path = Write(ListProject(), dir.File("Move.lst"));
    Open(path, kNames);
    const auto isTitle = [](const ProjectObject& o) {
        return o.type == "Text" && o.Property("Name") == "Title";
    };
    const auto title = BoxOf(isTitle);
    ASSERT_TRUE(title);
    ProjectObject* object = nullptr;
    // Looks the object up afresh after every change instead of keeping a pointer across edits. It
    // is set to null first, so a title that is no longer on the page fails the assertion and does
    // not leave an old pointer in use.
    const auto titleObject = [&] {
        object = nullptr;
        if (const auto box = BoxOf(isTitle))
            object = reportdesigner::Resolve(*window->Document().GetProject().root, window->BoxPath(box->id));
        return object;
    };

    // Dragged 30 pixels (10 mm at the designer's zoom) to the right and 15 down.
    const wxPoint from = window->Layout()->ClientToScreen(Centre(*title));
    DragAndDrop(from, from + wxPoint(30, 15));
    ASSERT_TRUE(titleObject());
    // 30 pixels are 10 mm and 15 pixels 5 mm, so left goes from 10000 to 20000 and top from 8000
    // to 13000.
    EXPECT_NEAR(object->Number("Position.Left"), 20000, 700);
    EXPECT_NEAR(object->Number("Position.Top"), 13000, 700);
    EXPECT_EQ(object->Number("Position.Width"), 60000) << "a move keeps the size";

    // The handle at the bottom right corner sizes it.
    const wxRect box = window->Layout()->WindowRect(BoxOf(isTitle)->rect);
    const wxPoint corner = window->Layout()->ClientToScreen(wxPoint(box.GetRight(), box.GetBottom()));
    DragAndDrop(corner, corner + wxPoint(-60, 9));
    ASSERT_TRUE(titleObject());
    // 60 pixels to the left take 20 mm off the width of 60 mm; 9 pixels down add 3 mm to the
    // height of 10 mm.
    EXPECT_NEAR(object->Number("Position.Width"), 40000, 700);
    EXPECT_NEAR(object->Number("Position.Height"), 13000, 700);
    // The drags are exact only to a pixel or two, so the real position is noted here. The arrow
    // key can then be checked for exactly 1000.
    const long left = object->Number("Position.Left");

    // Arrows move by a millimetre, Shift+arrows size.
    window->Layout()->SetFocus();
    PressKey(WXK_RIGHT);
    PressKey(WXK_DOWN, wxMOD_SHIFT);
    ASSERT_TRUE(titleObject());
    EXPECT_EQ(object->Number("Position.Left"), left + 1000);
    // The step is a full millimetre, but it adds to the dragged height and so inherits its
    // tolerance.
    EXPECT_NEAR(object->Number("Position.Height"), 14000, 700);
    // Names the latest step, which was the Shift+Down; a plain arrow pressed last would be a
    // different step.
    EXPECT_EQ(window->Document().UndoName(), "Resize");
}

TEST_F(DesignerWindowTest, ALabelSheetChangedInTheDesignerPrintsWithItsNewGeometry) {
    Project project = reportlib::NewProject(ProjectType::Label);
    ProjectObject& text = AddText(*project.root, "Asset.Description", 2000, 2000);
    Place(text, 2000, 2000, 50000, 8000);
    const wxString path = Write(project, dir.File("Shelf.lbl"));
    Open(path, AsFields(kNames));
    EXPECT_TRUE(PrintedText(*window, "Oak desk"));
    // Each label carries one text, so the count of texts on the page is the count of labels.
    EXPECT_EQ(window->Print().pages.front().Texts().size(), 21u) << "the sheet of 3 x 7 labels";

    // The project's root in the tree; its label properties typed into the grid.
    wxTreeCtrl& tree = *window->Tree();
    wxTreeItemIdValue cookie;
    // The first child of the tree's root stands for the project; the selection checked after the
    // click confirms it.
    const wxTreeItemId rootItem = tree.GetFirstChild(tree.GetRootItem(), cookie);
    const wxRect item = ScreenRectOfTreeItem(tree, rootItem);
    // The item's rectangle is in screen coordinates while ClickAt takes those of the tree, hence
    // the conversion.
    ClickAt(tree, tree.ScreenToClient(item.GetPosition() + wxPoint(10, item.height / 2)));
    // Compares addresses: the selection has to be the document's own root object and not one with
    // equal content.
    ASSERT_EQ(window->Selected(), window->Document().GetProject().root.get());
    wxPropertyGrid& grid = *window->Properties();
    // Edits a property as a user does: a click right of the splitter opens the value's editor,
    // Ctrl+A and typing replace the old value, and Enter commits it. The next property is touched
    // only after the project holds the new value.
    const auto type = [&](const wxString& property, const wxString& value) {
        wxPGProperty* entry = grid.GetProperty(property);
        ASSERT_NE(entry, nullptr) << property;
        const wxRect row = grid.GetPropertyRect(entry, entry);
        const wxPoint at =
            grid.CalcScrolledPosition(wxPoint(grid.GetSplitterPosition() + 20, row.y + row.height / 2));
        ClickAt(grid, at);
        // Without an open editor the keys that follow would go to the grid itself.
        ASSERT_TRUE(WaitUntil([&] { return grid.GetEditorControl() != nullptr; })) << property;
        PressKey('A', wxMOD_CONTROL);
        TypeText(value);
        PressKey(WXK_RETURN);
        EXPECT_TRUE(WaitUntil([&] {
            return window->Document().GetProject().root->Property(property) == value;
        })) << property;
    };
    type("Label.Columns", "2");
    type("Label.Rows", "3");
    type("Label.Width", "90000");
    type("Label.Height", "60000");
    // Two columns by three rows now fill a sheet, and the page is already drawn with them before
    // anything is saved.
    EXPECT_EQ(window->Print().pages.front().Texts().size(), 6u);

    // The page: Letter, chosen in the region's paper list.
    const ProjectObject* regions = window->Document().GetProject().root->Member("Regions");
    ObjectPath regionPath;
    // The window selects by path, so the region's path is worked out from the object first.
    ASSERT_TRUE(
        reportdesigner::PathOf(*window->Document().GetProject().root, regions->items[0].get(), regionPath));
    window->Select(regionPath);
    // Changes the value through the grid as if the user had done it, so the designer is notified
    // and turns the paper's name into measures.
    ASSERT_TRUE(window->Properties()->ChangePropertyValue("@Paper", "Letter"));
    // Letter is 8.5 inches wide, which is 215.9 mm or 215900 thousandths.
    EXPECT_TRUE(WaitUntil([&] {
        return window->Document().GetProject().root->Member("Regions")->items[0]->Number(
                   "Paper.Extent.Horizontal") == 215900;
    }));
    SaveClientAreaPng(*window, "designer-label.png");
    window->Layout()->SetFocus();
    PressKey('S', wxMOD_CONTROL);
    // An assertion that ends the test, because the engine below reads the file at this path and
    // would print the old geometry if the save had not happened.
    ASSERT_FALSE(window->Document().IsModified());

    // The saved project printed by the engine: 2 x 3 labels of 90 x 60 mm on Letter sheets.
    const wxString pdf = dir.File("labels.pdf");
    const int job = reportlib::OpenJob(-1);
    ASSERT_GT(job, 0);
    // The field is declared before the print starts and then gets a new value ahead of each Print,
    // one call for each label.
    reportlib::DefineField(job, "Asset.Description", "");
    ASSERT_EQ(reportlib::SetPrintOptionString(job, reportlib::print_option_string::kTarget, "PDF"), 0);
    reportlib::SetExportParameter(job, "PDF", "Export.File", pdf, 1);
    ASSERT_EQ(reportlib::StartPrintSilent(job, 1, path, 0x800, nullptr), 0);
    // Eight labels on sheets of six: the first page is filled and two labels go to the second,
    // which gives the two pages expected.
    for (int label = 1; label <= 8; ++label) {
        reportlib::DefineField(job, "Asset.Description", wxString::Format("Shelf %d", label));
        ASSERT_EQ(reportlib::Print(job), 0);
    }
    // The print is ended and the job closed before the PDF is read.
    ASSERT_EQ(reportlib::EndPrint(job, 0), 0);
    reportlib::CloseJob(job);
    EXPECT_EQ(PdfPageCount(pdf), 2);
    // 8.5 x 11 inches at 72 points to the inch.
    EXPECT_NE(PdfPageSize(pdf).find("612 x 792"), std::string::npos) << PdfPageSize(pdf);
    const std::string first = PdfText(pdf, 1, 1);
    for (int label = 1; label <= 6; ++label)
        EXPECT_NE(first.find(wxString::Format("Shelf %d", label).ToStdString()), std::string::npos) << label;
    // Together with the page count this shows that the sheet breaks after the sixth label.
    EXPECT_EQ(first.find("Shelf 7"), std::string::npos);
    EXPECT_NE(PdfText(pdf, 2, 2).find("Shelf 8"), std::string::npos);
}

TEST_F(DesignerWindowTest, ACardFormulaIsPickedFromTheNamesWithTheirSamples) {
    Project project = reportlib::NewProject(ProjectType::Card);
    AddText(*project.root, "'Card of '", 10000, 10000);
    const wxString path = Write(project, dir.File("Item.crd"));
    Open(path, AsFields(kNames));
    const auto text = BoxOf([](const ProjectObject& o) { return o.type == "Text"; });
    ASSERT_TRUE(text);
    ClickAt(*window->Layout(), Centre(*text));

    // A formula with an error is told and kept in the dialog; the picker's double-click inserts.
    prompts.QueueAnswer(IDOK);
    bool stayed = false;
    // Runs inside the dialog that the button further down opens. The answer for the error message
    // is queued before that, so the first OK does not wait for a user.
    WhenModalDialogShown([&](wxDialog& dialog) {
        auto* formula = dynamic_cast<wxTextCtrl*>(dialog.FindWindowByName("designer.formula"));
        auto* list = dynamic_cast<wxListCtrl*>(dialog.FindWindowByName("designer.names"));
        ASSERT_TRUE(formula && list);
        ClickAt(*formula, wxPoint(formula->GetClientSize().x - 5, 8));
        // The caret goes to the end, so the typed part extends the formula to 'Card of ' +
        // Asset.Nowhere, a name that is not declared.
        PressKey(WXK_END);
        TypeText(" + Asset.Nowhere");
        Click(*dialog.FindWindow(wxID_OK));
        // Still modal after OK means the dialog refused the formula and stayed open. The result is
        // kept in a variable and checked once the dialog has closed.
        stayed = dialog.IsModal();
        ClickAt(*formula, wxPoint(formula->GetClientSize().x - 5, 8));
        // Selects the whole faulty formula, so that the typing replaces it.
        PressKey('A', wxMOD_CONTROL);
        TypeText("'Card of ' + ");
        // Row 1 is the second declared name. The double-click has to insert it behind the typed
        // text, which gives 'Card of ' + Asset.SerialNumber.
        const wxRect row = ScreenRectOfListRow(*list, 1);
        DoubleClickAt(*list, list->ScreenToClient(row.GetPosition() + wxPoint(10, row.height / 2)));
        EXPECT_TRUE(formula->GetValue().EndsWith("Asset.SerialNumber")) << formula->GetValue();
        SaveClientAreaPng(dialog, "designer-formula.png");
        Click(*dialog.FindWindow(wxID_OK));
    });
    ClickButton(ID_EDIT_FORMULA);
    EXPECT_TRUE(stayed);
    // Exactly one message: the faulty formula was told, the corrected one was accepted without a
    // word.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.Contains("Asset.Nowhere")) << prompts.messages[0].text;
    EXPECT_TRUE(PrintedText(*window, "Card of SN-4711"));
    EXPECT_EQ(window->Document().UndoName(), "Edit Formula");

    // The preview tab prints the card with the samples.
    wxNotebook& book = *window->Book();
    // Tab 1 is the preview; it is clicked like any user would, through its rectangle on the
    // screen.
    const wxRect tab = ScreenRectOfTab(book, 1);
    ClickAt(book, book.ScreenToClient(tab.GetPosition() + wxPoint(tab.width / 2, tab.height / 2)));
    EXPECT_TRUE(WaitUntil([&] { return window->Preview()->PageCount() == 1; }));
    // The page count is reached before the page need be painted, so the screenshot waits a little.
    Pause();
    SaveClientAreaPng(*window, "designer-card.png");
}

// Save As writes the changed project under the name the user gives, in the project's folder, and
// leaves the file it was opened from as it was; the window then works on the new file.
TEST_F(DesignerWindowTest, SaveAsWritesTheChangesUnderTheNewNameAndKeepsTheOriginal) {
    const wxString path = Write(ListProject(), dir.File("Assets.lst"));
    const std::string original = reportlib::ProjectText(Read(path));
    Open(path, kNames);
    ClickButton(ID_ADD_TEXT);
    // The name has neither folder nor extension, yet the file is expected as "Copy of Assets.lst"
    // beside the original.
    prompts.QueuePath("Copy of Assets");
    ClickButton(wxID_SAVEAS);
    ASSERT_EQ(prompts.fileChoices.size(), 1u);
    EXPECT_EQ(prompts.fileChoices[0].defaultFolder, wxFileName(path).GetPath());
    const wxString copy = dir.File("Copy of Assets.lst");
    ASSERT_TRUE(wxFileExists(copy));
    // Compares the copy with the project in the window; the two checks after it show that the
    // change is only there and not in the opened file.
    EXPECT_EQ(reportlib::ProjectText(Read(copy)), reportlib::ProjectText(window->Document().GetProject()));
    EXPECT_NE(reportlib::ProjectText(Read(copy)), original) << "the added text is in the copy";
    EXPECT_EQ(reportlib::ProjectText(Read(path)), original) << "the original is untouched";
    EXPECT_TRUE(window->GetTitle().EndsWith("Copy of Assets.lst")) << window->GetTitle();
    EXPECT_EQ(window->Document().Path(), copy);
    EXPECT_FALSE(window->Document().IsModified());
}

TEST_F(DesignerWindowTest, ANewProjectIsSavedWhereTheUserChoosesAndClosingAsksForUnsavedChanges) {
    wxString saved;
    // The user adds a text, closes, is asked to save, says yes and names the file.
    prompts.QueueAnswer(IDYES);
    // The prompts take their answers from queues, so both must be filled before the designer runs.
    prompts.QueuePath(dir.File("Fresh"));
    // RunReportDesigner returns only after the window has closed, so everything the user does
    // happens in this handler. The cast to a reference throws if some other dialog is shown.
    WhenModalDialogShown([&](wxDialog& shown) {
        auto& designer = dynamic_cast<DesignerWindow&>(shown);
        Click(*designer.FindWindow(ID_ADD_TEXT));
        WaitForIdle();
        EXPECT_TRUE(designer.GetTitle().Contains("(new project)")) << designer.GetTitle();
        Click(*designer.FindWindow(wxID_CLOSE));
    });
    // The number beside the flag chooses the kind of project: 3 gives the card read back below as
    // "Fresh.crd", while 1 gives the label sheet saved further down with the extension ".lbl".
    EXPECT_EQ(RunReportDesigner(nullptr, "Designer", kNewProjectFlag | 3, "", AsFields(kNames)), 0);
    ASSERT_EQ(prompts.fileChoices.size(), 1u);
    EXPECT_FALSE(prompts.fileChoices[0].open);
    EXPECT_EQ(prompts.fileChoices[0].defaultFolder, wxGetCwd()) << "a new project goes to the working folder";
    const Project fresh = Read(dir.File("Fresh.crd"));
    EXPECT_EQ(fresh.type, ProjectType::Card);
    // The one object is the text added by the click, so the file holds the change and not just an
    // empty new project.
    EXPECT_EQ(fresh.root->Member("Objects")->items.size(), 1u);

    // Escape closes too, after the same question; No leaves nothing behind.
    prompts.messages.clear();
    prompts.QueueAnswer(IDNO);
    WhenModalDialogShown([&](wxDialog& shown) {
        // The key goes to the focused window, so the focus is put on a button to make this case
        // differ from the one with the page.
        shown.FindWindow(wxID_CLOSE)->SetFocus();
        PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(RunReportDesigner(nullptr, "Designer", kNewProjectFlag | 1, "", AsFields(kNames)), 0);
    // Nothing was added this time, but the question comes all the same: a new project counts as
    // unsaved from the start.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Save the changes to the project?");
    // The list of file choices is not cleared between the runs, so it still holds only the first
    // one.
    EXPECT_EQ(prompts.fileChoices.size(), 1u) << "no second file was asked for";

    // Escape with the focus on the page, where the designer puts it and where the arrow keys
    // move the chosen object: the same question, and Yes saves the project before it closes.
    prompts.messages.clear();
    prompts.QueueAnswer(IDYES);
    prompts.QueuePath(dir.File("FromThePage"));
    bool onThePage = false;
    WhenModalDialogShown([&](wxDialog& shown) {
        auto& designer = dynamic_cast<DesignerWindow&>(shown);
        Click(*designer.FindWindow(ID_ADD_TEXT));
        WaitForIdle();
        LayoutCanvas& page = *designer.Layout();
        // On a busy machine the page may still be on its way to the screen.
        WaitUntil([&] { return page.IsShownOnScreen() && page.GetClientSize().y > 20; },
                  std::chrono::seconds(10));
        ClickAt(page, wxPoint(page.GetClientSize().x - 10, page.GetClientSize().y - 10));
        // Escape is sent only after the page has the focus, as this case is about the key arriving
        // there. The outcome is checked after the run.
        onThePage = WaitUntil([&] { return wxWindow::FindFocus() == &page; }, std::chrono::seconds(10));
        SaveScreenshot(designer, "designer-new-project-page-focused.png");
        PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(RunReportDesigner(nullptr, "Designer", kNewProjectFlag | 1, "", AsFields(kNames)), 0);
    EXPECT_TRUE(onThePage);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Save the changes to the project?");
    EXPECT_TRUE(wxFileExists(dir.File("FromThePage.lbl")));

    // A project that cannot be read is told, and no window opens.
    wxFile(dir.File("Broken.lst"), wxFile::write).Write("{ not a project");
    prompts.messages.clear();
    // Without the new-project flag the path is opened. The result is the format error, told once
    // with the name of the file.
    EXPECT_EQ(RunReportDesigner(nullptr, "Designer", 2, dir.File("Broken.lst"), kNames),
              reportlib::kErrProjectFormat);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.Contains("Broken.lst"));
}

// The names of the properties the grid shows, categories left out.
std::vector<wxString> ShownProperties(wxPropertyGrid& grid) {
    std::vector<wxString> names;
    // The iterator also passes over category rows, which are headings, so they are filtered out by
    // hand.
    for (wxPropertyGridIterator it = grid.GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it)
        if (!(*it)->IsCategory())
            names.push_back((*it)->GetLabel());
    return names;
}

// The properties never show an empty grid: a new project opens with the project itself chosen,
// in the tree and in the grid, and a click on the page beside every object chooses it again.
TEST_F(DesignerWindowTest, ANewProjectOpensWithTheProjectsPropertiesShown) {
    const wxString path = Write(reportlib::NewProject(ProjectType::Card), dir.File("Fresh.crd"));
    Open(path, AsFields(kNames));
    wxPropertyGrid& grid = *window->Properties();
    // "Filter" serves as the mark of the project's own properties, as "Position.Left" does below
    // for a text.
    const auto projectShown = [&] {
        const std::vector<wxString> names = ShownProperties(grid);
        return std::find(names.begin(), names.end(), "Filter") != names.end();
    };
    EXPECT_TRUE(projectShown()) << "the grid is empty as the project opens";
    ASSERT_TRUE(window->Tree()->GetSelection().IsOk());
    EXPECT_TRUE(window->Tree()->GetItemText(window->Tree()->GetSelection()).StartsWith("Project"));
    SaveScreenshot(*window, "designer-new-project-properties.png");

    // A text added is chosen and shows its own properties...
    ClickButton(ID_ADD_TEXT);
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<wxString> names = ShownProperties(grid);
        // Both halves are needed: the project's properties have to be gone and the text's have to
        // be there, so a grid that is empty for a moment does not pass.
        return !projectShown() && std::find(names.begin(), names.end(), "Position.Left") != names.end();
    })) << "the added text's properties are not shown";

    // ...and a click on the page's empty corner shows the project's again.
    LayoutCanvas& page = *window->Layout();
    // Ten pixels from the bottom right corner the page has no object in these projects.
    ClickAt(page, wxPoint(page.GetClientSize().x - 10, page.GetClientSize().y - 10));
    EXPECT_TRUE(WaitUntil(projectShown)) << "a click beside the objects left the grid empty";
    EXPECT_TRUE(window->Tree()->GetItemText(window->Tree()->GetSelection()).StartsWith("Project"));
    SaveScreenshot(*window, "designer-page-clicked-project-properties.png");
}

// Escape closes a new project's designer, after the question about the unsaved project, wherever
// the user's click left the focus: on the page, in the object tree or in the properties of the
// chosen object. A designer that stays open is closed by the test, so that the run goes on.
TEST_F(DesignerWindowTest, EscapeClosesANewProjectFromEachOfItsPanes) {
    // Where the user clicks: on the page's empty corner, on the tree's first entry, on the name
    // of the first property shown.
    const auto firstProperty = [](DesignerWindow& d) {
        wxPropertyGrid& grid = *d.Properties();
        // Masks out the categories, so the first row found is a real property. With nothing shown,
        // a row of 20 pixels at the top stands in for it.
        wxPropertyGridIterator it = grid.GetIterator(wxPG_ITERATE_VISIBLE & ~wxPG_ITERATE_CATEGORIES);
        const wxRect row = it.AtEnd() ? wxRect(0, 0, 0, 20) : grid.GetPropertyRect(*it, *it);
        // Half the splitter's position lies in the column of names, so the click does not land on
        // a value. The row's place is turned from the scrolled contents into window coordinates.
        return grid.CalcScrolledPosition(wxPoint(grid.GetSplitterPosition() / 2, row.y + row.height / 2));
    };
    // Pane and point are functions because the designer does not exist yet; each run opens a new
    // one. The return type wxWindow& is spelled out, since a lambda would otherwise try to return
    // the window by value.
    const struct {
        const char* pane;
        std::function<wxWindow&(DesignerWindow&)> window;
        std::function<wxPoint(DesignerWindow&)> at;
    } cases[] = {
        {"the page", [](DesignerWindow& d) -> wxWindow& { return *d.Layout(); },
         [](DesignerWindow& d) {
             const wxSize size = d.Layout()->GetClientSize();
             return wxPoint(size.x - 10, size.y - 10);
         }},
        {"the object tree", [](DesignerWindow& d) -> wxWindow& { return *d.Tree(); },
         [](DesignerWindow& d) {
             wxTreeCtrl& tree = *d.Tree();
             // The preset rectangle is used if the tree gives none for the entry.
             wxRect entry(0, 0, 40, 20);
             tree.GetBoundingRect(tree.GetFirstVisibleItem(), entry, true);
             return wxPoint(entry.x + 5, entry.y + entry.height / 2);
         }},
        {"the properties", [](DesignerWindow& d) -> wxWindow& { return *d.Properties(); }, firstProperty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pane);
        // Answering No lets the designer close without asking for a file name, so the runs leave
        // nothing behind.
        prompts.QueueAnswer(IDNO);
        bool focused = false, closed = false;
        WhenModalDialogShown([&](wxDialog& shown) {
            auto& designer = dynamic_cast<DesignerWindow&>(shown);
            WaitForIdle();
            wxWindow& pane = c.window(designer);
            ClickAt(pane, c.at(designer));
            focused = WaitUntil([&] {
                wxWindow* focus = wxWindow::FindFocus();
                // A click may put the focus into a child of the pane, which counts as being in the
                // pane.
                return focus && (focus == &pane || pane.IsDescendant(focus));
            });
            PressKey(WXK_ESCAPE);
            closed = WaitUntil([&] { return !designer.IsShown(); });
            // If Escape had no effect, RunReportDesigner would not return and the run would hang.
            // Ending the dialog here turns that into a failed check on closed.
            if (!closed)
                designer.EndModal(wxID_CANCEL);
        });
        EXPECT_EQ(RunReportDesigner(nullptr, "Designer", kNewProjectFlag | 2, "", kNames), 0);
        EXPECT_TRUE(focused) << "the click did not put the focus there";
        EXPECT_TRUE(closed) << "Escape left the designer open";
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, "Save the changes to the project?");
        // Emptied for the next pane, which again expects exactly one message.
        prompts.messages.clear();
    }
}

} // namespace
