/*
 * Fills the data file made by the base fixture with a small, fixed set of locations, rooms and
 * items, written as plain SQL. SetUp runs the base set-up first and keeps the ids of the inserted
 * rows in members, so that tests can name a place or an item without knowing its number. AddItem
 * also files each id under the item's description, which is the key PlaceOf uses to read back
 * where an item stands after a scan.
 */
#pragma once
// A data file for the barcode tools: the locations "Home" (barcode "LHOME", rooms "Attic" and
// "Cellar [C-2]") and "Office" (barcode "LOFF", with a room "Attic" of its own), and a
// location without a barcode, with items whose asset numbers, barcodes and serial numbers the
// scans find or miss.
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <map>
#include <string>

namespace testing_support {

class BarcodeFixture : public ProgramDataFileTest {
protected:
    void SetUp() override {
        ProgramDataFileTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts would run on a file that may not be ready.
        if (HasFatalFailure())
            return;
        Run(wxString::Format("UPDATE BrindleLocations SET LocationBarcode = 'LHOME' WHERE LocationID = %ld",
                             ordinaryLocation));
        Run("INSERT INTO BrindleLocations (LocationName, Type, LocationBarcode) VALUES ('Office', 0, "
            "'LOFF')");
        office = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Office'");
        Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Garage', 0)");
        garage = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Garage'");
        homeAttic = AddRoom("Attic", "", ordinaryLocation);
        homeCellar = AddRoom("Cellar", "C-2", ordinaryLocation);
        officeAttic = AddRoom("Attic", "", office);
        AddItem("Desk", "A1", "111", "SN-1", ordinaryLocation, homeAttic);
        AddItem("Lamp", "A2", "222", "SN-2", ordinaryLocation, homeCellar);
        AddItem("Chair", "B1", "333", "SN-3", office, 0);
        // Apostrophes in all three searchable columns make every lookup of this item depend on
        // correct quoting.
        AddItem("Clock", "O'Neil-7", "4'4", "SN'4", ordinaryLocation, 0);
        // The twins share barcode and serial number, which gives a scan several matches.
        AddItem("Twin one", "T1", "999", "SN-T", garage, 0);
        AddItem("Twin two", "T2", "999", "SN-T", garage, 0);
    }

    // Name and code go between the quotes as they stand, so they must hold no apostrophe.
    long AddRoom(const wxString& name, const wxString& code, long location) {
        Run(wxString::Format(
            "INSERT INTO Rooms (DeptName, NumberOrCode, LocationID) VALUES ('%s', '%s', %ld)", name, code,
            location));
        return Scalar("SELECT MAX(RoomID) FROM Rooms");
    }

    // Room 0 stands for no room. A second item with the same description replaces the first one's
    // entry in ids.
    long AddItem(const wxString& description, const wxString& assetNumber, const wxString& barcode,
                 const wxString& serial, long location, long room) {
        // Takes the text by value because Replace changes it in place; O'Neil-7 becomes
        // 'O''Neil-7'.
        const auto quoted = [](wxString text) {
            text.Replace("'", "''");
            return "'" + text + "'";
        };
        Run("INSERT INTO Assets (DescriptiveName, AssetNum, BarCode, [Serial Number], LocationID, RoomID) "
            "VALUES (" +
            quoted(description) + ", " + quoted(assetNumber) + ", " + quoted(barcode) + ", " +
            quoted(serial) + wxString::Format(", %ld, %ld)", location, room));
        const long id = Scalar("SELECT MAX(ID) FROM Assets");
        ids[description] = id;
        return id;
    }

    // "location name/room name" of an item ("-" for no room).
    std::string PlaceOf(const wxString& description) {
        // The inner SELECT gives NULL when the item has no room, which COALESCE turns into "-":
        // the chair starts as "Office/-".
        return RawFile(DataFile())
            .Text(wxString::Format("SELECT l.LocationName || '/' || COALESCE((SELECT r.DeptName FROM Rooms r "
                                   "WHERE r.RoomID = a.RoomID AND a.RoomID <> 0), '-') FROM Assets a JOIN "
                                   "BrindleLocations l "
                                   "ON l.LocationID = a.LocationID WHERE a.ID = %ld",
                                   ids[description])
                      .ToStdString());
    }

    long office = 0, garage = 0;
    long homeAttic = 0, homeCellar = 0, officeAttic = 0;
    std::map<wxString, long> ids;
};

} // namespace testing_support
