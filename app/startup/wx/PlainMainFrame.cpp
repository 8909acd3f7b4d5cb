#include "app/startup/wx/PlainMainFrame.h"

#include "platform/ui/StringTable.h"

#include <cstdint>
#include <wx/dataobj.h>

namespace {
constexpr unsigned int IDS_APPLICATION_TITLE = 57344; // "Stowly 2022"
} // namespace

CPlainMainFrame::CPlainMainFrame(CCollectApp& app, CCollectDoc& document)
    : wxFrame(nullptr, wxID_ANY, LoadStringResource(IDS_APPLICATION_TITLE), wxDefaultPosition,
              wxSize(1024, 720)),
      m_document(document) {
    Bind(wxEVT_CLOSE_WINDOW, &CPlainMainFrame::OnClose, this);
}

CPlainMainFrame::~CPlainMainFrame() = default;

void CPlainMainFrame::OnClose(wxCloseEvent& event) {
    // Closing the main window never asks about saving: the document keeps no data.
    if (m_document.CanCloseFrame() || !event.CanVeto()) {
        m_document.OnCloseDocument();
        Destroy();
        return;
    }
    event.Veto();
}

bool CPlainMainFrameFactory::CreateMainFrame(CCollectApp& app, CCollectDoc& document) {
    auto* frame = new CPlainMainFrame(app, document);
    frame->Bind(wxEVT_DESTROY, [this, frame](wxWindowDestroyEvent& event) {
        if (event.GetWindow() == frame)
            m_frame = nullptr;
        event.Skip();
    });
    m_frame = frame;
    frame->Centre();
    frame->Show();
    return true;
}

unsigned int CPlainMainFrameFactory::RegisterClipboardFormat(const wxString& name) {
    // The toolkit's number for the format (an atom, unique per name for the session).
    const wxDataFormat format(name);
    return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(format.GetFormatId()));
}
