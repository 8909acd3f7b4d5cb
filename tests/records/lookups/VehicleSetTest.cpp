// The vehicles record set: its texts, sort map and picture names, and on a real data file the
// writes, the open by key, the editor and the delete of unused vehicles.
#include "records/lookups/VehicleSet.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/ui/Prompt.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using testing_support::LookupsDataFileTest;
using testing_support::RecordingLookupServices;

class VehicleSetFileTest : public LookupsDataFileTest {
protected:
    // Adds one vehicle through the record set and gives back its key.
    long AddVehicle(long year, const wxString& make, const wxString& model) {
        CVehicleSet set(Db());
        set.Open();
        set.AddNew();
        // The key is already there after AddNew, so it is read before Update, which would move the
        // set off the new record.
        const long id = set.m_VehicleID;
        set.m_VehicleYear = year;
        set.m_VehicleMake = make;
        set.m_VehicleModel = model;
        set.Update();
        set.Close();
        return id;
    }
    // In place for every test of this fixture. Its calls add up, so a test that counts them twice
    // clears them in between.
    RecordingLookupServices placeServices;
};

TEST(VehicleSetTest, TitleCodesColumnsAndPictures) {
    CVehicleSet set(nullptr);
    EXPECT_EQ(set.m_nFields, 18);
    // The same number as the field count above, but the two are unrelated: one counts columns, the
    // other tells the kind of list.
    EXPECT_EQ(set.GetListKind(), 18);
    EXPECT_EQ(set.GetDefaultSQL(), "[Vehicles]");
    EXPECT_EQ(set.GetSelectSQL(true), "SELECT * FROM Vehicles");
    set.m_VehicleID = 7;
    set.m_VehicleMake = "Ford";
    set.m_VehicleModel = "Focus";
    EXPECT_EQ(set.GetDisplayTitle(), "0 Ford Focus");
    // The value that DAO record fields use for a null long. The title shows it as 0, the same as a
    // year never set, and not as the raw number.
    set.m_VehicleYear = AFX_DAO_LONG_PSEUDO_NULL;
    EXPECT_EQ(set.GetDisplayTitle(), "0 Ford Focus");
    set.m_VehicleYear = 2015;
    EXPECT_EQ(set.GetDisplayTitle(), "2015 Ford Focus");

    EXPECT_EQ(set.GetFieldText(235), "Ford");
    EXPECT_EQ(set.GetFieldText(236), "Focus");
    EXPECT_EQ(set.GetFieldText(234), "2015");
    EXPECT_EQ(set.GetFieldText(5), "NYI");
    // A cost never set is an amount of zero, while one with null status shows dashes, so the text
    // keeps the two apart.
    EXPECT_EQ(set.GetFieldText(12), "0.00");
    set.m_PurchaseCost.SetStatus(COleCurrency::null);
    EXPECT_EQ(set.GetFieldText(12), "----");
    // Codes 235 and 236 have a text but 235 has no column name; 234 has both, and a negative code
    // names the key column.
    EXPECT_EQ(set.GetColumnName(235), "");
    EXPECT_EQ(set.GetColumnName(-1), "VehicleID");
    EXPECT_EQ(set.GetColumnName(234), "VehicleYear");
    EXPECT_EQ(set.GetFieldCode("Email"), 44);
    // A column without a code gives 0 and raises no error.
    EXPECT_EQ(set.GetFieldCode("VIN"), 0);
    EXPECT_EQ(set.GetImagePath(3), CLookupSet::GetPicturesFolder() + "Vehicle7(3).jpg");

    CVehicleSet copy(nullptr);
    copy = set;
    EXPECT_EQ(copy.GetDisplayTitle(), "2015 Ford Focus");
    // The copy must take over the status of the cost as well as its amount, or an unknown cost
    // would turn into a figure.
    EXPECT_EQ(copy.m_PurchaseCost.GetStatus(), COleCurrency::null);
}

TEST(VehicleSetTest, ReportSortMap) {
    CVehicleSet set(nullptr);
    // The keys are separated by tabs. An unknown or empty key is left out together with its comma:
    // of Make, nothing, Color and Year, only "[VehicleMake], [VehicleYear]" remains. Title and
    // Make both sort by the make, and the case of a key counts.
    const struct {
        const char* keys;
        const char* orderBy;
    } cases[] = {
        {"Vehicle.Title\tVehicle.Year", "[VehicleMake], [VehicleYear]"},
        {"Vehicle.Color", ""},
        {"Vehicle.Location\tVehicle.Color", "[LocationID]"},
        {"Vehicle.Make\t\tVehicle.Color\tVehicle.Year", "[VehicleMake], [VehicleYear]"},
        {"vehicle.year", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(set.BuildOrderBy(c.keys), c.orderBy) << c.keys;
}

TEST(VehicleSetTest, ComparisonIsAConsistentOrderForEveryCode) {
    // The list sorts vehicles through CompareField; it must give a standard sort a valid order.
    std::vector<std::unique_ptr<CVehicleSet>> rows;
    // Forty rows over seven makes give many equal rows, where a faulty comparison would show
    // itself.
    for (int i = 0; i < 40; ++i) {
        rows.push_back(std::make_unique<CVehicleSet>(nullptr));
        rows.back()->m_VehicleMake = wxString::Format("Make %d", i % 7);
    }
    // Two codes that have a text and one that has none.
    for (FieldCode code : {235, 234, 5}) {
        // The answer is 0 for all three codes, even for 235, where the texts "Make 0" and "Make 1"
        // differ.
        EXPECT_EQ(rows[0]->CompareField(*rows[1], code, 1), 0);
        // std::sort needs a strict weak order: if two rows each claimed to come before the other,
        // its behaviour would be undefined.
        std::sort(rows.begin(), rows.end(),
                  [code](const auto& a, const auto& b) { return a->CompareField(*b, code, 1) < 0; });
    }
    EXPECT_EQ(rows.size(), 40u);
}

TEST_F(VehicleSetFileTest, WritesAndReadsEveryKindOfColumn) {
    // The doubled apostrophe is SQL quoting; the stored name has a single one, as the text read
    // back below shows.
    Run("INSERT INTO Dealers (DealerName) VALUES ('O''Brien Motors')");
    Run("INSERT INTO Insurers (InsurerName) VALUES ('Acme Insurance')");
    // Without a condition, these two give the rows just added only while the tables hold nothing
    // else.
    const long dealer = Scalar("SELECT DealerId FROM Dealers");
    const long insurer = Scalar("SELECT InsurerID FROM Insurers");
    long id = 0;
    {
        // The writing set lives in its own block and is closed before the reading starts, so the
        // values below come from the data file and not from its members.
        CVehicleSet set(Db());
        set.Open();
        set.AddNew();
        id = set.m_VehicleID;
        set.m_VIN = "1FA'X";
        set.m_VehicleMake = "Ford";
        set.m_VehicleModel = "Focus";
        set.m_VehicleYear = 2015;
        set.m_VehicleNotes = "Winter tyres in the garage";
        // The second number counts ten-thousandths of a unit: 5000 is one half, which reads back
        // as "12500.50".
        set.m_PurchaseCost = COleCurrency(12500, 5000);
        set.m_PurchaseDate = COleDateTime(2015, 3, 1, 0, 0, 0);
        set.m_VendorID = dealer;
        set.m_InsurerID = insurer;
        set.Update();
        set.Close();
    }
    CVehicleSet set(Db());
    ASSERT_TRUE(set.OpenByID(id));
    EXPECT_EQ(set.m_VIN, "1FA'X");
    EXPECT_EQ(set.m_VehicleNotes, "Winter tyres in the garage");
    EXPECT_EQ(set.GetFieldText(12), "12500.50");
    // The vehicle stores only the keys of dealer and insurer; these two codes look up the names
    // that belong to them.
    EXPECT_EQ(set.GetFieldText(18), "O'Brien Motors");
    EXPECT_EQ(set.GetFieldText(37), "Acme Insurance");
    // The expected text is made with the same formatting call, so the test does not depend on the
    // date format of the machine.
    EXPECT_EQ(set.GetFieldText(246),
              COleDateTime(2015, 3, 1, 0, 0, 0).Format(COleDateTime::VAR_DATEVALUEONLY));
    // Columns never written read as none.
    EXPECT_EQ(set.GetFieldText(237), "");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(VehicleSetFileTest, OpenByIdFindsTheRowOrAnswersFalse) {
    const long first = AddVehicle(2015, "Ford", "Focus");
    const long second = AddVehicle(2020, "Kia", "Ceed");

    CVehicleSet set(Db());
    // A set that this call had to open itself is closed again on a miss. One that was open before,
    // as below, stays open.
    EXPECT_FALSE(set.OpenByID(second + 100));
    EXPECT_FALSE(set.IsOpen());
    ASSERT_TRUE(set.OpenByID(first));
    EXPECT_EQ(set.GetDisplayTitle(), "2015 Ford Focus");

    // An open set on the whole table is moved to the row asked for, not left where it stood.
    CVehicleSet all(Db());
    all.Open();
    ASSERT_TRUE(all.OpenByID(second));
    EXPECT_EQ(all.m_VehicleID, second);
    // A miss on an open set must not move it: it still stands on the second vehicle, which the
    // call before had found.
    EXPECT_FALSE(all.OpenByID(second + 100));
    EXPECT_TRUE(all.IsOpen());
    EXPECT_EQ(all.m_VehicleID, second);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(VehicleSetFileTest, EditorBroadcastsOnlyWhenConfirmed) {
    // The set is never opened: the editor and the delete work from the members filled in here.
    CVehicleSet set(Db());
    set.m_VehicleID = 3;
    set.EditRecord();
    // The editor first, then the notice to the views, which is sent only after the editor was
    // confirmed.
    ASSERT_EQ(placeServices.calls.size(), 2u);
    EXPECT_EQ(placeServices.calls[0].caption, "Vehicle Properties");
    EXPECT_EQ(placeServices.calls[1].what, "views");
    EXPECT_EQ(placeServices.calls[1].id, 8);

    // Emptied so that the next count covers the cancelled run alone: one call, the editor, and no
    // notice.
    placeServices.calls.clear();
    placeServices.editorAnswer = IDCANCEL;
    set.EditRecord();
    ASSERT_EQ(placeServices.calls.size(), 1u);

    placeServices.calls.clear();
    set.m_VehicleYear = 2001;
    set.m_VehicleMake = "VW";
    set.m_VehicleModel = "Golf";
    // The delete is the application's checked one, which names the vehicle by its title.
    prompts.QueueAnswer(IDNO);
    // Answering No makes the delete report false.
    EXPECT_FALSE(set.DeleteRecord());
    ASSERT_EQ(prompts.messages.size(), 1u);
    // Only the title is looked for, so the wording around it may change.
    EXPECT_NE(prompts.messages[0].text.Find("2001 VW Golf"), wxNOT_FOUND) << Messages();
}

TEST_F(VehicleSetFileTest, DeleteUnusedKeepsVehiclesThatItemsUse) {
    const long used = AddVehicle(2015, "Ford", "Focus");
    const long unused = AddVehicle(2020, "Kia", "Ceed");
    // Used only by an item in the deleted-items location. That is enough to keep it, as the two
    // rows left at the end show.
    const long onlyDeleted = AddVehicle(1999, "Fiat", "Panda");
    AddItem(ordinaryLocation, "AssignedToVehicle", used);
    AddItem(deletedLocation, "AssignedToVehicle", onlyDeleted);
    // An item with no vehicle must not keep every vehicle from going.
    AddItem(ordinaryLocation);
    // The separators are uneven on purpose: a key may follow its comma with or without a space.
    const wxString list = wxString::Format("%ld, %ld,%ld", used, unused, onlyDeleted);

    CVehicleSet set(Db());
    // Unlike the delete of unused sets, this one asks first, and No leaves all three vehicles in
    // place.
    prompts.QueueAnswer(IDNO);
    EXPECT_FALSE(set.DeleteUnused(list));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vehicles"), 3);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.StartsWith("Only items that are not currently used"));

    prompts.QueueAnswer(IDYES);
    EXPECT_TRUE(set.DeleteUnused(list));
    // Of the three listed, only the vehicle that no item names has gone.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vehicles"), 2);
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Vehicles WHERE VehicleID = %ld", unused)), 0);

    // A list that is not made of keys reaches no SQL.
    prompts.QueueAnswer(IDYES);
    // Yes is queued, so the false comes from the list itself and not from a refused question.
    EXPECT_FALSE(set.DeleteUnused("1) OR (1=1"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vehicles"), 2);
}

} // namespace
