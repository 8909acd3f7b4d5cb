/*
 * Edits a toolbar's button order as a vector of command ids, in which 0 is a separator. Add,
 * Remove, Move and Reset change m_layout and then call Fill, which rebuilds both list controls, so
 * a row of the button list is also an index into m_layout. m_availableIds plays the same part for
 * the other list. The dialog works on its own copies: the caller takes the result from GetLayout,
 * and a cancelled dialog has changed nothing outside itself.
 */
#include "windows/mainframe/CustomizeToolbarDlg.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

wxListCtrl* MakeList(wxWindow* parent, int id, const wxSize& size) {
    auto* list = new wxListCtrl(parent, id, wxDefaultPosition, size,
                                wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    // The header is hidden, but a report list still needs a column to show its items' texts.
    list->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, size.x - 24);
    return list;
}

// A row outside the list is ignored, which lets callers pass -1 for no choice. The lists are
// single-selection, so choosing a row drops the earlier one.
void Choose(wxListCtrl& list, long row) {
    if (row < 0 || row >= list.GetItemCount())
        return;
    list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list.EnsureVisible(row);
}

} // namespace

CCustomizeToolbarDlg::CCustomizeToolbarDlg(wxWindow* parent, std::vector<toolbar_layout::ToolCommand> commands,
                                           std::vector<int> layout, std::vector<int> defaultLayout)
    : wxDialog(parent, wxID_ANY, "Customize", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_commands(std::move(commands)), m_layout(std::move(layout)), m_defaultLayout(std::move(defaultLayout)) {
    CreateControls();
    Fill(-1);
}

void CCustomizeToolbarDlg::CreateControls() {
    const int gap = FromDIP(6);
    const wxSize listSize = FromDIP(wxSize(280, 320));
    m_available = MakeList(this, IDC_AVAILABLE, listSize);
    m_buttons = MakeList(this, IDC_BUTTONS, listSize);
    m_add = new wxButton(this, IDC_ADD, "&Add ->");
    m_remove = new wxButton(this, IDC_REMOVE, "<- &Remove");
    m_up = new wxButton(this, IDC_MOVE_UP, "Move &Up");
    m_down = new wxButton(this, IDC_MOVE_DOWN, "Move &Down");
    auto* reset = new wxButton(this, IDC_RESET, "Re&set");

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "A&vailable buttons:"), 0, wxBOTTOM, gap / 2);
    left->Add(m_available, 1, wxEXPAND);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->AddStretchSpacer();
    for (wxButton* button : {m_add, m_remove})
        middle->Add(button, 0, wxEXPAND | wxBOTTOM, gap);
    middle->AddSpacer(gap * 2);
    for (wxButton* button : {m_up, m_down, reset})
        middle->Add(button, 0, wxEXPAND | wxBOTTOM, gap);
    middle->AddStretchSpacer();
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, "&Toolbar buttons:"), 0, wxBOTTOM, gap / 2);
    right->Add(m_buttons, 1, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, 1, wxEXPAND | wxRIGHT, gap);
    row->Add(middle, 0, wxEXPAND | wxRIGHT, gap);
    row->Add(right, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 1, wxEXPAND | wxALL, gap * 2);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizerAndFit(sizer);
    CentreOnParent();

    m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
    m_up->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(-1); });
    m_down->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(+1); });
    reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReset(); });
    // Double-clicking a row, or pressing Enter on it, does the same as the button for that list.
    m_available->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnAdd(); });
    m_buttons->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnRemove(); });
    // Both events are needed: losing the selection has to disable the buttons just as gaining one
    // enables them.
    for (wxListCtrl* list : {m_available, m_buttons}) {
        list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
        list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    }
}

// An id that no command describes is shown as its number, so that it still has a row. Leaving it
// out would shift the rows against the indexes of m_layout.
wxString CCustomizeToolbarDlg::TextOf(int id) const {
    if (id == 0)
        return kSeparatorText;
    for (const toolbar_layout::ToolCommand& command : m_commands)
        if (command.id == id)
            return command.text;
    return wxString::Format("%d", id);
}

long CCustomizeToolbarDlg::SelectedRow(const wxListCtrl& list) const {
    return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

long CCustomizeToolbarDlg::AvailableRowOf(int id) const {
    const auto found = std::find(m_availableIds.begin(), m_availableIds.end(), id);
    return found == m_availableIds.end() ? -1 : long(found - m_availableIds.begin());
}

void CCustomizeToolbarDlg::Fill(long selected) {
    // The choice is noted as row and id before the list is cleared. With ids 0, 10, 20, 30 and 20
    // added from row 2, the new list is 0, 10, 30; 20 is no longer found, so row 2 is chosen,
    // which is now 30. Had 30 been added from row 3, min(3, 2) would choose 20. A separator is
    // found again by its id and stays chosen.
    const long availableRow = SelectedRow(*m_available);
    const int availableId = availableRow >= 0 && availableRow < long(m_availableIds.size())
                                ? m_availableIds[size_t(availableRow)]
                                : -1;
    m_available->DeleteAllItems();
    m_availableIds.clear();
    m_availableIds.push_back(0);
    for (const toolbar_layout::ToolCommand& command : m_commands)
        if (std::find(m_layout.begin(), m_layout.end(), command.id) == m_layout.end())
            m_availableIds.push_back(command.id);
    for (size_t i = 0; i < m_availableIds.size(); ++i)
        m_available->InsertItem(long(i), TextOf(m_availableIds[i]));
    // The neighbour of an added command stays chosen, so that the next can be added at once.
    if (const long row = AvailableRowOf(availableId); row >= 0)
        Choose(*m_available, row);
    else if (availableRow >= 0)
        Choose(*m_available, std::min(availableRow, long(m_availableIds.size()) - 1));

    m_buttons->DeleteAllItems();
    for (size_t i = 0; i < m_layout.size(); ++i)
        m_buttons->InsertItem(long(i), TextOf(m_layout[i]));
    Choose(*m_buttons, selected);
    // Called directly, because a selected row of -1 chooses no button and so brings no selection
    // event from that list.
    UpdateButtons();
}

// Up needs a row above and Down a row below: with three buttons and row 2 chosen, 2 + 1 is not
// less than 3 and Down is disabled.
void CCustomizeToolbarDlg::UpdateButtons() {
    const long available = SelectedRow(*m_available);
    const long button = SelectedRow(*m_buttons);
    m_add->Enable(available >= 0);
    m_remove->Enable(button >= 0);
    m_up->Enable(button > 0);
    m_down->Enable(button >= 0 && button + 1 < long(m_layout.size()));
}

void CCustomizeToolbarDlg::OnAdd() {
    const long available = SelectedRow(*m_available);
    if (available < 0 || available >= long(m_availableIds.size()))
        return;
    // After the chosen button, or at the end.
    const long button = SelectedRow(*m_buttons);
    // With three buttons and row 1 chosen the new one goes in at 2, before the old third; with
    // none chosen it goes in at 3, the end. Fill then chooses the new button, so repeated adding
    // keeps its order.
    const long at = button >= 0 ? button + 1 : long(m_layout.size());
    m_layout.insert(m_layout.begin() + at, m_availableIds[size_t(available)]);
    Fill(at);
}

void CCustomizeToolbarDlg::OnRemove() {
    const long button = SelectedRow(*m_buttons);
    if (button < 0 || button >= long(m_layout.size()))
        return;
    m_layout.erase(m_layout.begin() + button);
    // The button that moved into the gap is chosen, or the new last one when the end was removed.
    // An emptied layout gives -1 and thus no choice.
    Fill(std::min(button, long(m_layout.size()) - 1));
}

void CCustomizeToolbarDlg::OnMove(int step) {
    const long button = SelectedRow(*m_buttons);
    const long to = button + step;
    // The test on button is not covered by the one on the target: with nothing chosen, -1 and a
    // step of +1 give the valid-looking target 0.
    if (button < 0 || to < 0 || to >= long(m_layout.size()))
        return;
    std::swap(m_layout[size_t(button)], m_layout[size_t(to)]);
    Fill(to);
}

void CCustomizeToolbarDlg::OnReset() {
    // Copied, not moved, so that Reset works again after further changes.
    m_layout = m_defaultLayout;
    Fill(-1);
}
