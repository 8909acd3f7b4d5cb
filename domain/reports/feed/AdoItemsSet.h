#pragma once
// CADOItemsSet: the item record of the report path. It opens the item SELECT of CItemsSet on
// the application's ADO connection and binds the item columns into fixed buffers, refilled on
// every move: the Assets columns in the data file's positions 1 to 220 (the three unnamed old
// columns at 34, 41 and 42 are not bound), UDDate3, Author, ASIN and the eight names the SELECT
// joins in. Columns are bound by name, so a data file whose columns lie
// in another order still fills each buffer with its own column.
//
// Buffers: long 32-bit, date an OLE date number, currency 1/10,000 units in 64 bits, yes/no a
// 16-bit 0 or -1, texts UTF-16 with an ending 0 in the byte sizes the report path gives them
// (96 bytes hold 47 characters, 100 bytes 49, 200 bytes 99, 510 bytes 254, the comments 4095).
// NewDepPercent, a floating-point column, is read as a whole number. Its assigned-to text takes
// the names by ID of the lookups' report twins (records/lookups/AdoNamesById.h).
//
// Use: construct, Open GetSelectSQL() on CDataFileApp::GetAdoConnection, ClearBuffers,
// BindRecord with the record itself, then read the buffers row by row. ADO errors reach the
// caller as CADOException.
#include "data/datafile/AssetsColumns.h"
#include "platform/ado/AdoRecordBinding.h"
#include "platform/ado/AdoRecordset.h"

#include <cstdint>
#include <string_view>
#include <wx/string.h>

namespace ado_items {

// The buffer size in bytes of a text column of the report path's item record.
constexpr std::size_t TextBytes(std::string_view column) {
    if (column == "Comments")
        return 8192;
    if (column == "PresentLocation")
        return 96;
    if (column == "Condition" || column == "BarCode" || column == "AccountCode")
        return 200;
    constexpr std::string_view wide[] = {
        "Serial Number", "UD1",     "UD2",       "DescriptiveName", "BrandName", "ModelNum", "Invoice",
        "AssetNum",      "Section", "LeaseDesc", "AppraisedBy",     "Author",    "ASIN"};
    for (std::string_view name : wide)
        if (column == name)
            return 510;
    if (column.size() > 12 && column.substr(0, 5) == "Image" && column.substr(column.size() - 7) == "Caption")
        return 510;
    return 100;
}

// Whether the record binds an Assets column: positions 1 to 220, the third user date, the author
// and the ASIN, which the report rows show; the other later columns are not read on the report
// path.
constexpr bool IsBoundColumn(std::string_view column, int filePosition) {
    return filePosition <= kAssetsBoundColumnCount || column == "UDDate3" || column == "Author" ||
           column == "ASIN";
}

template <AssetsColumnKind Kind, std::size_t Bytes> struct Buffer;
template <std::size_t Bytes> struct Buffer<AssetsColumnKind::Text, Bytes> {
    using type = char16_t[Bytes / 2];
};
template <std::size_t Bytes> struct Buffer<AssetsColumnKind::Long, Bytes> { using type = std::int32_t; };
template <std::size_t Bytes> struct Buffer<AssetsColumnKind::Double, Bytes> { using type = std::int32_t; };
template <std::size_t Bytes> struct Buffer<AssetsColumnKind::Bool, Bytes> { using type = std::int16_t; };
template <std::size_t Bytes> struct Buffer<AssetsColumnKind::DateTime, Bytes> { using type = double; };
template <std::size_t Bytes> struct Buffer<AssetsColumnKind::Currency, Bytes> { using type = std::int64_t; };

} // namespace ado_items

class CADOItemsSet : public CADORecordBinding, public CADORecordset {
public:
    // 220 Assets columns and the eight joined names.
    static constexpr int kBoundColumns = 228;

    explicit CADOItemsSet(CADODatabase* database);
    ~CADOItemsSet() override;

    // The item SELECT, character for character CItemsSet's.
    wxString GetSelectSQL() const;
    // Empty texts, zero numbers, dates, money, flags and status words.
    void ClearBuffers();
    const ADO_BINDING_ENTRY* GetADOBindingEntries() override;
    // The assigned employee's name, else the assigned customer's name, else PresentLocation.
    wxString GetAssignedToText() const;
    // The file of picture n of the bound item in the application's picture folder.
    wxString GetImagePath(int pictureNumber) const;

#define ASSETS_JOINED(member, name, table)                                                                   \
    ado_items::Buffer<AssetsColumnKind::Text, 100>::type m_##member = {};
#define ASSETS_COLUMN(member, name, kind, sqlType, position, initial)                                        \
    ado_items::Buffer<AssetsColumnKind::kind, ado_items::TextBytes(name)>::type m_##member = {};
#include "data/datafile/AssetsColumns.inc"
#undef ASSETS_COLUMN
#undef ASSETS_JOINED

    // The status word of each bound column, in the order of the binding table.
    std::uint32_t m_FieldStatus[kBoundColumns] = {};

private:
    ADO_BINDING_ENTRY m_entries[kBoundColumns + 1];
};
