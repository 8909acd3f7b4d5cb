#pragma once
// CSetDlg: adds or edits one set (group) of items, a row of Sets. The caption decides the mode:
// "Group Properties" edits the current row of the record set handed in, any other caption adds
// a row. An empty edit stores Null. After OK the dialog's record set stands on the row written,
// so that the opener can read its new key.
#include <memory>
#include <wx/dialog.h>

class CSet;
class CSetsSet;

class CSetDlg : public wxDialog {
public:
    static constexpr int IDC_NAME = 1249;
    static constexpr int IDC_COMMENTS = 1037;
    static constexpr int kNameChars = 50;
    static constexpr int kCommentsChars = 255;
    static constexpr unsigned int IDS_ADD_GROUP = 186;

    // Adds a set (every opener passes no node).
    CSetDlg(unsigned int captionId, CSet* node, wxWindow* parent);
    // Edits the row at which the set stands.
    CSetDlg(unsigned int captionId, CSetsSet* set, wxWindow* parent);
    ~CSetDlg() override;

    // Builds the controls and starts the add or the edit of the row (OK stays disabled when
    // there is no row to write); DoModal runs it first.
    bool Prepare();
    // Prepares and runs the dialog; wxID_OK after the row was written.
    int DoModal();
    void DoDataExchange(class CDataExchange* pDX);
    // The OK and Cancel buttons.
    void OnOK();
    void OnCancel();

    // The record set written (the opener's, or the dialog's own).
    CSetsSet* GetRecordSet() const { return m_pSet; }
    bool IsEditing() const;

private:
    void CreateControls();
    void EndDialog(int result);

    unsigned int m_captionId;
    std::unique_ptr<CSetsSet> m_ownSet;
    CSetsSet* m_pSet = nullptr;
    bool m_ready = false; // a row is being added or edited
};
