/*
 * Copies what a new item needs out of a tree node or a list record into a plain NodePreset. For a
 * node, a chain of class tests picks the kind and further casts add the room and category values;
 * for a record, its class decides the kind and the fields together. A null node, an all-records
 * node or a record of another class yields the default preset.
 */
#include "windows/itemeditor/NodePreset.h"

#include "domain/navigation/CategoryNode.h"
#include "domain/navigation/LocationNodes.h"
#include "domain/navigation/LookupNodes.h"
#include "domain/navigation/ValueNodes.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/LocationTableSet.h"

namespace itemeditor {

namespace {

template <class Node> bool Is(const CCoinCollObject* node) {
    return dynamic_cast<const Node*>(node) != nullptr;
}

// The cast in Is also succeeds for classes derived from the one tested, so a derived class must be
// tested before its base, or it would get the base's kind.
NodePreset::Kind KindOf(const CCoinCollObject* node) {
    using K = NodePreset::Kind;
    if (Is<CRoom>(node))
        return K::Room;
    if (Is<CViewAssignedTo>(node))
        return K::AssignedTo;
    if (Is<CViewSection>(node))
        return K::Section;
    if (Is<CViewAccountCode>(node))
        return K::AccountCode;
    if (Is<CViewInvoice>(node))
        return K::Invoice;
    if (Is<CVehicle>(node))
        return K::Vehicle;
    if (Is<CEmployee>(node))
        return K::Employee;
    if (Is<CViewAssignedToCustomer>(node))
        return K::AssignedToCustomer;
    if (Is<CLocation>(node))
        return K::Location;
    if (Is<CCategory>(node))
        return K::Category;
    if (Is<CDealer>(node))
        return K::Dealer;
    if (Is<CManufacturer>(node))
        return K::Manufacturer;
    if (Is<CViewStatus>(node))
        return K::Status;
    if (Is<CCustomer>(node))
        return K::Customer;
    if (Is<CSet>(node))
        return K::Set;
    if (Is<CInsurer>(node))
        return K::Insurer;
    if (Is<CViewColor>(node))
        return K::Color;
    if (Is<CViewYear>(node))
        return K::Year;
    if (Is<CViewMadeOf>(node))
        return K::MadeOf;
    return K::None;
}

} // namespace

NodePreset ReadNodePreset(const CCoinCollObject* node) {
    NodePreset preset;
    if (!node)
        return preset;
    // A node that stands for all records of its branch presets nothing.
    if (node->GetID() == NODE_ID_ALL)
        return preset;
    // A node of a class not tested for gets kind None here but still carries its ID and texts, so
    // a caller has to go by kind, not by id.
    preset.kind = KindOf(node);
    preset.id = node->GetID();
    preset.name = node->GetName();
    preset.description = node->GetDescription();
    if (const auto* room = dynamic_cast<const CRoom*>(node))
        preset.locationId = room->GetLocationID();
    if (const auto* category = dynamic_cast<const CCategory*>(node)) {
        preset.lifeInYears = category->GetLifeInYears();
        preset.depMethod = category->GetDepMethod();
    }
    return preset;
}

// Fields a branch doesn't set keep their defaults: a location leaves the description empty and
// both depreciation values 0.
NodePreset ReadRecordPreset(CDisplayRecord& record) {
    NodePreset preset;
    if (auto* location = dynamic_cast<CLocationTableSet*>(&record)) {
        preset.kind = NodePreset::Kind::Location;
        preset.name = location->m_LocationName;
    } else if (auto* category = dynamic_cast<CCategoriesSet*>(&record)) {
        preset.kind = NodePreset::Kind::Category;
        preset.name = category->m_CategoryName;
        preset.description = category->m_Description;
        preset.lifeInYears = category->m_CatLifeInYears;
        preset.depMethod = category->m_CatDepMethod;
    } else if (auto* employee = dynamic_cast<CEmployeesSet*>(&record)) {
        preset.kind = NodePreset::Kind::Employee;
        preset.name = employee->GetDisplayTitle();
    } else {
        return preset;
    }
    // Only the three known classes get here; another record has already returned with id 0.
    preset.id = record.GetID();
    return preset;
}

} // namespace itemeditor
