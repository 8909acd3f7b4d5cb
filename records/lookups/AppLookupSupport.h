#pragma once
// Small pieces shared by the application's lookup helpers: running one data-changing statement,
// a transaction that rolls back unless committed, and the handling of a failure.
#include <functional>
#include <wx/string.h>

class CDaoDatabase;

namespace lookup_support {

// Runs one statement of the Jet dialect as a temporary query definition (see changes).
void RunStatement(CDaoDatabase* database, const wxString& sql);

// Runs `work`; a database failure is reported to the application's reporter and an allocation
// failure shows the out-of-memory box. True when `work` ran to its end.
bool Guard(const std::function<void()>& work);

// A transaction on the data file for the length of a scope: rolled back unless Commit ran.
class Transaction {
public:
    explicit Transaction(CDaoDatabase* database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    CDaoDatabase* m_database;
    bool m_open = false;
};

} // namespace lookup_support
