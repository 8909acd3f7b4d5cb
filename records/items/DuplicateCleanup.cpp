// Clean-up of duplicated records: duplicate items are moved into the deleted-items location
// (from where emptying it deletes them), duplicate attachments and employees are deleted at
// once. Also the audit mark of the items chosen in the item list.
#include "data/datafile/DataFileApp.h"
#include "data/datafile/DataFileErrors.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemStatements.h"

namespace {

constexpr unsigned int kAllDuplicatedQuestionId = 773;
constexpr unsigned int kAssetNumberQuestionId = 691;
constexpr unsigned int kSerialNumberQuestionId = 292;

// The 78 columns in which two items must agree to be duplicates of each other.
const char* const kItemDuplicateColumns =
    "InvoiceNum, Quantity, [Date Purchased], [Current Value], [Amount Paid], PresentLocation, [Serial "
    "Number], "
    "[Date Sold], [Sold For], Want, Profit, Condition, Sell, RoomID, CategoryID, LocationID, "
    "UD1, UD2, DescriptiveName, BrandName, ModelNum, Size, WarrantyType, WarrantyExpire, Picture, Invoice, "
    "NumberMade, CompanyID, Color, MadeOf, YearMade, DealerId, CustomerID, Shape, ReplacementCost, Policy, "
    "InsurerID, "
    "SetId, SetId2, SetId3, Status, DepMethod, PlacedIntoService, SalvageValue, LifeInYears, BusinessUsePct, "
    "AssetNum, TrackStatus, TrackLocation, DepPercent, DepFirstYear, PlacedOutService, Tax1, Tax2, BaseCost, "
    "Section, "
    "BarCode, LeaseBegin, LeaseEnd, LeaseDesc, AssignedToEmployee, UD3, UD4, UD5, UD6, UD7, UD8, UD9, UD10, "
    "UD11, "
    "UD12, UDDate1, UDDate2, UDCurr1, UDCurr2, UDBool1, UDBool2, UDBool3";

// Moves the items that share `column` (not empty) with an item of lower ID. Items already in the
// deleted-items location take no part: a copy there keeps no live item company, so the only live
// item with a number stays where it is.
wxString MoveSharedNumberStatement(long deletedLocation, const wxString& column) {
    const wxString live = wxString::Format("([LocationID] IS NULL OR [LocationID] <> %ld)", deletedLocation);
    return wxString::Format("UPDATE [Assets] SET [LocationID] = %ld", deletedLocation) + " WHERE " + column +
           " <> '' AND " + live + " AND ID not in (select min(ID) from [Assets] WHERE " + live +
           " group by " + column + ");";
}

} // namespace

bool CItemApp::RunCleanup(const wxString& sql) {
    return db::RunReported(m_dataFile, [&] { items::RunTemporaryStatement(m_dataFile.GetDatabase(), sql, dbSeeChanges); });
}

bool CItemApp::AskAndRunCleanup(unsigned int questionId, const wxString& sql) {
    if (AfxMessageBox(questionId, MB_ICONERROR | MB_YESNO) != IDYES)
        return false;
    ui::WaitCursor wait;
    return RunCleanup(sql);
}

bool CItemApp::MoveDuplicateItems() {
    return AskAndRunCleanup(
        kAllDuplicatedQuestionId,
        wxString::Format("UPDATE [Assets] SET [LocationID] = %ld", m_dataFile.GetDeletedItemsLocationID()) +
            " WHERE ID not in (select min(ID) from [Assets] group by " + kItemDuplicateColumns + ");");
}

bool CItemApp::MoveDuplicateAssetNumberItems() {
    return AskAndRunCleanup(kAssetNumberQuestionId,
                            MoveSharedNumberStatement(m_dataFile.GetDeletedItemsLocationID(), "AssetNum"));
}

bool CItemApp::MoveDuplicateSerialNumberItems() {
    return AskAndRunCleanup(kSerialNumberQuestionId,
                            MoveSharedNumberStatement(m_dataFile.GetDeletedItemsLocationID(), "[Serial Number]"));
}

bool CItemApp::DeleteDuplicateAttachments() {
    return RunCleanup(
        "DELETE * FROM Attachments WHERE ItemID not in (select min(ItemID) from attachments group by "
        "Description, ParentItemID, AttachmentType);");
}

bool CItemApp::DeleteDuplicateEmployees() {
    ui::WaitCursor wait;
    return RunCleanup(
        wxString("DELETE * FROM Employees ") +
        " WHERE EmployeeID not in (select min(EmployeeID) from [Employees] group by " +
        "EmployeeNumber, LastName, FirstName, Middle, Title, TitleOf, BirthDate, LocationID, DeptID, " +
        "HireDate, Address, City, Region, PostalCode, Country, HomePhone, CellPhone, Extension, "
        "DirectLine, " +
        "ReportsTo, Email, ReleaseDate, CompanyClientID " + ");");
}

bool CItemApp::MarkItemsAudited(const wxArrayString& assetNumbers) {
    if (assetNumbers.empty())
        return false;
    ui::WaitCursor wait;
    const wxString today = COleDateTime::GetCurrentTime().Format(COleDateTime::VAR_DATEVALUEONLY);
    wxString list = "(";
    for (size_t i = 0; i < assetNumbers.size(); ++i) {
        if (i > 0)
            list += ",";
        list += jet::QuoteSqlText(assetNumbers[i]);
    }
    list += ")";
    return RunCleanup(wxString("UPDATE [Assets] SET LastAudited = ") + jet::QuoteSqlText(today) +
                      " WHERE AssetNum IN " + list);
}
