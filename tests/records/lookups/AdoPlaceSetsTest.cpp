// The report path's vehicles, locations and categories record sets on a real data file: rows
// written through the DAO sets are read back through the bound buffers of the ADO sets.
#include "platform/ado/AdoDatabase.h"
#include "platform/ole/OleDateTime.h"
#include "records/lookups/AdoCategorySet.h"
#include "records/lookups/AdoLocationTableSet.h"
#include "records/lookups/AdoVehicleSet.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/VehicleSet.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include <gtest/gtest.h>

namespace {

using testing_support::AdoLookupsDataFileTest;

// Needs nothing beyond the shared fixture; the name only groups the tests of the three ADO sets.
class AdoPlaceSetsTest : public AdoLookupsDataFileTest {};

TEST_F(AdoPlaceSetsTest, VehicleBuffersTitleAndPictures) {
    // An accented letter takes two bytes in UTF-8 but one UTF-16 unit, so the cut checked below
    // shows that the buffers count units and not bytes.
    const wxString fiftyLetters(wxUniChar(0x00E9), 50);
    // Declared outside the block because the key is still needed after the DAO set has been closed
    // and destroyed.
    long full = 0;
    {
        CVehicleSet set(Db());
        set.Open();
        set.AddNew();
        // The key is already there after AddNew, before Update, so it can be taken here without
        // going back to the saved row through a bookmark.
        full = set.m_VehicleID;
        set.m_VIN = "VIN-1";
        set.m_VehicleMake = fiftyLetters;
        set.m_VehicleModel = "Focus";
        set.m_VehicleYear = 2015;
        set.m_PurchaseOdometer = 120;
        set.m_CurrentOdometer = 90500;
        set.m_TypeStyle = "Hatchback";
        set.m_LocationID = ordinaryLocation;
        set.m_DeptID = 4;
        set.m_PurchaseDate = COleDateTime(2016, 3, 2, 0, 0, 0);
        // The second argument counts ten-thousandths, so this is 12345 + 6700/10000 = 12345.67.
        set.m_PurchaseCost = COleCurrency(12345, 6700);
        set.m_VendorID = 5;
        set.m_InsurerID = 6;
        set.m_VehicleColor = "Blue";
        set.m_VehicleLicenseNumber = "AB-12";
        set.m_VehicleNotes = wxString('n', 3000);
        set.m_EmployeeDriverID = 8;
        set.Update();
        set.Close();
    }
    // Only make and model are given. The other columns stay Null, which the second row's checks
    // rely on.
    Run("INSERT INTO Vehicles (VehicleMake, VehicleModel) VALUES ('Ford', 'Ka')");
    const long bare = Scalar("SELECT MAX(VehicleID) FROM Vehicles");

    CADOVehicleSet vehicles(&ado);
    EXPECT_EQ(vehicles.GetSelectSQL(true), "SELECT * FROM Vehicles");
    // The longer row was written first and has the lower key, so the order by key fixes which row
    // each block of checks sees.
    OpenAndBind(vehicles, " ORDER BY VehicleID");
    ASSERT_FALSE(vehicles.IsEOF());
    EXPECT_EQ(vehicles.m_VehicleID, full);
    EXPECT_EQ(AdoBufferText(vehicles.m_VIN), "VIN-1");
    // 50 units hold 49 letters and the ending 0.
    EXPECT_EQ(AdoBufferText(vehicles.m_VehicleMake), fiftyLetters.Left(49));
    EXPECT_EQ(vehicles.m_VehicleMakeStatus, adFldTruncated);
    EXPECT_EQ(vehicles.m_VehicleYear, 2015);
    EXPECT_EQ(vehicles.m_PurchaseOdometer, 120);
    EXPECT_EQ(vehicles.m_CurrentOdometer, 90500);
    EXPECT_EQ(AdoBufferText(vehicles.m_TypeStyle), "Hatchback");
    EXPECT_EQ(vehicles.m_LocationID, ordinaryLocation);
    EXPECT_EQ(vehicles.m_DeptID, 4);
    EXPECT_EQ(COleDateTime(vehicles.m_PurchaseDate).GetYear(), 2016);
    // The buffer holds the currency as a 64-bit integer scaled by 10000: 12345.67 * 10000 =
    // 123456700.
    EXPECT_EQ(vehicles.m_PurchaseCost, 123456700);
    EXPECT_EQ(vehicles.m_VendorID, 5);
    EXPECT_EQ(vehicles.m_InsurerID, 6);
    EXPECT_EQ(AdoBufferText(vehicles.m_VehicleColor), "Blue");
    EXPECT_EQ(AdoBufferText(vehicles.m_VehicleLicenseNumber), "AB-12");
    // The notes of 3000 letters fit, so they come back whole and with status OK, unlike the make
    // above.
    EXPECT_EQ(AdoBufferText(vehicles.m_VehicleNotes), wxString('n', 3000));
    EXPECT_EQ(vehicles.m_VehicleNotesStatus, adFldOK);
    EXPECT_EQ(vehicles.m_EmployeeDriverID, 8);
    // The title is made from the buffers and not from the table, so it carries the make already
    // cut to 49 letters.
    EXPECT_EQ(vehicles.GetDisplayTitle(), "2015 " + fiftyLetters.Left(49) + " Focus");

    vehicles.MoveNext();
    ASSERT_FALSE(vehicles.IsEOF());
    EXPECT_EQ(vehicles.m_VehicleID, bare);
    EXPECT_EQ(vehicles.m_VehicleYearStatus, adFldNull);
    EXPECT_EQ(vehicles.m_PurchaseCostStatus, adFldNull);
    EXPECT_EQ(vehicles.m_VehicleNotesStatus, adFldNull);
    EXPECT_EQ(AdoBufferText(vehicles.m_VIN), "");
    // A Null year leaves 0 in the buffer, and this title prints it. That differs from
    // GetVehicleTitleADO, which shows a year of 0 as an empty text.
    EXPECT_EQ(vehicles.GetDisplayTitle(), "0 Ford Ka");

    // The pictures are the DAO set's files of the same vehicle.
    CVehicleSet dao(Db());
    // Only the key is set on the DAO set, which stays unopened; the picture path needs nothing
    // else from it.
    dao.m_VehicleID = bare;
    EXPECT_EQ(vehicles.GetImagePath(3), dao.GetImagePath(3));
    EXPECT_TRUE(vehicles.GetImagePath(3).EndsWith(wxString::Format("Vehicle%ld(3).jpg", bare)))
        << vehicles.GetImagePath(3);
}

TEST_F(AdoPlaceSetsTest, ClearBuffersEmptiesEveryBuffer) {
    // The sets in this test are never opened. Their buffers are filled by hand, so clearing is
    // tested apart from any fetch.
    CADOVehicleSet vehicles(&ado);
    vehicles.m_VehicleID = 3;
    // One unit in front is enough to make the text non-empty, because a buffer's text is read up
    // to its first 0.
    vehicles.m_VehicleNotes[0] = u'x';
    vehicles.m_PurchaseCost = 10;
    vehicles.m_EmployeeDriverIDStatus = adFldNull;
    vehicles.ClearBuffers();
    EXPECT_EQ(vehicles.m_VehicleID, 0);
    EXPECT_EQ(AdoBufferText(vehicles.m_VehicleNotes), "");
    EXPECT_EQ(vehicles.m_PurchaseCost, 0);
    // The status members must go back to 0 together with the values, or the Null mark of an old
    // row would outlive it.
    EXPECT_EQ(vehicles.m_EmployeeDriverIDStatus, 0u);

    CADOLocationTableSet locations(&ado);
    locations.m_Type = 666;
    locations.m_LocationBarcode[0] = u'x';
    locations.m_DateCreatedStatus = adFldNull;
    locations.ClearBuffers();
    EXPECT_EQ(locations.m_Type, 0);
    EXPECT_EQ(AdoBufferText(locations.m_LocationBarcode), "");
    EXPECT_EQ(locations.m_DateCreatedStatus, 0u);

    CADOCategorySet categories(&ado);
    categories.m_CategoryID = 9;
    categories.m_NumberOrCode[0] = u'x';
    categories.m_CategoryNameStatus = adFldTruncated;
    categories.ClearBuffers();
    EXPECT_EQ(categories.m_CategoryID, 0);
    EXPECT_EQ(AdoBufferText(categories.m_NumberOrCode), "");
    EXPECT_EQ(categories.m_CategoryNameStatus, 0u);
}

TEST_F(AdoPlaceSetsTest, LocationBuffersKindsAndPictures) {
    CLocationTableSet dao(Db());
    // The arguments are name, code, author and notes. The update below orders them differently,
    // with the notes before the code and the barcode last.
    ASSERT_TRUE(dao.AddLocation("Garage", "G-2", wxString("Ann"), wxString(255, 'w'))) << Messages();
    // AddLocation answers only whether it succeeded, so the key is looked up by the name.
    const long garage = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Garage'");
    ASSERT_TRUE(dao.UpdateLocation(garage, "Garage", wxString(255, 'w'), "G-2", wxString(99, 'b')))
        << Messages();

    CADOLocationTableSet locations(&ado);
    EXPECT_EQ(locations.GetSelectSQL(true), "SELECT * FROM BrindleLocations");
    OpenAndBind(locations, " ORDER BY LocationID");
    // Without this flag the test would pass even if the loop never met the garage, since its
    // detailed checks run only for that row.
    bool sawGarage = false;
    for (; !locations.IsEOF(); locations.MoveNext()) {
        const long id = locations.m_LocationID;
        SCOPED_TRACE(AdoBufferText(locations.m_LocationName).utf8_string());
        // This runs for every row, so the fixture's own special locations are covered too: of all
        // the rows, only the ordinary one and the garage may count as regular.
        EXPECT_EQ(locations.IsRegularLocation(), id == ordinaryLocation || id == garage);
        if (id != garage)
            continue;
        sawGarage = true;
        EXPECT_EQ(AdoBufferText(locations.m_LocationName), "Garage");
        // The notes column holds 255 letters; the buffer 254 and the ending 0.
        EXPECT_EQ(AdoBufferText(locations.m_LocationNotes), wxString(254, 'w'));
        EXPECT_EQ(locations.m_LocationNotesStatus, adFldTruncated);
        EXPECT_EQ(AdoBufferText(locations.m_NumberOrCode), "G-2");
        // The 99 letters of the barcode come back whole with status OK, in contrast to the notes,
        // which lose their last letter.
        EXPECT_EQ(AdoBufferText(locations.m_LocationBarcode), wxString(99, 'b'));
        EXPECT_EQ(locations.m_LocationBarcodeStatus, adFldOK);
        EXPECT_EQ(AdoBufferText(locations.m_Author), "Ann");
        // Neither AddLocation nor UpdateLocation gives this row a creation date, so the column is
        // still Null.
        EXPECT_EQ(locations.m_DateCreatedStatus, adFldNull);
        dao.m_LocationID = garage;
        EXPECT_EQ(locations.GetImagePath(2), dao.GetImagePath(2));
        EXPECT_TRUE(locations.GetImagePath(2).EndsWith(wxString::Format("Location%ld(2).jpg", garage)));
    }
    EXPECT_TRUE(sawGarage);

    // Each special kind, as the report's "Location.IsRegularLocation" asks it.
    for (const long type : {666L, 7777L, 8888L}) {
        CADOLocationTableSet special(&ado);
        // The garage counted as regular in the loop above and only its Type changes here, so the
        // type alone decides the answer. Each pass overwrites the type of the pass before.
        Run(wxString::Format("UPDATE BrindleLocations SET Type = %ld WHERE LocationID = %ld", type, garage));
        // A fresh set is opened after each update, so the type is read from the changed row and
        // not from a buffer filled earlier.
        OpenAndBind(special, wxString::Format(" WHERE LocationID = %ld", garage));
        EXPECT_FALSE(special.IsRegularLocation()) << type;
    }
}

TEST_F(AdoPlaceSetsTest, CategoryBuffersAndPictures) {
    long tools = 0;
    {
        CCategoriesSet set(Db());
        set.Open();
        set.AddNew();
        // Taken between AddNew and Update, as for the vehicle, and kept for the checks after the
        // block.
        tools = set.m_CategoryID;
        // One letter more than the name buffer can hold next to its ending 0, so 49 letters are
        // expected back.
        set.m_CategoryName = wxString(50, 't');
        set.m_NumberOrCode = "T-1";
        set.m_Description = "Hand tools";
        set.m_CatDepMethod = 2;
        set.m_CatLifeInYears = 7;
        set.Update();
        set.Close();
    }
    // A name and nothing else, which gives a row with Null code and life for the status checks at
    // the end.
    Run("INSERT INTO Categories (CategoryName) VALUES ('Books')");

    CADOCategorySet categories(&ado);
    EXPECT_EQ(categories.GetSelectSQL(true), "SELECT * FROM Categories");
    OpenAndBind(categories, " ORDER BY CategoryID");
    ASSERT_FALSE(categories.IsEOF());
    EXPECT_EQ(categories.m_CategoryID, tools);
    EXPECT_EQ(AdoBufferText(categories.m_CategoryName), wxString(49, 't'));
    EXPECT_EQ(categories.m_CategoryNameStatus, adFldTruncated);
    EXPECT_EQ(AdoBufferText(categories.m_NumberOrCode), "T-1");
    EXPECT_EQ(AdoBufferText(categories.m_Description), "Hand tools");
    EXPECT_EQ(categories.m_CatDepMethod, 2);
    EXPECT_EQ(categories.m_CatLifeInYears, 7);
    CCategoriesSet dao(Db());
    dao.m_CategoryID = tools;
    EXPECT_EQ(categories.GetImagePath(16), dao.GetImagePath(16));
    EXPECT_TRUE(categories.GetImagePath(16).EndsWith(wxString::Format("Category%ld(16).jpg", tools)));

    categories.MoveNext();
    ASSERT_FALSE(categories.IsEOF());
    EXPECT_EQ(AdoBufferText(categories.m_CategoryName), "Books");
    // The first row left this status at truncated, so OK here shows that moving on refreshes the
    // status along with the text.
    EXPECT_EQ(categories.m_CategoryNameStatus, adFldOK);
    EXPECT_EQ(AdoBufferText(categories.m_NumberOrCode), "");
    EXPECT_EQ(categories.m_NumberOrCodeStatus, adFldNull);
    EXPECT_EQ(categories.m_CatLifeInYearsStatus, adFldNull);
    categories.MoveNext();
    EXPECT_TRUE(categories.IsEOF());
}

} // namespace
