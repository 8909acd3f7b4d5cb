#pragma once
// A transaction on the data file for the length of a scope: begun by the constructor, rolled back
// by the destructor unless Commit ran, so a change of several statements lands whole or not at all.
class CDaoDatabase;

class CDaoTransaction {
public:
    explicit CDaoTransaction(CDaoDatabase* database);
    ~CDaoTransaction();
    CDaoTransaction(const CDaoTransaction&) = delete;
    CDaoTransaction& operator=(const CDaoTransaction&) = delete;

    void Commit();

private:
    CDaoDatabase* database_;
    bool open_ = false;
};
