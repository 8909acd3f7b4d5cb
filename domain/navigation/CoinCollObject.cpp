/*
 * Supplies what the navigation nodes share: the column list and join chain for item queries, the
 * handling of names, and the order of nodes in a tree. The column list names fields of the lookup
 * tables, so it needs a FROM part that joins them, as the join chain does. The base class asks for
 * its own derived types CLocation and CRoom by dynamic_cast, which is why their header is included
 * here.
 */
#include "domain/navigation/CoinCollObject.h"

#include "domain/navigation/LocationNodes.h"

// The pieces are joined by the compiler without anything between them, so each piece except the
// last must end with its comma. A missing one would fuse two columns into a broken statement.
const char* const ITEM_FIELD_LIST =
    "[Assets].Invoice,[Assets].Comments,[Assets].[Current Value], "
    "[Assets].DescriptiveName,[Assets].[Quantity], "
    "[Assets].[Date Purchased],[Assets].[Amount Paid],[Assets].[PresentLocation], [Assets].[Serial Number],"
    "[Assets].[Date Sold], [Assets].[Sold For],[Assets].[Profit], [Assets].[Condition],[Assets].[UD1], "
    "[Assets].[UD2],[Assets].[BrandName], [Assets].[ModelNum],[Assets].[ID],[Assets].[Size], "
    "[Assets].[WarrantyType],[Assets].[Section],[Assets].[BaseCost],[Assets].[Tax1],[Assets].[Tax2],"
    "[Assets].[SetId],[Assets].[SetId2],[Assets].[SetId3],[Assets].[WarrantyExpire], [Assets].[NumberMade],"
    "[Assets].[Color], [Assets].[MadeOf],[Assets].[YearMade], [Assets].[Shape],[Assets].[Status], "
    "[Assets].[DepMethod],[Assets].[PlacedOutService], [Assets].[PlacedIntoService], "
    "[Assets].[SalvageValue],[Assets].[LifeInYears], [Assets].[BusinessUsePct],[Assets].[BarCode], "
    "[Assets].[AssetNum], [Assets].[TrackStatus],[Assets].[TrackLocation],[Assets].[ReplacementCost], "
    "[Assets].[Policy], BrindleLocations.LocationName, Dealers.DealerName, Customers.CustomerName, "
    "Manufacturers.CompanyName, Rooms.DeptName, Categories.CategoryName";

// Access SQL wants chained joins nested in parentheses. Six open at the front, and one closes
// after each join but the last, the Insurers one. A further join therefore needs one more opening
// parenthesis here and a closing one after the Insurers condition. LEFT JOIN keeps an item in the
// result even when it has no matching lookup row.
const char* const ITEM_JOIN_CHAIN = "(((((("
                                    "[Assets] LEFT JOIN Rooms ON "
                                    "[Assets].RoomID = Rooms.RoomID)"
                                    " LEFT JOIN Categories ON "
                                    "[Assets].[CategoryID] = [Categories].[CategoryID])"
                                    " LEFT JOIN BrindleLocations ON "
                                    "[Assets].[LocationID] = [BrindleLocations].[LocationID])"
                                    " LEFT JOIN Dealers ON "
                                    "[Assets].[DealerId] = [Dealers].[DealerId])"
                                    " LEFT JOIN Customers ON "
                                    "[Assets].[CustomerID] = [Customers].[CustomerID])"
                                    " LEFT JOIN Manufacturers ON "
                                    "[Assets].[CompanyID] = [Manufacturers].[CompanyID])"
                                    " LEFT JOIN Insurers ON "
                                    "[Assets].[InsurerID] = [Insurers].[InsurerID]";

// The description is built at the first call and shared from then on, so its address can serve as
// the identity of the class.
const archive::RuntimeClass& CCoinCollObject::Class() {
    static const archive::RuntimeClass runtimeClass{
        "CCoinCollObject", kSchema,
        [] { return std::unique_ptr<archive::Serializable>(new CCoinCollObject); }};
    return runtimeClass;
}

void CCoinCollObject::SetNames(const wxString& name, const wxString& description, const wxString& extra,
                               const wxString& more) {
    // The fields are stored even when the node is in no tree. The name "Shelf" with the extra text
    // "B2" shows as "Shelf (B2 )". The description is kept but not shown, and the last parameter
    // is not used here.
    m_name = name;
    m_description = description;
    m_extra = extra;
    wxString text = name;
    if (!extra.empty())
        text += " (" + extra + " )";
    if (m_treeItem.IsSet())
        m_treeItem.SetText(text);
}

bool CCoinCollObject::IsLocation() const {
    // The test goes by the object's real type, not by m_kind, so classes derived from CLocation
    // count as well.
    return dynamic_cast<const CLocation*>(this) != nullptr;
}

bool CCoinCollObject::IsRoom() const {
    return dynamic_cast<const CRoom*>(this) != nullptr;
}

int CompareTreeNodes(CCoinCollObject* first, CCoinCollObject* second) {
    // A missing node compares as equal, which leaves the order open.
    if (!first || !second)
        return 0;
    // Special locations go last, in the order no-location, disposed, deleted items.
    auto rank = [](const CCoinCollObject* node) {
        const auto* location = dynamic_cast<const CLocation*>(node);
        // Rooms and other nodes that are not locations rank 0, together with the ordinary
        // locations.
        if (!location)
            return 0;
        switch (location->GetLocationType()) {
        case CLocation::LOCATION_TYPE_NO_LOCATION:
            return 1;
        case CLocation::LOCATION_TYPE_DISPOSED:
            return 2;
        case CLocation::LOCATION_TYPE_DELETED:
            return 3;
        default:
            return 0;
        }
    };
    // An ordinary location (0) against the disposed one (2) gives -1 and comes first; deleted
    // items (3) against disposed (2) gives 1 and comes later. Names play no part when the ranks
    // differ.
    const int a = rank(first), b = rank(second);
    if (a != b)
        return a < b ? -1 : 1;
    // Two nodes of the same special rank are a tie, and their names are not compared.
    if (a != 0)
        return 0;
    // Reached only when both ranks are 0; the first node's own class then decides.
    return first->Compare(second);
}
