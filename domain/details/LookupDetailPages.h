#pragma once
// The detail pages of the lookup records: customers, dealers, insurers and manufacturers (one
// contact page with the differences of each kind), employees, vehicles, categories and
// locations. Each builds the whole page of the record's current row.
#include <wx/string.h>

class CContactSet;
class CEmployeesSet;
class CVehicleSet;
class CCategoriesSet;
class CLocationTableSet;

namespace details {

wxString BuildContactPageHtml(CContactSet& contact);
wxString BuildEmployeePageHtml(CEmployeesSet& employee);
wxString BuildVehiclePageHtml(CVehicleSet& vehicle);
wxString BuildCategoryPageHtml(CCategoriesSet& category);
wxString BuildLocationPageHtml(CLocationTableSet& location);

// "<HTML><head>...<title>title</title></head><BODY>", the head of the lookup pages.
wxString PageHeadHtml(const wxString& title);

} // namespace details
