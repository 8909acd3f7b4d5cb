#pragma once
// CAttachmentPropertiesDlg: adds or edits one attachment: its description, its file name or web
// address (with a browse button) and notes. An existing attachment is given standing on its
// row and is put in edit mode; without one the dialog makes a new attachment in add mode under
// the parent ID it was given. The dialog writes nothing to the data file: after OK the caller
// stores the record (still in add or edit mode, parent ID filled in); Cancel cancels the
// pending change. OK can be pressed only while a description and a file name or address are
// entered.
#include "records/lookups/AttachmentsSet.h"

#include <memory>
#include <wx/dialog.h>

class CDataExchange;

class CAttachmentPropertiesDlg : public wxDialog {
public:
    enum : int {
        IDC_DESCRIPTION = 1391,
        IDC_PATH = 1392,
        IDC_NOTES = 1393,
        IDC_BROWSE = 1116,
    };
    static constexpr unsigned int IDS_ADD_ATTACHMENT = 3;
    static constexpr unsigned int IDS_ATTACHMENT_PROPERTIES = 4;
    // The description column holds 255 characters.
    static constexpr int kDescriptionChars = 255;

    explicit CAttachmentPropertiesDlg(wxWindow* parent);
    ~CAttachmentPropertiesDlg() override;

    void SetParentID(long id) { m_parentId = id; }
    void SetTitleID(unsigned int id) { m_titleId = id; }
    // The attachment to edit, standing on its row; the caller keeps it.
    void SetRecord(CAttachmentsSet* record) { m_pRecord = record; }

    // Builds the controls and opens the record (DoModal runs it first); false after a reported
    // error, when OK stays disabled.
    bool Prepare();
    int DoModal();
    void DoDataExchange(CDataExchange* pDX);

    // What the buttons and the typing reach.
    void OnOK();
    void OnCancel();
    void OnBrowse();
    void UpdateOkButton();

    // Stores a new attachment the dialog gave back, with the owner's type, and makes its row
    // current so that its key can be read; false after a reported failure.
    static bool StoreNewRecord(CAttachmentsSet& attachment, long ownerType);

    CAttachmentsSet* GetRecord() const { return m_pRecord; }
    // The attachment made by a dialog without a record; the caller takes it after the dialog.
    std::unique_ptr<CAttachmentsSet> TakeNewRecord() { return std::move(m_newRecord); }

private:
    void CreateControls();
    bool OpenRecord();
    void EndDialog(int result);

    long m_parentId = 0;
    unsigned int m_titleId = IDS_ADD_ATTACHMENT;
    CAttachmentsSet* m_pRecord = nullptr;
    std::unique_ptr<CAttachmentsSet> m_newRecord;
    bool m_ready = false; // the record is in add or edit mode
};

class CDisplayRecord;

namespace editors {

// "Add an Attachment..." of a record shown in the main window: the dialog under `parent`, then
// the row filed under the record's key and list kind. False when the user cancelled or the row
// could not be stored (the error was shown).
bool AddAttachmentToRecord(CDisplayRecord& record, wxWindow* parent);
// The attachment the user enters in the dialog under `parent`, stored nowhere: for a caller that
// files it under several records. False when the user cancelled.
bool EnterAttachment(wxWindow* parent, wxString& description, wxString& path, wxString& notes);

} // namespace editors
