#pragma once
// A current data file (the shared data-file fixture's copy) with a database object of its own
// open on it, and helpers that add rows through SQL of the Jet dialect and read single values
// back.
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "records/items/ItemsSet.h"
#include "tests/support/datafile/DataFileTemplate.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <functional>
#include <gtest/gtest.h>

class ItemRecordFileTest : public testing_support::AssembledDataFileTest {
protected:
    void SetUp() override {
        testing_support::CopyCurrentDataFile(dir.File("ASSETS.MDB"));
        database.Open(dir.File("ASSETS.MDB"));
        prompts.messages.clear();
    }
    void TearDown() override { database.Close(); }

    long ScalarLong(const wxString& sql) {
        CDaoRecordset rs(&database);
        rs.Open(dbOpenSnapshot, sql);
        return rs.IsEOF() ? -1 : rs.GetFieldValue(0).AsLong();
    }
    wxString ScalarText(const wxString& sql) {
        CDaoRecordset rs(&database);
        rs.Open(dbOpenSnapshot, sql);
        return rs.IsEOF() ? wxString("<no row>") : rs.GetFieldValue(0).AsInvariantText();
    }

    // Adds an item through the record set and answers its new ID.
    long AddItem(const std::function<void(CItemsSet&)>& fill) {
        CItemsSet set(&database);
        set.Open(dbOpenDynaset, set.GetSelectSQL() + " WHERE [ID] = 0", dbSeeChanges);
        set.AddNew();
        fill(set);
        set.Update();
        set.SetBookmark(set.GetLastModifiedBookmark());
        const long id = set.m_ID;
        set.Close();
        return id;
    }

    CDaoDatabase database;
};
