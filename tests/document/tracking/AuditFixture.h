#pragma once
// An audit fixture: items in two ordinary locations ("Home" and "Office"), in the disposed-assets
// and in the deleted-items location, with asset numbers that a scan list finds or misses.
#include "domain/navigation/LocationNodes.h"
#include "records/lookups/LookupCombo.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A combo box in memory: entries with item data, a selection.
class MemoryCombo : public ILookupCombo {
public:
    void ResetContent() override {
        texts.clear();
        data.clear();
        selection = -1;
    }
    int AddString(const wxString& text) override { return InsertString(-1, text); }
    int InsertString(int index, const wxString& text) override {
        const size_t at = index < 0 ? texts.size() : static_cast<size_t>(index);
        texts.insert(texts.begin() + at, text);
        data.insert(data.begin() + at, 0);
        return static_cast<int>(at);
    }
    void SetItemData(int index, long value) override { data[index] = value; }
    long GetItemData(int index) const override { return data[index]; }
    int FindStringExact(const wxString& text) const override {
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i].IsSameAs(text, false))
                return static_cast<int>(i);
        return -1;
    }
    int GetCount() const override { return static_cast<int>(texts.size()); }
    wxString GetText(int index) const override { return texts[index]; }
    int GetCurSel() const override { return selection; }
    void SetCurSel(int index) override { selection = index; }

    std::vector<wxString> texts;
    std::vector<long> data;
    int selection = -1;
};

class AuditFixture : public ProgramDataFileTest {
protected:
    void SetUp() override {
        ProgramDataFileTest::SetUp();
        if (HasFatalFailure())
            return;
        Run("INSERT INTO BrindleLocations (LocationName, Type, NumberOrCode) VALUES ('Office', 0, 'OF-1')");
        officeLocation = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Office'");
        Run(wxString::Format("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Attic', %ld)",
                             ordinaryLocation));
        AddItem("Home desk", "A1", ordinaryLocation, true);
        AddItem("Home lamp", "A2", ordinaryLocation, false);
        AddItem("Home rug", "", ordinaryLocation, false);
        AddItem("Home clock", "O'Neil-7", ordinaryLocation, false);
        AddItem("Office chair", "B1", officeLocation, true);
        AddItem("Office shelf", "B2", officeLocation, false);
        AddItem("Sold table", "A9", disposedLocation, false);
        AddItem("Binned vase", "A8", deletedLocation, false);
        home = std::make_unique<CLocation>("Home", "", 0, "", "", ordinaryLocation);
        office = std::make_unique<CLocation>("Office", "", 0, "OF-1", "", officeLocation);
    }

    long AddItem(const wxString& description, const wxString& assetNumber, long location, bool tracks) {
        wxString number = assetNumber;
        number.Replace("'", "''");
        Run(wxString::Format(
            "INSERT INTO Assets (DescriptiveName, AssetNum, LocationID, TrackStatus, Status, "
            "PresentLocation) VALUES ('%s', '%s', %ld, %d, 'In use', 'Reception')",
            description, number, location, tracks ? -1 : 0));
        const long id = Scalar("SELECT MAX(ID) FROM Assets");
        ids[description] = id;
        return id;
    }

    // The descriptions of some item IDs, sorted.
    std::vector<wxString> NamesOf(const std::vector<long>& list) {
        std::vector<wxString> names;
        for (long id : list)
            for (const auto& [name, key] : ids)
                if (key == id)
                    names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }

    // The scanned list of the tests: two codes of Home, one of Office, the disposed and the
    // deleted item's codes, a blank line, a repeated code and a code of no item.
    static wxString ScanText() { return "A1\r\nO'Neil-7\r\nB1\r\nA9\r\nA8\r\n\r\nA1\r\nZZZ\r\n"; }

    long officeLocation = 0;
    std::map<wxString, long> ids;
    std::unique_ptr<CLocation> home;
    std::unique_ptr<CLocation> office;
};

} // namespace testing_support
