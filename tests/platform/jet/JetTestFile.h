#pragma once
// A new data file in a temporary folder, opened through the engine, with short ways to run Jet
// SQL on it and read answers back.
#include "platform/jet/JetEngine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace jet_test {

class JetFile {
public:
    JetFile() {
        jet::OpenOptions options;
        options.create = true;
        connection_ = jet::Connection::Open(dir_.File("ASSETS.MDB"), options);
    }

    jet::Connection& Connection() { return *connection_; }
    sqlite3* Db() { return connection_->Handle(); }
    const testing_support::TempDir& Dir() const { return dir_; }

    long Exec(const std::string& jetSql) { return connection_->Execute(wxString::FromUTF8(jetSql)); }

    // The Jet error number a statement fails with; 0 when it succeeds.
    long ErrorOf(const std::string& jetSql) {
        try {
            Exec(jetSql);
        } catch (const jet::Error& e) {
            return e.Number();
        }
        return 0;
    }

    // Every row of a query (translated first), the columns joined by "|", NULL as "<null>".
    std::vector<std::string> Rows(const std::string& jetSql) {
        const std::string sql = connection_->Translate(wxString::FromUTF8(jetSql));
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(Db(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw jet::ErrorFromSqlite(Db(), sqlite3_extended_errcode(Db()), sql);
        std::vector<std::string> rows;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                if (i)
                    row += "|";
                const unsigned char* t = sqlite3_column_text(stmt, i);
                row += t ? reinterpret_cast<const char*>(t) : "<null>";
            }
            rows.push_back(row);
        }
        if (rc != SQLITE_DONE) {
            jet::Error e = jet::ErrorFromSqlite(Db(), sqlite3_extended_errcode(Db()), sql);
            sqlite3_finalize(stmt);
            throw e;
        }
        sqlite3_finalize(stmt);
        return rows;
    }

    // The first column of the first row.
    std::string Value(const std::string& jetSql) {
        const std::vector<std::string> rows = Rows(jetSql);
        return rows.empty() ? "<no row>" : rows.front();
    }

    // The Jet error number a query fails with; 0 when it runs.
    long QueryErrorOf(const std::string& jetSql) {
        try {
            Rows(jetSql);
        } catch (const jet::Error& e) {
            return e.Number();
        }
        return 0;
    }

private:
    testing_support::TempDir dir_;
    std::unique_ptr<jet::Connection> connection_;
};

} // namespace jet_test
