#pragma once
// Who tells the user of a failed data-file operation. The running application's data-file part
// is the one reporter; it is found in the application's table of parts, so that code beside the
// data-file part (the depreciation calculator) reports through it without knowing that part.
class CDaoException;

class IDaoErrorReporter {
public:
    // Shows the error; never throws. The caller keeps the exception.
    virtual void ReportDaoError(const CDaoException* e) = 0;

protected:
    ~IDaoErrorReporter() = default;
};
