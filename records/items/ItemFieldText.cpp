#include "records/items/ItemsSet.h"

// The texts of the item fields by field code are built from the item field-code table, which is
// added with the item record operations. Until then every code answers the empty text that a
// code without an item field gives.
wxString CItemsSet::GetFieldText(FieldCode) {
    return wxString();
}
