// The default columns of the list types whose layout the user may change: used on a first run,
// after a damaged settings file and after "&Reset" on the column settings page.
#include "domain/columns/HeaderMgr.h"

#include <vector>

namespace {

// How an entry of a default set is made.
enum class Kind {
    Shared,     // the master definition itself
    Copy,       // a copy of the master definition
    LookupCopy, // a copy of the lookup table's definition
};

struct DefaultSet {
    int listType;
    Kind kind;
    std::vector<int> columnIds;
};

const std::vector<int> kLookupValueItemColumns = {61, 1,  2,  4,  5,  23,  3,   24, 6,  7,  28, 8,  10,
                                                  11, 12, 18, 13, 71, 247, 248, 15, 16, 17, 20, 21, 54,
                                                  19, 22, 25, 26, 27, 29,  30,  31, 9,  68, 69, 70};
const std::vector<int> kContactColumns = {23, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};

// In the order in which the list types are filled. The item list of a lookup value (12) shows
// "Dept. Section" (71) once. The last-audited list (48), which lists items as well, has the same
// columns.
const DefaultSet kDefaultSets[] = {
    {33, Kind::Shared, {23, 24, 4, 5, 1, 2}},
    {24, Kind::Shared, kContactColumns},
    {1, Kind::Copy, {61, 2,  3,  23, 24, 8,  10, 11, 12, 20, 33, 18,  54,  15,  16, 17,
                     13, 21, 22, 25, 26, 27, 29, 30, 31, 9,  28, 129, 128, 131, 130}},
    {37, Kind::Shared, {11, 12, 18, 1, 2, 3, 23, 4, 5}},
    {13, Kind::Shared, {15, 17, 16, 1, 2, 3, 23, 118, 119, 121, 120}},
    {38, Kind::Shared, {15, 17, 16, 1, 2, 3, 23, 4, 5}},
    {44, Kind::Shared, {61, 23, 24, 4, 5, 7, 6, 1, 2}},
    {43, Kind::Shared, {61, 23, 24, 4, 5, 94, 95, 96, 1, 2}},
    {4, Kind::Copy, {61,  3,   4,   5,  23, 24, 11, 12, 18, 54, 19, 20,  21,  71,  22, 6,  7,  28, 8,  129,
                     128, 131, 130, 10, 13, 15, 16, 17, 25, 26, 27, 230, 231, 232, 29, 30, 31, 9,  221}},
    {3, Kind::Copy, {1,  2,  4,  5,  23, 24, 6,   7,   28,  8,  10, 11, 12, 54, 71, 19, 18, 13,
                     15, 16, 17, 20, 21, 22, 230, 231, 232, 25, 26, 27, 29, 30, 31, 9,  61}},
    {12, Kind::Copy, kLookupValueItemColumns},
};

} // namespace

void CHeaderMgr::BuildDefaultColumnSets() {
    auto masterCopy = [&](int id) { return MakeCopy(*GetMasterColumn(id)); };
    auto lookupCopy = [&](int id) { return MakeCopy(*m_LookupColumns.at(id)); };
    auto fill = [&](int listType, Kind kind, const std::vector<int>& ids) {
        ColumnArray& array = m_Arrays[listType];
        array.clear();
        for (int id : ids) {
            switch (kind) {
            case Kind::Shared:
                array.push_back(GetMasterColumn(id));
                break;
            case Kind::Copy:
                array.push_back(masterCopy(id));
                break;
            case Kind::LookupCopy:
                array.push_back(lookupCopy(id));
                break;
            }
        }
    };
    // The sets of the saved-query and sets lists: the lookup table's "Description", then a copy
    // of "Comments".
    auto descriptionAndComments = [&](int listType) {
        ColumnArray& array = m_Arrays[listType];
        array.clear();
        array.push_back(lookupCopy(23));
        array.push_back(masterCopy(22));
    };
    // The depreciation lists: one "Description" column of their own, sorted ascending.
    auto descriptionOnly = [&](int listType) {
        ColumnArray& array = m_Arrays[listType];
        array.clear();
        m_Copies.push_back(std::make_unique<CColumnInfo>(722, 250, 23, "DescriptiveName", wxString(), 1, 0));
        array.push_back(m_Copies.back().get());
    };
    auto firstAscending = [&](int listType) {
        ColumnArray& array = m_Arrays[listType];
        if (!array.empty())
            array.front()->SetSortState(1);
    };

    // The order matters: copies take the sort states that shared definitions carry when copied.
    for (const DefaultSet& set : kDefaultSets)
        fill(set.listType, set.kind, set.columnIds);
    descriptionAndComments(35);
    descriptionAndComments(31);
    descriptionOnly(25);
    descriptionOnly(29);
    descriptionAndComments(27);
    descriptionAndComments(28);
    fill(20, Kind::Shared, kContactColumns);
    fill(23, Kind::Shared, kContactColumns);
    fill(22, Kind::Shared, {23, 39, 40, 41, 42, 43, 44, 45, 241, 46, 47, 48, 49, 50});
    fill(21, Kind::Shared, kContactColumns);
    fill(36, Kind::LookupCopy, kContactColumns);
    fill(34, Kind::LookupCopy, kContactColumns);
    fill(30, Kind::LookupCopy, kContactColumns);
    fill(32, Kind::LookupCopy, {23, 39, 40, 41, 42, 43, 44, 45, 24, 46, 47, 48, 49, 50});
    fill(46, Kind::Shared, {34, 62, 35, 77, 78, 36, 19, 239, 123, 124, 125, 126, 127});
    fill(47, Kind::Shared, {34, 62, 35, 77, 78, 36, 19, 123, 124, 125, 126, 127, 223});
    fill(50, Kind::Copy, {234, 235, 236, 237, 238, 244, 18, 245, 246, 12, 37});
    fill(45, Kind::Copy, {81, 82, 84, 88, 89, 90, 91, 50, 80, 92, 2});
    fill(48, Kind::Copy, kLookupValueItemColumns);

    firstAscending(27);
    firstAscending(25);
    firstAscending(29);
    firstAscending(35);
}
