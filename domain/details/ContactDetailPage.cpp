// The page of a customer, dealer, insurer or manufacturer: a title bar, a table of the
// contact's fields (a row for every field, empty ones too), the comments, the attachments and
// the items that refer to the contact.
#include "domain/details/HtmlBuildingBlocks.h"
#include "domain/details/LookupDetailPages.h"
#include "domain/details/RecordSections.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/ContactSet.h"
#include "records/lookups/CustomersSet.h"

#include "platform/markup/HtmlEscape.h"

#include <vector>

using markup::HtmlEscaped;

namespace details {

namespace {

constexpr unsigned int IDS_COMMENTS = 431;

// Chooses the builder that AppendContactRow uses for the value: a plain cell, a mail link or a web
// link.
enum class RowForm { Text, Mail, Web };

struct ContactRow {
    // A nonzero ID wins over the label text. With 0 the label must not be null, because a string
    // is made from it.
    unsigned int labelId; // 0: the label text
    const char* label;
    RowForm form;
    FieldCode field;
};

// What differs between the contact pages; the page builder itself has no branch on the kind
// number. The rows appear on the page in the order they have here.
struct ContactPageKind {
    int listKind;
    std::vector<ContactRow> rows;
    unsigned int assetsTitleId;
    const char* assetsColumn; // the Assets column that refers to the contact
    bool withHead;
    bool attachmentsInParagraph;
};

using C = CContactSet;

// The rows shared by every kind after their first ones: the address block.
const ContactRow kAddress = {432, nullptr, RowForm::Text, C::kFieldAddress};
// These rows are copied into the tables below while the program starts. Objects of one source file
// are initialized from top to bottom, so they must stay above the tables that use them.
const ContactRow kCity = {430, nullptr, RowForm::Text, C::kFieldCity};
const ContactRow kRegion = {429, nullptr, RowForm::Text, C::kFieldRegion};
const ContactRow kCountry = {428, nullptr, RowForm::Text, C::kFieldCountry};
const ContactRow kPostalCode = {427, nullptr, RowForm::Text, C::kFieldPostalCode};
const ContactRow kPhone = {746, nullptr, RowForm::Text, C::kFieldPhone};
const ContactRow kFax = {747, nullptr, RowForm::Text, C::kFieldFax};
const ContactRow kWebSite = {426, nullptr, RowForm::Web, C::kFieldWebSite};

// Shared by kinds 3 and 4. The web site comes first here, whereas kinds 1 and 2 show it last.
const std::vector<ContactRow> kInsurerOrManufacturerRows = {
    kWebSite,
    {435, nullptr, RowForm::Text, C::kFieldName},
    {0, "Contact", RowForm::Text, C::kFieldContactName},
    {0, "Contact Title", RowForm::Text, C::kFieldContactTitle},
    {0, "Email Address 1", RowForm::Mail, C::kFieldEmail1},
    {0, "Email Address 2", RowForm::Mail, C::kFieldEmail2},
    kAddress, kCity, kRegion, kCountry, kPostalCode, kPhone, kFax};

// The first number of an entry must equal the listKind of the contact's table, or its page comes
// out empty. The company name row stands under kind 1 alone because its field code belongs to
// CCustomersSet. Kinds 3 and 4 differ in their assets title, their assets column and the wrapping
// of the attachments.
const ContactPageKind kContactPageKinds[] = {
    {1,
     {{438, nullptr, RowForm::Text, C::kFieldName},
      {723, nullptr, RowForm::Text, CCustomersSet::kFieldCompanyName},
      {744, nullptr, RowForm::Text, C::kFieldContactName},
      {745, nullptr, RowForm::Text, C::kFieldContactTitle},
      {436, nullptr, RowForm::Mail, C::kFieldEmail1},
      {437, nullptr, RowForm::Mail, C::kFieldEmail2},
      kAddress, kCity, kRegion, kCountry, kPostalCode, kPhone, kFax, kWebSite},
     24,
     "AssignedToCustomer",
     true,
     false},
    {2,
     {{0, "Dealer Name", RowForm::Text, C::kFieldName},
      {744, nullptr, RowForm::Text, C::kFieldContactName},
      {745, nullptr, RowForm::Text, C::kFieldContactTitle},
      {436, nullptr, RowForm::Mail, C::kFieldEmail1},
      {437, nullptr, RowForm::Mail, C::kFieldEmail2},
      kAddress, kCity, kRegion, kCountry, kPostalCode, kPhone, kFax, kWebSite},
     25,
     "DealerId",
     true,
     false},
    {3, kInsurerOrManufacturerRows, 26, "CompanyID", false, false},
    {4, kInsurerOrManufacturerRows, 318, "InsurerID", false, true},
};

// The answer points into the static table, so it stays valid and must not be deleted; null means
// the kind has no page.
const ContactPageKind* FindKind(int listKind) {
    for (const ContactPageKind& kind : kContactPageKinds)
        if (kind.listKind == listKind)
            return &kind;
    return nullptr;
}

void AppendContactRow(CContactSet& contact, wxString& page, const ContactRow& row) {
    const wxString label = row.labelId ? LoadStringResource(row.labelId) : wxString(row.label);
    const wxString value = contact.GetFieldText(row.field);
    switch (row.form) {
    case RowForm::Mail:
        page_html::AppendEmailRow(contact, page, label, value, true);
        break;
    case RowForm::Web:
        page_html::AppendWebLinkRow(contact, page, label, value, true);
        break;
    case RowForm::Text:
        // A text value is escaped before it goes into the row, so a name such as "Smith & Sons" or
        // a "<" in an address shows as typed instead of being read as markup.
        page_html::AppendFieldRow(contact, page, label, HtmlEscaped(value), true);
        break;
    }
}

} // namespace

// The body is left open: the caller adds the content and the closing BODY and HTML tags.
wxString PageHeadHtml(const wxString& title) {
    return "<HTML><head><meta http-equiv=\"content-type\" content=\"text/html;charset=iso-8859-1\"><title>" +
           HtmlEscaped(title) + "</title></head><BODY>";
}

wxString BuildContactPageHtml(CContactSet& contact) {
    // A contact whose table has no entry gives an empty string, not an empty page.
    const ContactPageKind* kind = FindKind(contact.GetContactTable().listKind);
    if (!kind)
        return wxString();
    const wxString title = contact.GetDisplayTitle();
    // Both beginnings leave HTML and BODY open, matching the closing tags added at the end.
    wxString page = kind->withHead ? PageHeadHtml(title) : wxString("<HTML><BODY>");
    page_html::AppendPageTitle("#829356", page, title);
    page += "<TABLE cellpadding=\"1\" cellspacing=\"1\" border=\"0\" width=\"100%\">\r\n";
    for (const ContactRow& row : kind->rows)
        AppendContactRow(contact, page, row);
    page += "</TABLE>\r\n<br>";
    if (!contact.m_Notes.empty())
        page_html::AppendTextSectionById(contact, page, IDS_COMMENTS, contact.m_Notes);
    // Tells whether the table has content; without attachments neither the table nor its wrapping
    // is added.
    bool found = false;
    // The kind goes along with the ID because contacts of different tables can have the same
    // number: customer 5 is asked for as 1 and 5, dealer 5 as 2 and 5.
    const wxString attachments = record_sections::BuildAttachmentsTable(
        contact, "Attachments", found, contact.GetContactTable().listKind, contact.GetID(), true);
    if (found)
        page += kind->attachmentsInParagraph ? "<p>" + attachments + "</p>" : attachments + "<br>";
    // The flag is used again for the assets, so a true left by the attachments must not count for
    // them.
    found = false;
    // Lists the items whose column named in the kind entry holds this contact's ID, for example
    // DealerId for a dealer.
    const wxString assets = record_sections::AssignedAssetsTableHtml(contact, kind->assetsTitleId,
                                                                     kind->assetsColumn, contact.GetID(), found);
    if (found)
        page += assets + "<br>";
    return page + "</BODY></HTML>";
}

} // namespace details
