#pragma once
// A small collection on a real data file for the navigation nodes: the special locations (deleted
// items, "Disposed Assets", "NO LOCATION"), an ordinary location with a room, one row in each
// lookup table, and a handful of items and notebook entries chosen so that each node kind has an
// item it must take and one it must leave: items with no room, no category and Null references,
// items in the special locations, dates late on the last day of a month, and texts that differ
// only in letter case or a trailing blank.
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <set>
#include <string>

namespace testing_support {

class NavigationDataFileTest : public ProgramDataFileTest {
protected:
    void SetUp() override;

    // The DescriptiveName of every row of the statement (its first column), sorted.
    std::set<std::string> Names(const wxString& sql);
    // The first column of the first row as text; "<no row>" without a row.
    wxString Text(const wxString& sql);
    long AddItem(const wxString& name, long locationId, const wxString& columns = wxString(),
                 const wxString& values = wxString());
    long Id(const wxString& table, const wxString& key, const wxString& where);

    long noLocation = 0;
    long kitchen = 0;   // a room of Home
    long looseRoom = 0; // a room of no location, used by an item in Home
    long category = 0;
    long acme = 0, insurer = 0, customer = 0, dealer = 0, employee = 0, vehicle = 0, group = 0, method = 0;
};

} // namespace testing_support
