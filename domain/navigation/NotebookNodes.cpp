/*
 * Builds the SQL text and titles for tree nodes that list notebook entries. The base class
 * assembles each query: GetFromClause calls GetWhereClause, which takes a folder or a value
 * condition from the derived class and adds the parent exclusions. IsFolder() makes that choice
 * for the title too, so title and rows stay in step. The derived classes supply only conditions
 * and string ids. A condition must be empty or begin with " WHERE", because the exclusions are
 * joined on with " AND".
 */
#include "domain/navigation/NotebookNodes.h"

#include "domain/navigation/NavigationSql.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/StringTable.h"

#include <wx/log.h>

namespace {

using nav_sql::Decimal;

// The entries whose parent is an item in the location are left out.
wxString ParentExclusion(long locationId) {
    // The leading " AND" lets the text follow a finished condition; GetWhereClause cuts off
    // exactly these four characters when there is none.
    return " AND [NotebookItems].ParentItemID NOT IN (SELECT ID FROM [Assets] WHERE LocationID = " +
           Decimal(locationId) + ")";
}

wxString ParentExclusions() {
    return ParentExclusion(nav_sql::DeletedItemsLocationID()) +
           ParentExclusion(nav_sql::DisposedLocationID());
}

// The month of a date column, up to the first of the next month.
wxString MonthCondition(const char* column, const COleDateTime& date) {
    // The range is half-open, so an entry dated on the month's last day at 18:00 still counts,
    // which a "<=" against that day's midnight would miss.
    const nav_sql::MonthRange month = nav_sql::MonthOf(date);
    return wxString(" WHERE ") + column + " >= " + month.first + " AND " + column + " < " + month.nextFirst;
}

} // namespace

CNotebookViewNode::CNotebookViewNode(unsigned int folderNameId) {
    m_kind = kKind;
    m_id = NODE_ID_ALL;
    m_name = LoadStringResource(folderNameId);
    m_secondDate.SetStatus(COleDateTime::null);
}

// A month node parses its text into m_date here, once. If the date is not valid, IsFolder()
// answers true although the ID is 0, and the node then uses the folder's condition and title.
CNotebookViewNode::CNotebookViewNode(const wxString& value, bool isMonth) : m_isMonth(isMonth) {
    m_kind = kKind;
    m_id = 0;
    m_name = value;
    m_description = value;
    m_secondDate.SetStatus(COleDateTime::null);
    if (isMonth)
        m_date = nav_sql::ParseNodeDate(value);
}

wxString CNotebookViewNode::GetFieldList() const {
    return "ItemID, ItemDate, Description, Cost, ParentItemID, Type, AssignedToEmployee, AssignedTo, "
           "DueDate, "
           "CompletionDate";
}

wxString CNotebookViewNode::GetFromClause() const {
    // The result is the table name with the complete WHERE clause, so a caller that adds a further
    // condition must use AND, not a second WHERE.
    const wxString from = "NotebookItems" + GetWhereClause(0);
    wxLogTrace("stowly-navigation", "\r\n%s\r\n", from);
    return from;
}

// The argument is ignored. With a condition the result reads " WHERE ... AND ... NOT IN ... AND
// ... NOT IN ..."; without one, the first exclusion takes the place after WHERE.
wxString CNotebookViewNode::GetWhereClause(int) const {
    const wxString condition = IsFolder() ? FolderCondition() : ValueCondition();
    if (condition.empty())
        return " WHERE" + ParentExclusions().Mid(4); // the exclusions alone, without their first " AND"
    return condition + ParentExclusions();
}

wxString CNotebookViewNode::GetTitle() const {
    return IsFolder() ? FolderTitle() : ValueTitlePrefix() + m_name;
}

// ---- By type ----

CViewNotebookType::CViewNotebookType() : CNotebookViewNode(447) {}
CViewNotebookType::CViewNotebookType(const wxString& value) : CNotebookViewNode(value, false) {}
// The empty text sends GetWhereClause to its branch for exclusions alone, so entries without a
// type are listed too.
wxString CViewNotebookType::FolderCondition() const {
    return wxString(); // no condition of its own
}
wxString CViewNotebookType::ValueCondition() const {
    // The value is quoted because free text may itself hold an apostrophe, as in "Owner's note",
    // which would end the SQL literal early.
    return " WHERE [NotebookItems].[Type] = " + jet::QuoteSqlText(m_name);
}
wxString CViewNotebookType::ValueTitlePrefix() const {
    return LoadStringResource(333);
}
wxString CViewNotebookType::FolderTitle() const {
    return LoadStringResource(334);
}

// ---- By assignee ----

CViewNotebookAssignee::CViewNotebookAssignee() : CNotebookViewNode(448) {}
CViewNotebookAssignee::CViewNotebookAssignee(const wxString& value) : CNotebookViewNode(value, false) {}
wxString CViewNotebookAssignee::FolderCondition() const {
    // A Null assignee drops out as well, since comparing Null with anything is not true in SQL.
    return " WHERE [NotebookItems].[AssignedTo] <> ''";
}
wxString CViewNotebookAssignee::ValueCondition() const {
    return " WHERE [NotebookItems].[AssignedTo] = " + jet::QuoteSqlText(m_name);
}
wxString CViewNotebookAssignee::ValueTitlePrefix() const {
    return LoadStringResource(332);
}
wxString CViewNotebookAssignee::FolderTitle() const {
    return LoadStringResource(61191);
}

// ---- Uncompleted, by due month ----

CViewNotebookDueDate::CViewNotebookDueDate() : CNotebookViewNode(451) {}
CViewNotebookDueDate::CViewNotebookDueDate(const wxString& value) : CNotebookViewNode(value, true) {}
wxString CViewNotebookDueDate::FolderCondition() const {
    return " WHERE [NotebookItems].[DueDate] Is Not Null AND [NotebookItems].[CompletionDate] IS NULL";
}
wxString CViewNotebookDueDate::ValueCondition() const {
    // The completion test is repeated from the folder, so an entry leaves its due month once it
    // has a completion date.
    return MonthCondition("[NotebookItems].[DueDate]", m_date) +
           " AND [NotebookItems].[CompletionDate] IS NULL ";
}
wxString CViewNotebookDueDate::ValueTitlePrefix() const {
    return LoadStringResource(328);
}
wxString CViewNotebookDueDate::FolderTitle() const {
    return LoadStringResource(329);
}

// ---- Completed, by completion month ----

CViewNotebookCompletedDate::CViewNotebookCompletedDate() : CNotebookViewNode(450) {}
CViewNotebookCompletedDate::CViewNotebookCompletedDate(const wxString& value)
    : CNotebookViewNode(value, true) {}
wxString CViewNotebookCompletedDate::FolderCondition() const {
    return " WHERE [NotebookItems].[CompletionDate] Is Not Null";
}
wxString CViewNotebookCompletedDate::ValueCondition() const {
    return MonthCondition("[NotebookItems].[CompletionDate]", m_date);
}
wxString CViewNotebookCompletedDate::ValueTitlePrefix() const {
    return LoadStringResource(330);
}
wxString CViewNotebookCompletedDate::FolderTitle() const {
    return LoadStringResource(331);
}
