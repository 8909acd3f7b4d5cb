#pragma once
// One read of the data file for the length of a scope: a walk over many rows, with the lookups
// each row makes, reads one state of the file instead of beginning and ending a read for every
// statement. It is held only while the connection is in no transaction of its own; a change made
// on the connection meanwhile (a transaction, an action statement, a record set's add, edit or
// delete) ends the read first and begins it again afterwards, so that nothing written joins the
// read or waits for its end. Scopes may nest.
class CDaoDatabase;

class CDaoReadTransaction {
public:
    explicit CDaoReadTransaction(CDaoDatabase* database);
    ~CDaoReadTransaction();
    CDaoReadTransaction(const CDaoReadTransaction&) = delete;
    CDaoReadTransaction& operator=(const CDaoReadTransaction&) = delete;

private:
    CDaoDatabase* database_;
};

// A held read ended for the length of a change outside a transaction, and begun again after it.
class CDaoHeldReadPause {
public:
    explicit CDaoHeldReadPause(CDaoDatabase* database);
    ~CDaoHeldReadPause();
    CDaoHeldReadPause(const CDaoHeldReadPause&) = delete;
    CDaoHeldReadPause& operator=(const CDaoHeldReadPause&) = delete;

private:
    CDaoDatabase* database_;
};

namespace dao {

// What the database does around its own changes: ends its held read (if one is open) and its
// record sets' walks in order before a transaction or a change outside one, begins the held read
// again afterwards while a scope still wants it and no transaction is open, and forgets it when
// the file is closed (true when its read was open).
void PauseHeldRead(CDaoDatabase& database);
void ResumeHeldRead(CDaoDatabase& database);
bool ForgetHeldRead(CDaoDatabase& database);

} // namespace dao
