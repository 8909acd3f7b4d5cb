#pragma once
// CLocationSheet: the modal editor of one location (a row of BrindleLocations): a new location
// or an existing one. Its General page writes the record: an existing row is updated; a new
// location is found or made by name through the application's get-or-create, so that two
// locations never share a name. The notebook entries and attachments made on the sheet while
// the location is new follow it to its key.
#include "windows/editors/AttachmentsPage.h"
#include "windows/editors/EntitySheet.h"
#include "windows/editors/ItemNotebookPage.h"
#include "windows/editors/PicturesPage.h"
#include "records/lookups/LocationTableSet.h"

class CLocation;
class CLocationSheet;

class CLocationInfoPage : public CPropertyPage {
public:
    static constexpr int IDC_NAME = 1148;
    static constexpr int IDC_DESCRIPTION = 1149;
    static constexpr int IDC_NUMBER_OR_CODE = 1150;
    static constexpr int IDC_BARCODE = 1151;
    // The column holds 50 characters, the notes 255.
    static constexpr int kNameChars = 49;
    static constexpr int kNotesChars = 255;

    explicit CLocationInfoPage(CLocationSheet& sheet);
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CLocationSheet& m_sheet;
};

class CLocationSheet : public CEntitySheet<CLocationTableSet> {
public:
    long GetNotebookRecordKind() const override { return 1; }
    static constexpr unsigned int IDS_NODE_CAPTION = 135; // "%1 Properties"
    static constexpr unsigned int IDS_NEW_LOCATION = 600;

    // Edits the node's row, opened by its key.
    CLocationSheet(const wxString& caption, CLocation* node, wxWindow* parent = nullptr, int startPage = 0);
    // Edits the current row of a list's record set, or adds a location without one.
    CLocationSheet(const wxString& caption, CLocationTableSet* set, wxWindow* parent = nullptr,
                   int startPage = 0);

    // After OK of a new location its LocationID holds the location's key.
    CLocationTableSet* GetLocationSet() const { return m_pSet; }

    // The record's texts as the General page saved them.
    wxString m_strName;
    wxString m_strNumberOrCode;
    wxString m_strBarcode;
    wxString m_strNotes;

    CLocationInfoPage& GetGeneralPage() { return m_generalPage; }
    CAttachmentsPage& GetAttachmentsPage() { return m_attachmentsPage; }
    CItemNotebookPage& GetNotebookPage() { return m_notebookPage; }
    CMyPicturePage& GetPicturesPage() { return m_picturesPage; }

private:
    // General, then the shared pages of the record's attachments and notebook entries.
    void AddPages();

    CLocationInfoPage m_generalPage;
    CAttachmentsPage m_attachmentsPage;
    CItemNotebookPage m_notebookPage;
    CMyPicturePage m_picturesPage;
};
