// The archive forms of the location, room and manager nodes.
#include "domain/navigation/LocationMgr.h"
#include "platform/archive/Archive.h"
#include "tests/domain/navigation/NavigationFixture.h"

namespace testing_support {
namespace {

class NodeArchiveTest : public ProgramDataFileTest {};

// Writes one object through a fresh archive and hands back the raw bytes, so that a test can check
// the layout, read them again or cut them short.
std::vector<std::uint8_t> Store(const archive::Serializable& object) {
    std::vector<std::uint8_t> bytes;
    archive::Archive ar(bytes);
    ar.WriteObject(&object);
    return bytes;
}

TEST_F(NodeArchiveTest, LocationsKeepTheirRoomsTextsTypeKindAndStateThroughTheArchive) {
    CLocation garage("O'Brien's Barn", "notes", CLocation::LOCATION_TYPE_NO_LOCATION, "G1", "BC", 12);
    garage.AddRoom(CTreeItemRef(), 3, "Loft", "L1", false, true);
    garage.AddRoom(CTreeItemRef(), 4, wxString::FromUTF8("K\u00fcche"), wxString(), false, true);
    const std::vector<std::uint8_t> bytes = Store(garage);

    // The first bytes: a class record of schema 3 for "CLocation", then the location's fields.
    ASSERT_GT(bytes.size(), 15u);
    // The two FF bytes come first, the schema number starts at offset 2, and the nine letters of
    // the class name fill offsets 6 to 14. The size check above keeps these reads inside the
    // buffer.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 3); // schema
    EXPECT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 15), "CLocation");

    archive::Archive in(bytes.data(), bytes.size());
    auto* loaded = static_cast<CLocation*>(in.ReadObject(CLocation::Class()));
    ASSERT_NE(loaded, nullptr);
    // The state moves into a second location, which must also take over the rooms: the owner check
    // below fails if they still point to the loaded object.
    CLocation copy;
    copy.TakeArchivedState(*loaded);
    EXPECT_EQ(copy.GetName(), "O'Brien's Barn");
    EXPECT_EQ(copy.GetDescription(), "notes");
    // The statement is built from the location's name, and the brackets let the apostrophe stand
    // without being doubled.
    EXPECT_EQ(copy.GetWhereClause(0), "Select * From [O'Brien's Barn]");
    EXPECT_EQ(copy.GetLocationType(), CLocation::LOCATION_TYPE_NO_LOCATION);
    EXPECT_EQ(copy.GetKind(), CLocation::kKind);
    EXPECT_EQ(copy.GetExtra(), ""); // the ID, extra text and barcode are not archived
    ASSERT_EQ(copy.GetRooms().size(), 2u);
    EXPECT_EQ(copy.GetRooms()[0]->GetName(), wxString::FromUTF8("K\u00fcche")); // newest first, as stored
    EXPECT_EQ(copy.GetRooms()[1]->GetName(), "Loft");
    for (const auto& room : copy.GetRooms()) {
        EXPECT_EQ(room->GetOwner(), &copy);
        EXPECT_EQ(room->GetKind(), CRoom::kKind);
    }
    // Loft was added first, so it sits at index 1. Its ID 3 still appears in the statement, which
    // also names the owning location.
    EXPECT_EQ(copy.GetRooms()[1]->GetWhereClause(0), "Select * From [O'Brien's Barn] WHERE [RoomID] = 3");
}

TEST_F(NodeArchiveTest, TheManagerArchivesItsLocationsAndAShortArchiveIsAnError) {
    CLocationMgr manager(app, lookups);
    ASSERT_TRUE(manager.LoadLocations()) << Messages();
    const std::vector<std::uint8_t> bytes = Store(manager);

    archive::Archive in(bytes.data(), bytes.size());
    const auto* loaded = static_cast<const CLocationMgr*>(in.ReadObject(CLocationMgr::Class()));
    ASSERT_NE(loaded, nullptr);
    const CLocationMgr& again = *loaded;
    // Stops on a count mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(again.GetLocations().size(), manager.GetLocations().size());
    for (size_t i = 0; i < manager.GetLocations().size(); ++i) {
        EXPECT_EQ(again.GetLocations()[i]->GetName(), manager.GetLocations()[i]->GetName());
        EXPECT_EQ(again.GetLocations()[i]->GetLocationType(), manager.GetLocations()[i]->GetLocationType());
    }

    // Half of the bytes still begin with a valid class record, so the reader starts normally and
    // runs out of data partway, which must raise an exception and not yield a partial manager.
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + bytes.size() / 2);
    archive::Archive shortArchive(cut.data(), cut.size(), "nodes.bin");
    EXPECT_THROW(shortArchive.ReadObject(CLocationMgr::Class()), archive::ArchiveException);
}

} // namespace
} // namespace testing_support
