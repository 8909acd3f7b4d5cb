#pragma once
// A check-out fixture: a parent "Cart" with the children "Drill" and "Saw", "Drill" with its own
// child "Bit", an unrelated "Ladder", an employee and a customer. Every item starts "Stored",
// in the hands of "Front desk".
#include "domain/columns/HeaderMgr.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <map>
#include <string>

namespace testing_support {

class CheckOutFixture : public ProgramDataFileTest {
protected:
    void SetUp() override {
        ProgramDataFileTest::SetUp();
        if (HasFatalFailure())
            return;
        Run("INSERT INTO Employees (EmployeeNumber, LastName, FirstName) VALUES ('E-7', 'Berg', 'Anna')");
        anna = Scalar("SELECT EmployeeID FROM Employees WHERE EmployeeNumber = 'E-7'");
        Run("INSERT INTO Employees (EmployeeNumber, LastName, FirstName) VALUES ('E-8', 'Olsen', 'Piet')");
        piet = Scalar("SELECT EmployeeID FROM Employees WHERE EmployeeNumber = 'E-8'");
        Run("INSERT INTO Customers (CustomerName) VALUES ('Acme Rentals')");
        acme = Scalar("SELECT CustomerID FROM Customers WHERE CustomerName = 'Acme Rentals'");
        AddItem("Cart", "T-100", 0);
        AddItem("Drill", "T-101", ids["Cart"]);
        AddItem("Saw", "T-102", ids["Cart"]);
        AddItem("Bit", "T-103", ids["Drill"]);
        AddItem("Ladder", "T-200", 0);
        // Start-up gives the column manager its default column sets.
        columns.GetHeaderMgr().BuildDefaultColumnSets();
    }

    long AddItem(const wxString& description, const wxString& assetNumber, long parent,
                 const wxString& status = "Stored") {
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName, AssetNum, LocationID, ParentItem, Status, "
                             "PresentLocation, AssignedToEmployee, AssignedToCustomer) VALUES "
                             "('%s', '%s', %ld, %ld, '%s', 'Front desk', 0, 0)",
                             description, assetNumber, ordinaryLocation, parent, status));
        const long id = Scalar("SELECT MAX(ID) FROM Assets");
        ids[description] = id;
        return id;
    }

    std::string Raw(const std::string& sql) const {
        RawFile raw(DataFile());
        return raw.Text(sql);
    }

    long anna = 0, piet = 0, acme = 0;
    std::map<wxString, long> ids;
};

} // namespace testing_support
