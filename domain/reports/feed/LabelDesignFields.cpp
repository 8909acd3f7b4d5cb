// The fields of label and card projects, declared with samples before their designer opens
// and before they print. They read no data of the data file: only the captions, today's date and
// the application's copy of the company record.
#include "domain/reports/feed/CaptionNames.h"
#include "domain/reports/feed/FeedValues.h"
#include "domain/reports/feed/ItemReportNames.h"
#include "domain/reports/feed/ReportFeed.h"

#include "platform/reportlib/ReportJobCalls.h"

using namespace reportlib;

namespace feed {

namespace {

class FieldDeclarer {
public:
    explicit FieldDeclarer(int job) : m_job(job) {}
    void Text(const wxString& name, const wxString& sample = {}) { ReportJobPutField(m_job, name, sample); }
    void Typed(const wxString& name, const wxString& sample, std::uint32_t type) {
        ReportJobPutTypedField(m_job, name, sample, type, 0);
    }
    void Texts(std::initializer_list<const char*> names) {
        for (const char* name : names)
            Text(name);
    }
    void TypedAll(std::initializer_list<const char*> names, const wxString& sample, std::uint32_t type) {
        for (const char* name : names)
            Typed(name, sample, type);
    }

private:
    int m_job;
};

} // namespace

void DefineLabelDesignFields(int job) {
    const wxString today = TodayDigits();
    const CaptionNames n = CaptionNames::Build();
    FieldDeclarer d(job);
    ReportJobResetFields(job);
    DeclareCompanyFields(job);

    // 2-4, 7: the item's names of the table, its barcodes last.
    DeclareItemNames(job, ReportNameList::LabelDesign, n, today);

    // 5-6: the other user fields.
    for (size_t i = 2; i < n.userField.size(); ++i)
        d.Text(n.userField[i]);
    for (const wxString& name : n.userDate)
        d.Typed(name, today, type::kDate);
    for (const wxString& name : n.userCurrency)
        d.Typed(name, "100.00", type::kNumber);
    for (const wxString& name : n.userBoolean)
        d.Typed(name, {}, type::kBoolean);

    // 8-12: the numbered names of the item's pictures.
    for (int i = 1; i <= 16; ++i)
        d.Text(wxString::Format("Asset.Image%dCaption", i));
    for (int i = 1; i <= 16; ++i)
        d.Typed(wxString::Format("Asset.Image%d", i), {}, type::kPicture);

    // 13-16: vehicles, locations, categories and the pictures of the other records.
    DeclareRecordNames(job, ReportNameList::LabelDesign);

    // 17: the employee of an item, and the employee of a badge (the employee label printer
    // defines the same names of each row): without them no label could show one.
    d.Texts({"Employee.Number", "Employee.LastName", "Employee.FirstName", "Employee.Middle",
             "Employee.Title", "Employee.TitleOf", "Employee.Email", "Employee.HomePhone",
             "Employee.CellPhone", "Employee.Extension", "Employee.DirectLine", "Employee.Notes",
             "Employee.Address", "Employee.City", "Employee.Region", "Employee.PostalCode",
             "Employee.Country", "Employee.ReportsTo", "Employee.Department"});
    d.TypedAll({"Employee.ReleaseDate", "Employee.BirthDate", "Employee.HireDate"}, today, type::kDate);
    d.Typed("Employee.HasAssets", "F", type::kBoolean);
    for (int i = 1; i <= 4; ++i)
        d.Typed(wxString::Format("Employee.Image%d", i), {}, type::kPicture);
}

} // namespace feed
