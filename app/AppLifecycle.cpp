// The application's calls into the subsystems built on top of it, as start-up and shut-down
// make them, and the document as the core reaches it. Each call goes to the interface the
// subsystem registered (app/Subsystems.h) or the document installed (app/AppDocument.h);
// without one the call does what the subsystem's absence allows.
#include "app/AppDocument.h"
#include "app/AppCore.h"
#include "app/Paths.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <algorithm>

void CAppCore::InstallSectorEncryption() {
    if (m_subsystems.userStore)
        m_subsystems.userStore->InstallSectorEncryption();
}

bool CAppCore::LogIn() {
    return !m_subsystems.userStore || m_subsystems.userStore->LogIn();
}

void CAppCore::CloseUserStore() {
    if (m_subsystems.userStore)
        m_subsystems.userStore->Close();
}

void CAppCore::ShowSplashScreen(const wxString& text, int milliseconds) {
    if (m_subsystems.splash)
        m_subsystems.splash->ShowSplashScreen(text, milliseconds);
}

void CAppCore::HideSplashScreen() {
    if (m_subsystems.splash)
        m_subsystems.splash->HideSplashScreen();
}

void CAppCore::BuildReportVariableNames() {
    if (m_subsystems.columns)
        m_subsystems.columns->BuildReportVariableNames();
}

bool CAppCore::LoadColumnSettings() {
    return m_subsystems.columns ? m_subsystems.columns->LoadColumnSettings() : true;
}

void CAppCore::InitializeColumnManager() {
    if (m_subsystems.columns)
        m_subsystems.columns->Initialize();
}

bool CAppCore::SaveColumnSettings() {
    return m_subsystems.columns ? m_subsystems.columns->SaveColumnSettings() : true;
}

void CAppCore::LoadPrintFont() {
    if (m_subsystems.printFont)
        m_subsystems.printFont->LoadPrintFont();
}

void CAppCore::SavePrintFont() {
    if (m_subsystems.printFont)
        m_subsystems.printFont->SavePrintFont();
}

void CAppCore::ImportDroppedDataFiles() {
    // Without the merge there is nothing to do with the files, and they must not be lost.
    if (!m_subsystems.merge)
        return;
    const wxString folder = MakeProductFolder("IMPORT");
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    // The extension is matched without case: "data.mdb" waits there as well as "DATA.MDB".
    std::vector<wxString> files;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name))
        if (name.Lower().EndsWith(".mdb"))
            files.push_back(paths::Join(folder, name));
    std::sort(files.begin(), files.end());
    for (const wxString& path : files) {
        if (!m_subsystems.merge->MergeDataFile(path))
            continue;
        if (!wxRemoveFile(path))
            wxLogWarning("The merged data file \"%s\" could not be deleted.", path);
    }
}

bool CAppCore::CreateLocationManager() {
    if (!m_subsystems.makeLocationManager)
        return true;
    SetLocationManager(m_subsystems.makeLocationManager());
    if (m_pLocationManager && !m_pLocationManager->LoadLocations())
        return false;
    LoadPrintFont();
    return true;
}

void CAppCore::SetLocationManager(std::unique_ptr<ILocationManager> manager) {
    // The earlier manager goes first: its nodes must not outlive it in any tree or list.
    m_pLocationManager.reset();
    m_pLocationManager = std::move(manager);
}

void CAppCore::DeleteLocationManager() {
    m_pLocationManager.reset();
}

IAppDocument& CAppCore::GetAppDocument() const {
    static IAppDocument noDocument;
    return m_pAppDocument ? *m_pAppDocument : noDocument;
}

IAppDocument& AppDocument() {
    static IAppDocument noDocument;
    const CAppCore* app = AfxGetAppCore();
    return app ? app->GetAppDocument() : noDocument;
}
