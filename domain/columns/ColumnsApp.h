#pragma once
// The column layouts' part of the application object (document/app/CollectApp.h): the column manager of
// the run. A sibling of the other parts: it reads only the settings it is given (the thumbnail
// mode of a list type). Its members are defined in domain/columns/HeaderMgrAccess.cpp.
#include <memory>

class AppSettings;
class CHeaderMgr;

class CColumnsApp {
public:
    explicit CColumnsApp(AppSettings& settings) : m_settings(settings) {}
    virtual ~CColumnsApp() = default;
    CColumnsApp(const CColumnsApp&) = delete;
    CColumnsApp& operator=(const CColumnsApp&) = delete;

    // ---- Column layouts (domain/columns/HeaderMgrAccess.cpp) ----
    // The column manager of the run, made on the first call; start-up calls it before any
    // setting is read, so that a first run widens the columns for the desktop.
    CHeaderMgr& GetHeaderMgr();
    // The settings the column layouts read.
    const AppSettings& GetColumnSettings() const { return m_settings; }

private:
    AppSettings& m_settings;
    // Shared so that the owner's destructor needs no complete type.
    std::shared_ptr<CHeaderMgr> m_pHeaderMgr;
};

// The running application object's column part; null without an application object.
CColumnsApp* AfxGetColumnsApp();
