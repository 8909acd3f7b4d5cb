#pragma once
// A small data file for the DAO layer's tests: an item table with one column of every bound
// kind, joined to a room table, written with SQLite's own SQL and opened through the layer.
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoFieldExchange.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace dao_test {

// Runs SQL on the file through a separate SQLite connection ("another statement").
void RawExec(const wxString& path, const std::string& sql);
long long RawScalar(const wxString& path, const std::string& sql);
std::string RawText(const wxString& path, const std::string& sql);

// The item SELECT of the tests: the items with their room's name, ordered by description.
extern const char* const kItemSelect;

// A record set binding every kind of member, as the program's record sets do.
class CTestItemSet : public CDaoRecordset {
public:
    explicit CTestItemSet(CDaoDatabase* db) : CDaoRecordset(db) {
        m_nFields = 10;
        m_nDefaultType = dbOpenDynaset;
    }
    wxString GetDefaultSQL() override { return "[Items]"; }
    void DoFieldExchange(CDaoFieldExchange* pFX) override {
        pFX->SetFieldType(CDaoFieldExchange::outputColumn);
        DFX_Text(pFX, "[RoomName]", m_RoomName);
        DFX_Long(pFX, "[ID]", m_ID);
        DFX_Text(pFX, "[Description]", m_Description);
        DFX_Long(pFX, "[RoomID]", m_RoomID);
        DFX_Long(pFX, "[Quantity]", m_Quantity);
        DFX_Bool(pFX, "[Insured]", m_Insured);
        DFX_DateTime(pFX, "[Date Purchased]", m_DatePurchased);
        DFX_Currency(pFX, "[Amount Paid]", m_AmountPaid);
        DFX_Double(pFX, "[Percent]", m_Percent);
        DFX_Binary(pFX, "[Picture]", m_Picture);
        ++exchanges[pFX->m_nOperation];
    }

    wxString m_RoomName;
    long m_ID = 0;
    wxString m_Description;
    long m_RoomID = 0;
    long m_Quantity = 1;
    int m_Insured = 0;
    COleDateTime m_DatePurchased;
    COleCurrency m_AmountPaid;
    double m_Percent = 0;
    std::vector<uint8_t> m_Picture;
    int exchanges[CDaoFieldExchange::MaxDFXOperation] = {};
};

class DaoFileTest : public ::testing::Test {
protected:
    DaoFileTest();
    // Adds items "Item 01" .. "Item nn" (descriptions sort in ID order).
    void AddItems(int count);

    testing_support::TempDir dir;
    wxString path;
    CDaoDatabase db;
};

} // namespace dao_test
