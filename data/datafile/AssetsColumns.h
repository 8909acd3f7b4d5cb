#pragma once
// The column list of the item record as data, for code that needs the Assets columns without the
// record set itself (the data file's table definition and upgrade, imports, tests). It belongs to
// the schema that owns the Assets table; the item record (records/items) binds its members by it.
//
// Column order of the Assets table in the data file (filePosition):
//   1 to 42     the columns of the first version of the file; positions 34, 41 and 42 hold three
//               columns of old files that nothing binds (kAssetsUnboundFilePositions)
//   43 to 206   the columns that the upgrade's Assets column list adds, in its order
//   207 to 223  the columns added later one statement at a time (NewDepPercent to AskingPrice,
//               then Author, ASIN and UDDate3)
// The report path's ADO item record binds by these positions, so a new file must keep them.
#include <array>
#include <cstddef>
#include <string_view>

enum class AssetsColumnKind { Text, Long, Bool, DateTime, Currency, Double };

struct AssetsColumnInfo {
    const char* member;      // member name without its "m_" prefix
    const char* name;        // column name without brackets, as in the data file
    AssetsColumnKind kind;   // how the record binds it
    const char* sqlType;     // Jet type in the data file; "" for a joined name
    int filePosition;        // 1-based position in Assets; 0 for a joined name
    const char* lookupTable; // the table a joined name comes from; nullptr for Assets columns
    bool initiallyUnset;     // the constructor gives it no meaningful value (it holds 0)
    double initialValue;     // the value of a new record (texts: empty; dates: valid 0.0)

    bool IsJoined() const { return lookupTable != nullptr; }
};

inline constexpr int kItemsSetFieldCount = 228;
inline constexpr int kAssetsBoundColumnCount = 220;
inline constexpr int kAssetsJoinedNameCount = 8;
// Columns of the Assets table of a current data file, the three unbound ones included.
inline constexpr int kAssetsFileColumnCount = 223;
inline constexpr int kAssetsUnboundFilePositions[] = {34, 41, 42};
inline constexpr int kAssetsFirstUpgradeListPosition = 43;
inline constexpr int kAssetsFirstLaterColumnPosition = 207;

namespace assets_columns_detail {
struct UnsetTag {};
constexpr bool IsUnset(UnsetTag) {
    return true;
}
constexpr bool IsUnset(double) {
    return false;
}
constexpr double InitialOf(UnsetTag) {
    return 0.0;
}
constexpr double InitialOf(double value) {
    return value;
}
} // namespace assets_columns_detail

// The 228 fields in the record's field order.
inline constexpr AssetsColumnInfo kItemsSetColumns[] = {
#define ASSETS_JOINED(member, name, table) {#member, name, AssetsColumnKind::Text, "", 0, table, false, 0.0},
#define ASSETS_COLUMN(member, name, kind, sqlType, position, initial)                                        \
    {#member,                                                                                                \
     name,                                                                                                   \
     AssetsColumnKind::kind,                                                                                 \
     sqlType,                                                                                                \
     position,                                                                                               \
     nullptr,                                                                                                \
     assets_columns_detail::IsUnset(initial),                                                                \
     assets_columns_detail::InitialOf(initial)},
#define Unset                                                                                                \
    assets_columns_detail::UnsetTag {}
#include "data/datafile/AssetsColumns.inc"
#undef Unset
#undef ASSETS_COLUMN
#undef ASSETS_JOINED
};
static_assert(std::size(kItemsSetColumns) == kItemsSetFieldCount, "the item record binds 228 fields");

// The 220 bound Assets columns in the data file's column order (the unbound positions skipped).
inline const std::array<const AssetsColumnInfo*, kAssetsBoundColumnCount>& AssetsColumnsInFileOrder() {
    static const std::array<const AssetsColumnInfo*, kAssetsBoundColumnCount> ordered = [] {
        std::array<const AssetsColumnInfo*, kAssetsBoundColumnCount> result{};
        std::size_t next = 0;
        for (int position = 1; position <= kAssetsFileColumnCount; ++position)
            for (const AssetsColumnInfo& column : kItemsSetColumns)
                if (column.filePosition == position && next < result.size())
                    result[next++] = &column;
        return result;
    }();
    return ordered;
}

// The field of the given name (exact spelling, without brackets), or nullptr.
inline const AssetsColumnInfo* FindItemsSetColumn(std::string_view name) {
    for (const AssetsColumnInfo& column : kItemsSetColumns)
        if (name == column.name)
            return &column;
    return nullptr;
}
