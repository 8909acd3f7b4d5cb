#pragma once
// CRoomSheet: the modal editor of one room (a row of Rooms, in a location through its
// LocationID): an existing room, or a new one in a target location. A new room is found or made
// by name in that location when the sheet's OK runs (two rooms of one location never share a
// name), its description is stored with it, and the entries and attachments made on the sheet
// follow it to its key. The opener then adds the room's node to the tree.
#include "windows/editors/AttachmentsPage.h"
#include "windows/editors/EntitySheet.h"
#include "windows/editors/ItemNotebookPage.h"
#include "windows/editors/PicturesPage.h"
#include "records/lookups/RoomsSet.h"

class CRoom;
class CRoomSheet;

class CRoomInfoPage : public CPropertyPage {
public:
    static constexpr int IDC_NAME = 1148;
    static constexpr int IDC_DESCRIPTION = 1149;
    static constexpr int kNameChars = 49;
    static constexpr int kNotesChars = 255;

    explicit CRoomInfoPage(CRoomSheet& sheet);
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CRoomSheet& m_sheet;
};

class CRoomSheet : public CEntitySheet<CRoomsSet> {
public:
    long GetNotebookRecordKind() const override { return 4; }
    static constexpr unsigned int IDS_NODE_CAPTION = 166; // "%1 Properties"
    static constexpr unsigned int IDS_ADD_ROOM = 32772;   // "Add %1"
    static constexpr unsigned int IDS_ROOM_FIELD = 701;   // the Room field's caption

    CRoomSheet(const wxString& caption, CRoom* node, wxWindow* parent = nullptr, int startPage = 0);
    CRoomSheet(const wxString& caption, CRoomsSet* set, wxWindow* parent = nullptr, int startPage = 0);

    CRoomsSet* GetRoomSet() const { return m_pSet; }
    // The location a new room goes into; without one the location of the selected navigation
    // node (a location, or a room's location) is taken, and without that no room is added.
    void SetTargetLocationID(long locationId) { m_targetLocationId = locationId; }
    long GetTargetLocationID() const;

    // The display title and the notes as the General page saved them.
    wxString m_strName;
    wxString m_strNotes;

    CRoomInfoPage& GetGeneralPage() { return m_generalPage; }
    CAttachmentsPage& GetAttachmentsPage() { return m_attachmentsPage; }
    CItemNotebookPage& GetNotebookPage() { return m_notebookPage; }
    CMyPicturePage& GetPicturesPage() { return m_picturesPage; }

private:
    // General, then the shared pages of the record's attachments and notebook entries.
    void AddPages();

    CRoomInfoPage m_generalPage;
    CAttachmentsPage m_attachmentsPage;
    CItemNotebookPage m_notebookPage;
    CMyPicturePage m_picturesPage;
    long m_targetLocationId = 0;
};
