/*
 * Binds computed periods and disposal values into parameterised statements taken from the data
 * file's connection. The insert takes its statement at the first row, reuses it for later rows and
 * returns it on destruction, while the disposal update holds one for a single run. Both bind
 * through the same helpers and run inside one error wrapper, which turns a failure into a report
 * and false.
 */
#include "data/depreciation/DepreciationInfoRows.h"

#include "data/depreciation/DepreciationPeriod.h"
#include "data/depreciation/DepreciationSettings.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/EngineErrors.h"
#include "platform/jet/JetEngine.h"

#include <new>

namespace depreciation {

namespace {

// The order of the placeholders here must match the bind indexes 1 to 6 in Write.
constexpr const char* kInsertSql =
    "INSERT INTO DepreciationInfo (AssetID, EndDate, CurrentDepreciation, AccumulatedDepreciation, "
    "CarryingValue, Monthly) VALUES (?, ?, ?, ?, ?, ?)";
constexpr const char* kDisposalSql =
    "UPDATE Assets SET DisposalGainLoss = ?, DisposalAccumDepr = ?, DisposalBV = ? WHERE ID = ?";

// An invalid amount is bound as the text 0.0, not as NULL, because AmountText yields that for it.
void BindAmount(jet::Statement& statement, int index, const COleCurrency& amount) {
    statement.BindText(index, AmountText(amount));
}

// The date's day as its date number (the time dropped, as the date literal does), or NULL.
void BindDay(jet::Statement& statement, int index, const COleDateTime& date) {
    if (!date.IsValid() || date.GetStatus() != COleDateTime::valid) {
        statement.BindNull(index);
        return;
    }
    // Rebuilding the date at midnight makes its number whole, so the cast loses nothing: 45000.75
    // is stored as 45000.
    const COleDateTime day(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
    statement.BindInt64(index, static_cast<int64_t>(day.m_dt));
}

// Runs `work`, reporting a failure of the data layer or of memory; false after one.
template <typename Work> bool RunReportingErrors(Work work) {
    // Other exception types are not caught here and reach the caller.
    try {
        dao::WithDaoErrors(work);
        return true;
    } catch (const CDaoException& e) {
        ReportDepreciationDaoError(e);
    } catch (const std::bad_alloc&) {
        ReportDepreciationDaoError(CDaoException(7, "Out of memory."));
    }
    return false;
}

} // namespace

DepreciationInfoInsert::~DepreciationInfoInsert() {
    // With the database closed there is no connection to hand the statement to, so it is just
    // destroyed with this object.
    if (m_statement.IsPrepared() && m_database.IsOpen())
        m_database.GetConnection().ReturnStatement(std::move(m_statement));
}

bool DepreciationInfoInsert::Write(long assetId, const DepreciationPeriod& period) {
    return RunReportingErrors([&] {
        if (!m_statement.IsPrepared())
            m_statement = m_database.GetConnection().TakeStatement(kInsertSql);
        // All six values are bound again for each row, so none carries over from the row before.
        m_statement.BindInt64(1, assetId);
        BindDay(m_statement, 2, period.EndDate);
        BindAmount(m_statement, 3, period.CurrentDepreciation);
        BindAmount(m_statement, 4, period.AccumulatedDepreciation);
        BindAmount(m_statement, 5, period.CarryingValue);
        m_statement.BindInt64(6, period.Monthly ? -1 : 0);
        m_statement.Run();
    });
}

bool UpdateDisposalColumns(CDaoDatabase& database, long itemId, const COleCurrency& gainLoss,
                           const COleCurrency& accumulated, const COleCurrency& bookValue) {
    return RunReportingErrors([&] {
        jet::KeptStatement update(database.GetConnection(), kDisposalSql);
        BindAmount(*update, 1, gainLoss);
        BindAmount(*update, 2, accumulated);
        BindAmount(*update, 3, bookValue);
        update->BindInt64(4, itemId);
        update->Run();
    });
}

} // namespace depreciation
