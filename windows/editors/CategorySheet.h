#pragma once
// CCategorySheet: the modal editor of one category (a row of Categories), new or existing. Its
// General page writes the record: an existing row is updated; a new category is found or made
// by name (with its node in the Categories tree) when the sheet's OK runs, so that the entries
// and attachments made on the sheet can follow it to its key. The depreciation method and life
// have hidden controls that carry the stored values through a save unchanged.
#include "windows/editors/AttachmentsPage.h"
#include "windows/editors/EntitySheet.h"
#include "windows/editors/ItemNotebookPage.h"
#include "windows/editors/PicturesPage.h"
#include "records/lookups/CategoriesSet.h"

#include <wx/dialog.h>

class CCategory;
class CCategorySheet;

class CCategoryInfoPage : public CPropertyPage {
public:
    static constexpr int IDC_NAME = 1508;
    static constexpr int IDC_NUMBER_OR_CODE = 1509;
    static constexpr int IDC_DESCRIPTION = 1510;
    static constexpr int IDC_DEP_METHOD = 1511;
    static constexpr int IDC_LIFE = 1512;
    static constexpr int kNameChars = 49;
    static constexpr int kLifeChars = 3;
    // The number or code and the description hold 255 characters in the table.
    static constexpr int kTextChars = 255;

    explicit CCategoryInfoPage(CCategorySheet& sheet);
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CCategorySheet& m_sheet;
};

class CCategorySheet : public CEntitySheet<CCategoriesSet> {
public:
    long GetNotebookRecordKind() const override { return 3; }
    static constexpr unsigned int IDS_ADD_CATEGORY = 182;

    CCategorySheet(const wxString& caption, CCategory* node, wxWindow* parent = nullptr, int startPage = 0);
    CCategorySheet(const wxString& caption, CCategoriesSet* set, wxWindow* parent = nullptr,
                   int startPage = 0);

    // After OK of a new category its CategoryID holds the category's key.
    CCategoriesSet* GetCategorySet() const { return m_pSet; }

    wxString m_strName;
    wxString m_strNumberOrCode;
    wxString m_strDescription;
    long m_nLifeInYears = 0;
    long m_nDepMethod = 0;

    CCategoryInfoPage& GetGeneralPage() { return m_generalPage; }
    CAttachmentsPage& GetAttachmentsPage() { return m_attachmentsPage; }
    CItemNotebookPage& GetNotebookPage() { return m_notebookPage; }
    CMyPicturePage& GetPicturesPage() { return m_picturesPage; }

private:
    // General, then the shared pages of the record's attachments and notebook entries.
    void AddPages();

    CCategoryInfoPage m_generalPage;
    CAttachmentsPage m_attachmentsPage;
    CItemNotebookPage m_notebookPage;
    CMyPicturePage m_picturesPage;
};

// The depreciation methods of the hidden list, in the order of their numbers 1 to 5.
const wxArrayString& CategoryDepreciationMethods();

// CCategoryPropsDlg: asks for a new category's name, number or code and description; the
// opener creates the category from them (the dialog writes nothing).
class CCategoryPropsDlg : public wxDialog {
public:
    CCategoryPropsDlg(unsigned int captionId, wxWindow* parent);

    void DoDataExchange(CDataExchange* pDX);
    void OnOK();
    int DoModal();

    wxString m_strName;
    wxString m_strNumberOrCode;
    wxString m_strDescription;
    long m_nLifeInYears = 0;
    long m_nDepMethod = 0;
};
