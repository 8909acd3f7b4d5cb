// The contact and employee printouts: the card of the detail print (title, pictures, field
// tables) and the detail block of a list print (the tables under a title row).
#include "domain/printing/records/RecordPrintoutService.h"

#include "platform/ui/StringTable.h"
#include "domain/printing/Page.h"
#include "domain/printing/records/PrintoutBlocks.h"
#include "records/lookups/ContactSet.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/LookupApp.h"

namespace printouts {

namespace {

// The contact tables' printouts are 8 inches wide, whatever the page.
constexpr double kTableRight = 8.0;

// These numbers are looked up in the string table through S, so a changed number changes the
// caption on paper while the code still builds. The underlying type is unsigned int, so an
// enumerator passes to S without a cast.
enum : unsigned int {
    IDS_WEB_SITE = 426,
    IDS_POSTAL_CODE = 427,
    IDS_COUNTRY = 428,
    IDS_CITY = 430,
    IDS_COMMENTS = 431,
    IDS_ADDRESS = 432,
    IDS_NAME = 435,
    IDS_COMPANY = 723,
    IDS_REGION = 740,
    IDS_CONTACT_NAME = 744,
    IDS_CONTACT_TITLE = 745,
    IDS_PHONE = 746,
    IDS_FAX = 747,
    IDS_TITLE_OF = 53,
    IDS_FIRST_NAME = 413,
    IDS_MIDDLE = 49,
    IDS_LAST_NAME = 412,
    IDS_EMPLOYEE_NUMBER = 411,
    IDS_RELATION = 769,
    IDS_DEPARTMENT = 399,
    IDS_REPORTS_TO = 54,
    IDS_EMAIL = 416,
    IDS_HOME_PHONE = 55,
    IDS_CELL_PHONE = 56,
    IDS_EXTENSION = 433,
    IDS_DIRECT_LINE = 58,
    IDS_BIRTH_DATE = 59,
    IDS_HIRE_DATE = 60,
    IDS_RELEASE_DATE = 770,
};

// The string is loaded on each call. Captions written directly in the printing methods are
// therefore read anew for each printout, while those kept in CaptionsOf are read once.
wxString S(unsigned int id) {
    return LoadStringResource(id);
}

// How the four contact tables caption their printouts; the rest is common.
struct ContactCaptions {
    // The key that CaptionsOf compares with the contact's GetListKind. The card fields below serve
    // PrintContactCard and the details fields serve PrintContactDetails, so the same contact can
    // be captioned differently on the two printouts. The details block writes its two email
    // captions itself, which is why there are no fields for them here.
    int listKind;
    wxString cardPhone, cardEmail1, cardEmail2;
    wxString detailsContactName, detailsContactTitle, detailsPhone;
};

// Finds the captions by list kind. The reference points into a static table, so it stays valid for
// as long as the program runs and callers can hold it without copying.
const ContactCaptions& CaptionsOf(int listKind) {
    // Built at the first call and kept: the S texts in it are loaded at that moment and are not
    // read again later.
    static const ContactCaptions kinds[] = {
        {1, S(IDS_PHONE), "Email Address 1", "Email Address 2", S(IDS_CONTACT_NAME), S(IDS_CONTACT_TITLE),
         S(IDS_PHONE)},
        {2, S(IDS_PHONE), "Email Address 1", "Email Address 2", "Contact Name", "Contact Title",
         S(IDS_PHONE)},
        {3, "Phone", "Sales Email", "Support Email", S(IDS_CONTACT_NAME), S(IDS_CONTACT_TITLE), "Phone"},
        {4, S(IDS_PHONE), "Sales Email", "Support Email", S(IDS_CONTACT_NAME), S(IDS_CONTACT_TITLE),
         S(IDS_PHONE)},
    };
    // The search goes by the listKind field and not by position, so the order of the rows matters
    // only for the fallback below.
    for (const ContactCaptions& kind : kinds)
        if (kind.listKind == listKind)
            return kind;
    // A list kind outside 1 to 4 gets the captions of kind 2, which is the second row. Moving the
    // rows about would change this fallback.
    return kinds[1];
}

// The address, country and notes tables that every contact printout has.
double PrintAddressTables(CPage& page, double row, const CContactSet& contact) {
    // The row goes in as the top of the first table and comes back as the place for the next one.
    // The same variable is reused, so the second table lands under the first.
    row = PrintFieldTable(page, row, kTableRight,
                          {{5.0, S(IDS_ADDRESS), contact.m_Address},
                           {2.0, S(IDS_CITY), contact.m_City},
                           {1.0, S(IDS_REGION), contact.m_Region}});
    // Hands the row under the second table back to the caller, which goes on with the phone table
    // from there.
    return PrintFieldTable(page, row, kTableRight,
                           {{2.0, S(IDS_COUNTRY), contact.m_Country},
                            {2.0, S(IDS_POSTAL_CODE), contact.m_PostalCode},
                            {2.0, S(IDS_WEB_SITE), contact.m_WebSite}});
}

// The department is stored as an id, and its name comes from the application's room names. Without
// a lookup application the cell is printed empty.
wxString DepartmentName(const CEmployeesSet& employee) {
    CLookupApp* app = AfxGetLookupApp();
    return app ? app->GetRoomName(employee.m_DeptID) : wxString();
}

// m_ReportsTo holds the id of another employee, whose name is looked up here. As with the
// department, no lookup application means an empty cell.
wxString ManagerName(const CEmployeesSet& employee) {
    CLookupApp* app = AfxGetLookupApp();
    return app ? app->GetEmployeeName(employee.m_ReportsTo) : wxString();
}

} // namespace

// Prints the title, then the pictures under it, then the field tables from the middle of the page
// down. Each table takes the row that the one before returned, so a table added in between has to
// pass its row on in the same way.
void RecordPrintoutService::PrintContactCard(CContactSet& contact, CPage* page) {
    if (!page)
        return;
    const double R = PrintRuledTitle(*page, contact.GetDisplayTitle(), 0.1);
    PrintCardPictures(contact, *page, R);
    const ContactCaptions& captions = CaptionsOf(contact.GetListKind());
    // The tables start at half the page height whatever the title took: 5.5 inches down on a page
    // 11 inches high. The title and the pictures belong above that.
    double row = page->GetHeightInches() / 2;
    // Only the customers' set has a company name, so the cast picks the layout: four columns of 2
    // inches with the company, or three columns without it for other contacts.
    if (auto* customer = dynamic_cast<CCustomersSet*>(&contact))
        row = PrintFieldTable(*page, row, kTableRight,
                              {{2.0, S(IDS_NAME), contact.m_Name},
                               {2.0, S(IDS_COMPANY), customer->m_CompanyName},
                               {2.0, S(IDS_CONTACT_NAME), contact.m_ContactName},
                               {2.0, S(IDS_CONTACT_TITLE), contact.m_ContactTitle}});
    else
        row = PrintFieldTable(*page, row, kTableRight,
                              {{2.5, S(IDS_NAME), contact.m_Name},
                               {2.35, S(IDS_CONTACT_NAME), contact.m_ContactName},
                               {1.0, S(IDS_CONTACT_TITLE), contact.m_ContactTitle}});
    row = PrintAddressTables(*page, row, contact);
    row = PrintFieldTable(*page, row, kTableRight,
                          {{2.0, captions.cardPhone, contact.m_Phone},
                           {2.0, S(IDS_FAX), contact.m_Fax},
                           {2.0, captions.cardEmail1, contact.m_Email1},
                           {2.0, captions.cardEmail2, contact.m_Email2}});
    PrintFieldTable(*page, row, kTableRight, {{8.0, S(IDS_COMMENTS), contact.m_Notes}});
}

// Prints the block from the row the caller gives, with no pictures and no half-page start, so that
// it can sit anywhere on a list page. The row is taken by value and the end of the block is not
// reported back.
void RecordPrintoutService::PrintContactDetails(CContactSet& contact, CPage* page, double row) {
    if (!page)
        return;
    const ContactCaptions& captions = CaptionsOf(contact.GetListKind());
    // The title is passed as the caption of a single 8 inch column with an empty value, so it
    // becomes a title row over the tables.
    row = PrintFieldTable(*page, row, kTableRight, {{8.0, contact.GetDisplayTitle(), wxString()}}, 0);
    row = PrintFieldTable(*page, row, kTableRight,
                          {{2.5, S(IDS_NAME), contact.m_Name},
                           {2.35, captions.detailsContactName, contact.m_ContactName},
                           {1.0, captions.detailsContactTitle, contact.m_ContactTitle}});
    row = PrintAddressTables(*page, row, contact);
    row = PrintFieldTable(*page, row, kTableRight,
                          {{2.0, captions.detailsPhone, contact.m_Phone},
                           {2.0, S(IDS_FAX), contact.m_Fax},
                           {2.0, "Sales Email", contact.m_Email1},
                           {2.0, "Support Email", contact.m_Email2}});
    PrintFieldTable(*page, row, kTableRight, {{8.0, S(IDS_COMMENTS), contact.m_Notes}});
}

// Follows the same plan as the contact card: title, pictures, then tables chained by row from half
// the page height.
void RecordPrintoutService::PrintEmployeeCard(CEmployeesSet& employee, CPage* page) {
    if (!page)
        return;
    const double R = PrintRuledTitle(*page, employee.GetDisplayTitle(), 0.1);
    PrintCardPictures(employee, *page, R);
    double row = page->GetHeightInches() / 2;
    row = PrintFieldTable(*page, row, kTableRight,
                          {{1.0, S(IDS_TITLE_OF), employee.m_TitleOf},
                           {2.5, S(IDS_FIRST_NAME), employee.m_FirstName},
                           {0.75, S(IDS_MIDDLE), employee.m_Middle},
                           {2.35, S(IDS_LAST_NAME), employee.m_LastName},
                           {1.0, S(IDS_EMPLOYEE_NUMBER), employee.m_EmployeeNumber}});
    // The relation column prints m_Title, while m_TitleOf belongs to the first table. The two
    // fields are easily taken for each other.
    row = PrintFieldTable(*page, row, kTableRight,
                          {{1.5, S(IDS_RELATION), employee.m_Title},
                           {3.5, S(IDS_ADDRESS), employee.m_Address},
                           {2.0, S(IDS_CITY), employee.m_City},
                           {1.0, S(IDS_REGION), employee.m_Region}});
    row = PrintFieldTable(*page, row, kTableRight,
                          {{2.0, S(IDS_COUNTRY), employee.m_Country},
                           {2.0, S(IDS_POSTAL_CODE), employee.m_PostalCode},
                           {2.0, S(IDS_EMAIL), employee.m_Email}});
    row = PrintFieldTable(*page, row, kTableRight,
                          {{2.0, S(IDS_HOME_PHONE), employee.m_HomePhone},
                           {2.0, S(IDS_CELL_PHONE), employee.m_CellPhone},
                           {2.0, S(IDS_EXTENSION), employee.m_Extension},
                           {2.0, S(IDS_DIRECT_LINE), employee.m_DirectLine}});
    row = PrintFieldTable(*page, row, kTableRight,
                          {{2.0, S(IDS_DEPARTMENT), DepartmentName(employee)},
                           {2.25, S(IDS_REPORTS_TO), ManagerName(employee)},
                           {1.25, S(IDS_BIRTH_DATE), DateText(employee.m_BirthDate)},
                           {1.25, S(IDS_HIRE_DATE), DateText(employee.m_HireDate)},
                           {1.25, S(IDS_RELEASE_DATE), DateText(employee.m_ReleaseDate)}});
    PrintFieldTable(*page, row, kTableRight, {{8.0, S(IDS_COMMENTS), employee.m_Notes}});
}

// The list version of the employee's data, starting at the caller's row. Unlike the card it leaves
// out the birth date and the comments.
void RecordPrintoutService::PrintEmployeeDetails(CEmployeesSet& employee, CPage* page, double row) {
    if (!page)
        return;
    row = PrintFieldTable(*page, row, kTableRight, {{8.0, employee.GetDisplayTitle(), wxString()}}, 0);
    row = PrintFieldTable(*page, row, kTableRight,
                          {{1.0, S(IDS_TITLE_OF), employee.m_TitleOf},
                           {1.5, S(IDS_FIRST_NAME), employee.m_FirstName},
                           {1.5, S(IDS_MIDDLE), employee.m_Middle},
                           {2.5, S(IDS_LAST_NAME), employee.m_LastName},
                           {1.5, S(IDS_EMPLOYEE_NUMBER), employee.m_EmployeeNumber}});
    row = PrintFieldTable(*page, row, kTableRight,
                          {{5.0, S(IDS_ADDRESS), employee.m_Address},
                           {2.0, S(IDS_CITY), employee.m_City},
                           {1.0, S(IDS_REGION), employee.m_Region}});
    row = PrintFieldTable(*page, row, kTableRight,
                          {{2.0, S(IDS_COUNTRY), employee.m_Country},
                           {2.0, S(IDS_POSTAL_CODE), employee.m_PostalCode},
                           {2.0, S(IDS_EMAIL), employee.m_Email}});
    row = PrintFieldTable(*page, row, kTableRight,
                          {{2.0, S(IDS_HOME_PHONE), employee.m_HomePhone},
                           {2.0, S(IDS_CELL_PHONE), employee.m_CellPhone},
                           {2.0, S(IDS_EXTENSION), employee.m_Extension},
                           {2.0, S(IDS_DIRECT_LINE), employee.m_DirectLine}});
    // The relation stands here and not beside the address as on the card, which leaves the address
    // its 5 inches.
    PrintFieldTable(*page, row, kTableRight,
                    {{1.75, S(IDS_RELATION), employee.m_Title},
                     {1.75, S(IDS_DEPARTMENT), DepartmentName(employee)},
                     {2.0, S(IDS_REPORTS_TO), ManagerName(employee)},
                     {1.25, S(IDS_HIRE_DATE), DateText(employee.m_HireDate)},
                     {1.25, S(IDS_RELEASE_DATE), DateText(employee.m_ReleaseDate)}});
}

} // namespace printouts
