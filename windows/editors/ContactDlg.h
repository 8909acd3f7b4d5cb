#pragma once
// The contact dialogs: one family of modal dialogs that add and edit a row of Customers
// (CCustomerDlg), Dealers (CDealerDlg), Insurers (CInsurerDlg) or Manufacturers
// (CManufacturerDlg). They share the form (name, postal address, contact person, phone, fax,
// country, comments, web site, two e-mail addresses), the binding of every edit to a column of
// the table's record set (an empty edit stores Null), the buttons that open the web site or
// start an e-mail, and the way the row is written: AddNew or Edit, then Update, after which the
// record set stands on the stored row for the opener to read. What differs between the four is
// a table (ContactDialogInfo).
//
// A dialog given a node edits the node's row in a record set of its own; given none it adds a
// row; given a record set it edits that set's current row. The dialog's own record set stays
// alive with the dialog so that the opener can read the stored row. When the row cannot be
// opened or edited (deleted elsewhere), the dialog writes nothing and offers only Cancel.
#include "records/lookups/ContactSet.h"

#include <array>
#include <memory>
#include <wx/dialog.h>

class CCoinCollObject;
class CDaoDatabase;

// The form's fields, in the order the table below lists their control ids.
enum class ContactField {
    Name,
    Company, // customers only
    Address,
    City,
    Region,
    PostalCode,
    ContactName,
    ContactTitle,
    Phone,
    Fax,
    Country,
    Notes,
    WebSite,
    Email,
    Email2,
    Count
};

struct ContactDialogInfo {
    int listKind;
    unsigned int editCaptionId;
    unsigned int addCaptionId;
    const char* nameLabel;
    std::array<int, static_cast<size_t>(ContactField::Count)> ids;      // 0: the table has no such field
    std::array<int, static_cast<size_t>(ContactField::Count)> maxChars; // 0: no limit
    int goButton, sendButton, send2Button;
    // The manufacturer dialog takes its caption and name label from the user's caption of
    // field 723.
    bool captionFromField;
    // Makes an unopened record set of the table, and makes a key's row current in one.
    std::unique_ptr<CContactSet> (*makeSet)(CDaoDatabase* database);
    bool (*openById)(CContactSet& set, long id);
};

class CContactDlg : public wxDialog {
public:
    static constexpr unsigned int IDS_NOT_OPENED = 42602;
    static constexpr unsigned int IDS_FIELD_COMPANY = 723;

    ~CContactDlg() override;
    // A dialog of that family member that adds a row.
    static std::unique_ptr<CContactDlg> CreateForAdd(const ContactDialogInfo& info, wxWindow* parent);

    // Builds the form and starts the add or the edit of the row; DoModal runs it first.
    bool Prepare();
    int DoModal();
    void DoDataExchange(class CDataExchange* pDX);

    // The handlers of the buttons and edits.
    void OnOK();
    void OnCancel();
    void OnVisitWebSite();
    void OnSendEmail();
    void OnSendEmail2();
    void UpdateButtonStates();

    // The record set written (the opener's, or the dialog's own).
    CContactSet* GetRecordSet() const { return m_pSet; }
    const ContactDialogInfo& GetInfo() const { return m_info; }
    bool IsEditing() const { return m_nCaptionID == m_info.editCaptionId; }
    // False when the row could not be opened or its edit not started.
    bool IsReady() const { return m_ready; }

protected:
    CContactDlg(const ContactDialogInfo& info, unsigned int captionId, CCoinCollObject* node,
                wxWindow* parent);
    CContactDlg(const ContactDialogInfo& info, unsigned int captionId, CContactSet* set, wxWindow* parent);

private:
    void CreateControls();
    bool BeginChange();
    int Id(ContactField field) const { return m_info.ids[static_cast<size_t>(field)]; }
    wxString& Member(ContactField field);
    wxString Caption() const;
    void OpenLink(const wxString& address);
    void EndDialog(int result);

    const ContactDialogInfo& m_info;
    unsigned int m_nCaptionID;
    CCoinCollObject* m_pNode = nullptr;
    std::unique_ptr<CContactSet> m_ownSet;
    CContactSet* m_pSet = nullptr;
    bool m_ready = false;
};

class CCustomersSet;
class CDealersSet;
class CInsurersSet;
class CManufacturersSet;
class CCustomer;
class CDealer;
class CInsurer;
class CManufacturer;

class CCustomerDlg : public CContactDlg {
public:
    static const ContactDialogInfo& Info();
    CCustomerDlg(unsigned int captionId, CCustomer* node, wxWindow* parent);
    CCustomerDlg(unsigned int captionId, CCustomersSet* set, wxWindow* parent);
};

class CDealerDlg : public CContactDlg {
public:
    static const ContactDialogInfo& Info();
    CDealerDlg(unsigned int captionId, CDealer* node, wxWindow* parent);
    CDealerDlg(unsigned int captionId, CDealersSet* set, wxWindow* parent);
};

class CInsurerDlg : public CContactDlg {
public:
    static const ContactDialogInfo& Info();
    CInsurerDlg(unsigned int captionId, CInsurer* node, wxWindow* parent);
    CInsurerDlg(unsigned int captionId, CInsurersSet* set, wxWindow* parent);
};

class CManufacturerDlg : public CContactDlg {
public:
    static const ContactDialogInfo& Info();
    CManufacturerDlg(unsigned int captionId, CManufacturer* node, wxWindow* parent);
    CManufacturerDlg(unsigned int captionId, CManufacturersSet* set, wxWindow* parent);
};
