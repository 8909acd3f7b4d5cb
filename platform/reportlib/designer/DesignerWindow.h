#pragma once
// The designer's window: the tree of the project's objects on the left, the layout page and the
// preview in the middle, the properties of the selected object on the right, and the commands
// above them.
#include "platform/reportlib/designer/DataPreview.h"
#include "platform/reportlib/designer/DeclaredNames.h"
#include "platform/reportlib/designer/DesignerDocument.h"
#include "platform/reportlib/designer/ObjectPath.h"
#include "platform/reportlib/designer/PageCanvas.h"
#include "platform/reportlib/designer/SamplePrint.h"

#include <memory>
#include <optional>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/treebase.h>

class wxNotebook;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxSplitterWindow;
class wxStaticText;
class wxTreeCtrl;

namespace reportdesigner {

// The window's own commands (besides wxID_SAVE, wxID_SAVEAS, wxID_UNDO, wxID_REDO, wxID_CLOSE,
// wxID_DELETE).
enum DesignerCommand {
    ID_ADD_TEXT = wxID_HIGHEST + 700,
    ID_ADD_RECTANGLE,
    ID_ADD_LINE,
    ID_ADD_BARCODE,
    ID_ADD_PICTURE,
    ID_ADD_COLUMN,
    ID_REMOVE_COLUMN,
    ID_COLUMN_LEFT,
    ID_COLUMN_RIGHT,
    ID_COLUMN_WIDER,
    ID_COLUMN_NARROWER,
    ID_EDIT_FORMULA,
};

class DesignerWindow : public wxDialog, private LayoutCanvasHost {
public:
    // `designerJob`: the job the designer runs for; a list project's preview then asks its
    // program for a print with the data file's rows (0: the preview shows the samples only).
    DesignerWindow(wxWindow* parent, const wxString& title, DesignerDocument document,
                   const DeclaredNames& names, int designerJob = 0);

    DesignerDocument& Document() { return document_; }
    const SamplePrint& Print() const { return print_; }
    wxTreeCtrl* Tree() const { return tree_; }
    wxSplitterWindow* TreeSplitter() const { return split_; }
    wxPropertyGrid* Properties() const { return grid_; }
    LayoutCanvas* Layout() const { return canvas_; }
    PreviewCanvas* Preview() const { return preview_; }
    wxNotebook* Book() const { return book_; }
    // The pages the preview tab shows: the data file's rows once they have come, else the samples.
    const reportlib::PreviewPages& PreviewPagesShown() const { return dataPages_ ? *dataPages_ : print_.pages; }
    bool PreviewShowsDataRows() const { return dataPages_ != nullptr; }
    // The selected object, or null.
    reportlib::ProjectObject* Selected() const;
    const std::optional<ObjectPath>& SelectedPath() const { return selection_; }
    void Select(const std::optional<ObjectPath>& path);

    // The boxes the layout page offers to select, and the object of one of them.
    std::vector<LayoutCanvasHost::Box> BoxesOnPage() { return SelectableBoxes(); }
    ObjectPath BoxPath(int id) const { return boxPaths_.at(size_t(id)); }

    // Runs a command as its button does.
    void RunCommand(int id);
    // False when the user chose to stay (or a save failed).
    bool ConfirmClose();

private:
    // LayoutCanvasHost
    std::vector<Box> SelectableBoxes() override;
    std::optional<int> SelectedBox() override;
    void SelectBox(std::optional<int> id) override;
    void PlaceBox(int id, const pagedevice::Rect& rect) override;
    void NudgeSelection(int dx, int dy, bool resize) override;
    void DeleteSelection() override;
    std::vector<pagedevice::Rect> GuideBoxes() override;

    wxWindow* MakeCommands();
    // The tree pane's width that shows its longest entry whole, within bounds.
    int TreeWidthForEntries() const;
    static constexpr int kTreeMinWidth = 220, kTreeMaxWidth = 480;
    void Change(const wxString& what, const std::function<void(reportlib::ProjectObject& root)>& change);
    void RefreshAll();
    void RefreshTree();
    void RefreshProperties();
    void RefreshPage();
    // The preview tab, when it is the one shown: the samples at once, then the data file's rows.
    void RefreshPreview();
    void OnDataPreviewTimer(wxTimerEvent& event);
    void RefreshTitle();
    void UpdateCommands();
    void OnTreeSelection(wxTreeEvent& event);
    void OnPropertyChanged(wxPropertyGridEvent& event);
    void ApplyProperty(const ObjectPath& path, const wxString& name, const wxString& value);

    bool Save(bool askName);
    void AddObject(const wxString& type);
    void AddColumn();
    // The table and column of the selection: a cell of a header or data line, or a table (its
    // last column). False when the selection is in no table.
    bool SelectedColumn(reportlib::ProjectObject*& table, int& column) const;
    void ColumnCommand(int id);
    void EditFormula();
    // The label's top left corner on the sheet (0, 0 for lists and cards).
    void ObjectOrigin(double& x, double& y) const;

    wxString title_;
    DesignerDocument document_;
    const DeclaredNames& names_;
    SampleNames samples_;
    SamplePrint print_;
    std::optional<ObjectPath> selection_;
    std::vector<ObjectPath> boxPaths_; // the paths of the boxes SelectableBoxes gave, by id
    bool filling_ = false;             // the tree is being filled: its selection events are ours
    DataPreview dataPreview_;
    std::shared_ptr<const reportlib::PreviewPages> dataPages_; // of the project as it stands
    wxTimer dataPreviewTimer_;

    wxSplitterWindow* split_ = nullptr;
    wxTreeCtrl* tree_ = nullptr;
    wxNotebook* book_ = nullptr;
    LayoutCanvas* canvas_ = nullptr;
    PreviewCanvas* preview_ = nullptr;
    wxPropertyGrid* grid_ = nullptr;
    wxStaticText* status_ = nullptr;
};

} // namespace reportdesigner
