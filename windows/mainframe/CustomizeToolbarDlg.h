#pragma once
// CCustomizeToolbarDlg: View > Customize...: the commands a toolbar button can be made for
// beside the toolbar's buttons in order; Add puts the chosen command (or a separator) after the
// chosen button, Remove takes a button off, Move Up and Move Down change its place, Reset brings
// back the toolbar the program starts with. OK hands the new order to the caller.
#include "windows/mainframe/ToolbarLayout.h"

#include <vector>
#include <wx/dialog.h>

class wxButton;
class wxListCtrl;

class CCustomizeToolbarDlg : public wxDialog {
public:
    enum ControlId : int {
        IDC_AVAILABLE = 1001,
        IDC_BUTTONS = 1002,
        IDC_ADD = 1003,
        IDC_REMOVE = 1004,
        IDC_MOVE_UP = 1005,
        IDC_MOVE_DOWN = 1006,
        IDC_RESET = 1007,
    };
    // The first row of the available commands: a separator, which can be added any number of times.
    static constexpr const char* kSeparatorText = "--- Separator ---";

    CCustomizeToolbarDlg(wxWindow* parent, std::vector<toolbar_layout::ToolCommand> commands,
                         std::vector<int> layout, std::vector<int> defaultLayout);

    // The buttons in order, as the dialog shows them now.
    const std::vector<int>& GetLayout() const { return m_layout; }

    wxListCtrl* GetAvailableList() const { return m_available; }
    wxListCtrl* GetButtonList() const { return m_buttons; }
    // The row of the available list that shows the command; -1 when it is not offered (a
    // command already on the toolbar is not offered again).
    long AvailableRowOf(int id) const;

    void OnAdd();
    void OnRemove();
    void OnMove(int step);
    void OnReset();

private:
    void CreateControls();
    // Both lists from the layout, with the button row `selected` chosen (-1: none).
    void Fill(long selected);
    void UpdateButtons();
    wxString TextOf(int id) const;
    long SelectedRow(const wxListCtrl& list) const;

    std::vector<toolbar_layout::ToolCommand> m_commands;
    std::vector<int> m_layout;
    std::vector<int> m_defaultLayout;
    // The command of each row of the available list (0: the separator).
    std::vector<int> m_availableIds;
    wxListCtrl* m_available = nullptr;
    wxListCtrl* m_buttons = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_remove = nullptr;
    wxButton* m_up = nullptr;
    wxButton* m_down = nullptr;
};
