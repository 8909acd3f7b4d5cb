/*
 * Implements the tree nodes that group items by the text in one column, with one shared class
 * driven by a table of traits. Each traits constant names the column for SQL and the matching
 * CItemsSet member for tests in memory, so the two must describe the same field. The derived
 * classes add nothing but their constructors, which pass the constant on. A folder node stands for
 * items with a value in the column, a value node for those with one given text.
 */
#include "domain/navigation/ValueNodes.h"

#include "domain/navigation/NavigationSql.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemsSet.h"

#include <wx/log.h>

namespace {

// These two strings enclose the field's caption in a folder title; a value title uses just the
// first.
constexpr unsigned int IDS_ALL_ITEMS_WITH = 335;
constexpr unsigned int IDS_DEFINED = 336;

using S = ValueTitleStyle;
// column, member, folder name id, caption?, folder "Is Not Null"?, title style, caption or value-title id,
// folder-title id, menu, FROM leaves out the disposed assets, MatchesItem tests the column
const ValueNodeTraits kYear{
    "[Assets].[YearMade]", &CItemsSet::m_YearMade, 728, true, true, S::WithCaption, 728, 0, 386, true, true};
// The initialisers go by position, and swapping two neighbouring flags would still compile. The
// last flag is false here, so MatchesItem accepts every item for this node.
const ValueNodeTraits kAssignedTo{"[Assets].[PresentLocation]",
                                  &CItemsSet::m_PresentLocation,
                                  356,
                                  false,
                                  false,
                                  S::Strings,
                                  337,
                                  338,
                                  419,
                                  true,
                                  false};
const ValueNodeTraits kCondition{"[Assets].[Condition]",
                                 &CItemsSet::m_Condition,
                                 707,
                                 false,
                                 false,
                                 S::AllCaption,
                                 707,
                                 0,
                                 388,
                                 true,
                                 true};
const ValueNodeTraits kStatus{
    "[Assets].[Status]", &CItemsSet::m_Status, 749, false, false, S::AllCaption, 749, 0, 388, true, true};
const ValueNodeTraits kAuthor{
    "[Assets].[Author]", &CItemsSet::m_Author, 989, false, false, S::AllCaption, 989, 0, 0, true, true};
const ValueNodeTraits kMadeOf{
    "[Assets].[MadeOf]", &CItemsSet::m_MadeOf, 725, true, true, S::WithCaption, 725, 0, 387, true, true};
const ValueNodeTraits kSection{
    "[Assets].[Section]", &CItemsSet::m_Section, 30, true, true, S::WithCaption, 30, 0, 465, true, true};
// The first of the two closing flags is false, so this node's list keeps the disposed assets that
// the other nodes here leave out.
const ValueNodeTraits kInvoice{
    "[Assets].[Invoice]", &CItemsSet::m_Invoice, 727, true, true, S::Strings, 339, 340, 468, false, true};
const ValueNodeTraits kAccountCode{"[Assets].[AccountCode]",
                                   &CItemsSet::m_AccountCode,
                                   296,
                                   true,
                                   true,
                                   S::Strings,
                                   341,
                                   342,
                                   469,
                                   true,
                                   true};
const ValueNodeTraits kColor{
    "[Assets].[Color]", &CItemsSet::m_Color, 724, true, true, S::WithCaption, 724, 0, 385, true, true};

// The same id field holds either a field caption's id or a plain string's id, and the flag says
// which lookup applies.
wxString FolderName(const ValueNodeTraits& traits) {
    return traits.folderNameIsCaption ? nav_sql::FieldCaption(traits.folderNameId)
                                      : LoadStringResource(traits.folderNameId);
}

} // namespace

CValueViewNode::CValueViewNode(const ValueNodeTraits& traits) : m_traits(traits) {
    m_kind = kKind;
    m_id = NODE_ID_ALL;
    m_name = FolderName(traits);
}

// m_name is both the text shown and the value compared in SQL and in Matches, so changing it
// changes which items the node selects.
CValueViewNode::CValueViewNode(const ValueNodeTraits& traits, const wxString& value) : m_traits(traits) {
    m_kind = kKind;
    m_id = 0;
    m_name = value;
    m_description = value;
}

wxString CValueViewNode::GetWhereClause(int) const {
    const wxString column = m_traits.column;
    // "Is Not Null" lets a zero-length text through; the other form drops it, and Null with it,
    // because a comparison with Null is never true.
    if (IsFolder())
        return " WHERE " + column + (m_traits.folderTakesEmptyText ? " Is Not Null" : " <> ''");
    // The value is compared as quoted text even for a year, since the columns are held as text.
    return " WHERE " + column + " = " + jet::QuoteSqlText(m_name);
}

wxString CValueViewNode::GetFromClause() const {
    // The WHERE clause has to come first, because the location exclusions only extend an existing
    // condition.
    wxString from =
        ITEM_JOIN_CHAIN + GetWhereClause(0) + nav_sql::NotInLocation(nav_sql::DeletedItemsLocationID());
    if (m_traits.fromExcludesDisposed)
        from += nav_sql::NotInLocation(nav_sql::DisposedLocationID());
    wxLogTrace("stowly-navigation", "\r\n%s\r\n", from);
    return from;
}

bool CValueViewNode::Matches(const CItemsSet& item) const {
    const wxString& text = item.*m_traits.member;
    if (IsFolder())
        return !text.empty();
    // Case is ignored here as in Jet's own text comparison, so "Good" and "good" belong to the
    // same node in both places.
    return text.CmpNoCase(m_name) == 0;
}

// With the flag off, the answer is true without looking at the column.
bool CValueViewNode::MatchesItem(const CItemsSet& workingCopy) const {
    return m_traits.matchesItemColumn ? Matches(workingCopy) : true;
}

// captionOrValueTitleId is a caption id for the two caption styles but a title string's id for
// Strings. Only Strings reads folderTitleId, which is why the other traits leave it 0.
wxString CValueViewNode::GetTitle() const {
    switch (m_traits.titleStyle) {
    case ValueTitleStyle::WithCaption: {
        const wxString caption = nav_sql::FieldCaption(m_traits.captionOrValueTitleId);
        return IsFolder() ? LoadStringResource(IDS_ALL_ITEMS_WITH) + caption + LoadStringResource(IDS_DEFINED)
                          : LoadStringResource(IDS_ALL_ITEMS_WITH) + caption + ": " + m_name;
    }
    case ValueTitleStyle::AllCaption: {
        const wxString caption = nav_sql::FieldCaption(m_traits.captionOrValueTitleId);
        // With the caption "Status", the folder reads "All Items with a Status" and the value
        // "Sold" reads "All Status: Sold".
        return IsFolder() ? "All Items with a " + caption : "All " + caption + ": " + m_name;
    }
    case ValueTitleStyle::Strings:
        return IsFolder() ? LoadStringResource(m_traits.folderTitleId)
                          : LoadStringResource(m_traits.captionOrValueTitleId) + m_name;
    }
    return m_name;
}

// Defines the folder constructor and the value constructor of a class, both with the same traits.
#define STOWLY_VALUE_NODE_CTORS(Class, traits)                                                               \
    Class::Class() : CValueViewNode(traits) {}                                                               \
    Class::Class(const wxString& value) : CValueViewNode(traits, value) {}

// Each line ties a class to its constant; a wrong pairing would compile and silently group by
// another column.
STOWLY_VALUE_NODE_CTORS(CViewYear, kYear)
STOWLY_VALUE_NODE_CTORS(CViewAssignedTo, kAssignedTo)
STOWLY_VALUE_NODE_CTORS(CViewCondition, kCondition)
STOWLY_VALUE_NODE_CTORS(CViewStatus, kStatus)
STOWLY_VALUE_NODE_CTORS(CAuthor, kAuthor)
STOWLY_VALUE_NODE_CTORS(CViewMadeOf, kMadeOf)
STOWLY_VALUE_NODE_CTORS(CViewSection, kSection)
STOWLY_VALUE_NODE_CTORS(CViewInvoice, kInvoice)
STOWLY_VALUE_NODE_CTORS(CViewAccountCode, kAccountCode)
STOWLY_VALUE_NODE_CTORS(CViewColor, kColor)
#undef STOWLY_VALUE_NODE_CTORS
