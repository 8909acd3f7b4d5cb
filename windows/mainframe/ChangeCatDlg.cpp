/*
 * Lets the user pick a category in a tree and hands it the rows selected in a list, as copies or
 * as a move. The list has to be set with SetListView before DoModal, because without one OK closes
 * the dialog and assigns nothing. DoModal fills the tree on each run, the OK button then follows
 * the tree's selection, and OnOK reads both controls and passes the items on. The copy flag stays
 * readable after the dialog has closed.
 */
#include "windows/mainframe/ChangeCatDlg.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "domain/navigation/CategoryNode.h"
#include "windows/lists/TesselListView.h"
#include "windows/mainframe/NavigationHost.h"
#include "windows/mainframe/NavigationImages.h"
#include "windows/mainframe/ValueFolderTree.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// The chooser tree answers to no tab: selecting in it changes no list and no navigation.
class changecatdlg::ChooserHost : public INavigationHost {
public:
    bool IsLocationsViewActive() override { return false; }
    bool IsCategoriesViewActive() override { return false; }
    bool IsViewByActive() override { return false; }
    void ShowLocationsView(bool) override {}
    void ShowCategoriesView(bool) override {}
    void ShowViewByView(bool) override {}
    void FillListForNode(NavigationTab, CCoinCollObject*) override {}
};

changecatdlg::changecatdlg(CCollectApp& app, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Move or Copy Items", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_host(std::make_unique<ChooserHost>()) {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(new wxStaticText(this, wxID_ANY, "Mo&ve Selected Items To:"), 0, wxLEFT | wxRIGHT | wxTOP,
               FromDIP(10));
    m_pTree =
        new CValueFolderTree(app, this, *m_host, CValueFolderTree::Use::TargetChooser, IDC_CATEGORY_TREE);
    m_pTree->SetMinSize(FromDIP(wxSize(260, 220)));
    outer->Add(m_pTree, 1, wxEXPAND | wxALL, FromDIP(10));
    m_pCopy = new wxCheckBox(this, IDC_COPY, "&Copy");
    m_pCopy->SetValue(true);
    outer->Add(m_pCopy, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
    outer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
    SetSizerAndFit(outer);
    // Bound after the tree's own handler, so it runs first; the tree's handler still runs.
    m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
        event.Skip();
        OnTreeSelectionChanged();
    });
    // The event is not skipped, so wxDialog's own OK handling does not close the dialog; OnOK
    // alone decides whether it ends.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

changecatdlg::~changecatdlg() = default;

void changecatdlg::OnInitDialog() {
    // Disabled before the tree is built, so that a selection event raised by the build can still
    // enable the button.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(false);
    m_pTree->AssignImageList(navigation_images::CreateTreeImages());
    m_pTree->Build(1, 0, 1, 1);
}

void changecatdlg::OnTreeSelectionChanged() {
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(m_pTree->GetSelection().IsOk());
}

void changecatdlg::OnOK() {
    const wxTreeItemId selected = m_pTree->GetSelection();
    // An enabled OK button only proves that some item is selected. An item whose node is not a
    // category gives null here, and the dialog stays open.
    auto* category = selected.IsOk() ? dynamic_cast<CCategory*>(m_pTree->NodeOf(selected.GetID())) : nullptr;
    if (!category)
        return;
    m_bCopy = m_pCopy->GetValue();
    // Unticked, the items move: they keep their IDs, pictures and notebook entries.
    if (m_pListView)
        category->AssignSelectedItems(m_pListView->GetDocument().GetApp(), *m_pListView, m_bCopy);
    EndModal(wxID_OK);
}

int changecatdlg::DoModal() {
    OnInitDialog();
    CentreOnParent();
    return ShowModal();
}
