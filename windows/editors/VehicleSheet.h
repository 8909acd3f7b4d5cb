#pragma once
// CVehicleSheet: the modal editor of one vehicle, a row of Vehicles: a new vehicle, or an
// existing one with the items assigned to it. The General page writes the record, finding or
// making the dealer and insurer whose names were typed; the notebook entries and attachments
// made while the vehicle is new follow it to its key.
#include "windows/editors/AssignedAssetsPage.h"
#include "windows/editors/AttachmentsPage.h"
#include "windows/editors/EntitySheet.h"
#include "windows/editors/ItemNotebookPage.h"
#include "windows/editors/PicturesPage.h"
#include "records/lookups/NotebookItemSet.h"
#include "records/lookups/VehicleSet.h"

class CAutoCompleteCbo;
class CVehicleSheet;

class CVehicleInfoPage : public CPropertyPage {
public:
    enum : int {
        IDC_YEAR = 1733,
        IDC_MAKE = 1037,
        IDC_MODEL = 1123,
        IDC_LICENSE = 1038,
        IDC_COLOR = 1039,
        IDC_VIN = 1734,
        IDC_TYPE = 1735,
        IDC_LOCATION = 1164,
        IDC_INSURER = 1162,
        IDC_PURCHASE_DATE = 1738,
        IDC_COST = 1739,
        IDC_VENDOR = 1163,
        IDC_PURCHASE_ODOMETER = 1740,
        IDC_CURRENT_ODOMETER = 1741,
        IDC_NOTES = 1736,
        IDC_DRIVER = 1737,
    };
    // The text columns hold 50 characters (the notes are a memo): longer texts are neither
    // typed nor stored.
    static constexpr int kColumnChars = 50;

    explicit CVehicleInfoPage(CVehicleSheet& sheet);
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // OK is enabled while the make holds text.
    void UpdateOkButton();

    CVehicleSet* m_pSet = nullptr;

private:
    CVehicleSheet& m_sheet;
};

class CVehicleSheet : public CEntitySheet<CVehicleSet> {
public:
    static constexpr unsigned int IDS_EDITOR_CAPTION = CVehicleSet::IDS_EDITOR_CAPTION;

    // Edits the current row of a list's record set, or adds a vehicle without one.
    CVehicleSheet(const wxString& caption, CVehicleSet* set, wxWindow* parent = nullptr, int startPage = 0);

    long GetNotebookRecordKind() const override { return kRecordKindVehicle; }
    CVehicleSet* GetVehicleSet() const { return m_pSet; }
    CVehicleInfoPage& GetGeneralPage() { return m_generalPage; }
    CVehicleAssetsPage& GetAssetsPage() { return m_assetsPage; }
    CAttachmentsPage& GetAttachmentsPage() { return m_attachmentsPage; }
    CItemNotebookPage& GetNotebookPage() { return m_notebookPage; }
    CMyPicturePage& GetPicturesPage() { return m_picturesPage; }

    // The VehicleID the General page saved; 0 until its OK ran.
    long m_newVehicleID = 0;

private:
    CVehicleInfoPage m_generalPage;
    CVehicleAssetsPage m_assetsPage;
    CAttachmentsPage m_attachmentsPage;
    CMyPicturePage m_picturesPage;
    CItemNotebookPage m_notebookPage;
};
