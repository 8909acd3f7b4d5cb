#pragma once
// The statements that store computed schedules, prepared once and kept by the data file's
// connection: the INSERT of a DepreciationInfo row and the UPDATE of an item's three disposal
// values. A run over every item so binds each row's values into one prepared statement instead
// of translating and preparing a statement text per row. The values are bound in the forms the
// statement texts of BuildInsertSQL store (the day of a date as its number, amounts as their
// fixed-point text, Yes/No as -1 and 0), so the stored rows are the same either way.
#include "platform/jet/JetStatement.h"

class CDaoDatabase;
class COleCurrency;
struct DepreciationPeriod;

namespace depreciation {

class DepreciationInfoInsert {
public:
    explicit DepreciationInfoInsert(CDaoDatabase& database) : m_database(database) {}
    ~DepreciationInfoInsert();
    DepreciationInfoInsert(const DepreciationInfoInsert&) = delete;
    DepreciationInfoInsert& operator=(const DepreciationInfoInsert&) = delete;

    // Inserts the period as a row of the item; false after a reported error (a statement that
    // could not be prepared is tried again at the next row, so each failing row is reported).
    bool Write(long assetId, const DepreciationPeriod& period);

private:
    CDaoDatabase& m_database;
    jet::Statement m_statement; // one of the connection's kept statements, handed back at the end
};

// Writes DisposalGainLoss, DisposalAccumDepr and DisposalBV of the item in one statement; false
// after a reported error.
bool UpdateDisposalColumns(CDaoDatabase& database, long itemId, const COleCurrency& gainLoss,
                           const COleCurrency& accumulated, const COleCurrency& bookValue);

} // namespace depreciation
