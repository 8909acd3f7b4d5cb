#pragma once
// CAttachmentsPage: the "Attachments" page of the record sheets (items, categories, employees,
// locations, rooms, vehicles): the owner record's files and web links, added, opened, edited
// and deleted at once in the data file. An attachment made here carries the owner record's list
// kind as its owner type. While the record is new, its attachments wait under the placeholder
// parent and the sheet remembers them, to move them to the record's key once it is saved (or
// delete them when the sheet is cancelled).
#include "windows/editors/OwnerRowsPage.h"

class CAttachmentsList;
class CAttachmentsSet;

class CAttachmentsPage : public COwnerRowsPage {
public:
    enum : int {
        IDC_ATTACHMENTS = 1390,
        IDC_ADD = 1389,
        IDC_OPEN = 1116,
        IDC_EDIT = 1388,
        IDC_DELETE = 1387,
    };

    CAttachmentsPage();
    ~CAttachmentsPage() override;

    void CreateControls() override;
    bool OnInitDialog() override;
    // A stored record's attachments are read again each time the page comes on top; a new
    // record's list keeps the attachments made for it since its sheet last stored one.
    bool OnSetActive() override;
    void OnOK() override;

    // The buttons.
    void OnAdd();
    void OnEdit();
    void OnOpen();
    void OnDelete();

    CAttachmentsList* GetList() const { return m_list; }
    // The parent ID under which this page files attachments now.
    long GetAttachmentParentID() const;

private:
    long OwnerType() const;
    void LoadAttachments();
    void KeepOnlyRowsMadeOnSheet();
    void RememberNewRow(long itemId);

    CAttachmentsList* m_list = nullptr;
};
