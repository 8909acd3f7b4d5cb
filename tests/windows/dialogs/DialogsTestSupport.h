#pragma once
// What the tests of the application core's windows share: an opened data file of the whole
// program with the settings key made as the setup program makes it, the column manager
// started with its default sets, the field captions loaded; pumping the event loop, waiting
// for a window to show, clicking a button and taking a screenshot.
#include "core/app/AppCore.h"
#include "document/app/CollectApp.h"
#include "domain/columns/HeaderMgr.h"
#include "platform/registry/Registry.h"
#include "tests/support/EnvScope.h"
#include "tests/support/EventPump.h"
#include "tests/support/HandlerClicks.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <gtest/gtest.h>
#include <optional>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/utils.h>

namespace dialogs_test {

using testing_support::Pump;
using testing_support::SaveScreenshot;
using testing_support::SendButtonClick;
using testing_support::WaitShown;

class DialogsTest : public testing_support::ProgramDataFileTest {
protected:
    void SetUp() override {
        env.Set("XDG_DOCUMENTS_DIR", dir.File("Documents"));
        wxMkdir(dir.File("Documents"));
        registry::Key key;
        ASSERT_EQ(key.Create(registry::HKEY_CURRENT_USER, CAppCore::GetRegistryKeyPath()), registry::ERROR_SUCCESS);
        key.Close();
        core.SetDataDirectory(DataFolder());
        core.SaveReportsDirectory(dir.File("Reports") + "/");
        core.SetBackupDirectory(dir.File("Backup") + "/");
        testing_support::ProgramDataFileTest::SetUp();
        ASSERT_TRUE(columns.GetHeaderMgr().LoadColumnSettings());
        ASSERT_TRUE(app.LoadFieldCaptions());
        columns.GetHeaderMgr().BuildReportVariableNames();
    }

    std::optional<std::uint32_t> Dword(const char* name) const {
        registry::Key key;
        std::uint32_t value = 0;
        if (key.Open(registry::HKEY_CURRENT_USER, CAppCore::GetRegistryKeyPath()) != registry::ERROR_SUCCESS ||
            key.QueryDWORDValue(name, value) != registry::ERROR_SUCCESS)
            return std::nullopt;
        return value;
    }
    std::optional<wxString> Text(const char* name) const {
        registry::Key key;
        wxString value;
        if (key.Open(registry::HKEY_CURRENT_USER, CAppCore::GetRegistryKeyPath()) != registry::ERROR_SUCCESS ||
            key.QueryStringValue(name, value) != registry::ERROR_SUCCESS)
            return std::nullopt;
        return value;
    }
    // A category that no item uses.
    long AddCategory(const wxString& name) {
        Run("INSERT INTO Categories (CategoryName) VALUES ('" + name + "')");
        return Scalar("SELECT CategoryID FROM Categories WHERE CategoryName = '" + name + "'");
    }
};

} // namespace dialogs_test
