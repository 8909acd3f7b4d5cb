#pragma once
// The number of a field of a record kind, shared by the column layouts, the import mappings and
// the field texts of the record sets (the item fields use 1 to 249).
using FieldCode = int;
