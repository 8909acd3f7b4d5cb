/*
 * Makes the main window through the window layer's factory and lends that window's services to the
 * rest of the program while it lives. Creating a frame installs them; the frame's destroy event,
 * or the end of this object, puts the earlier ones back. At most one set is installed at a time.
 */
#include "program/services/ProgramFrames.h"

#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameServices.h"

#include <utility>

// The frame's services in their process-wide places for the object's lifetime; at its end the
// ones they replaced are put back (a runner only where no other one took its place meanwhile).
class CProgramFrames::InstalledServices {
public:
    // The depreciation setter's answer is not used, so the earlier runner is read before the body
    // replaces it.
    explicit InstalledServices(MainFrameServices services)
        : m_nodeReports(services.nodeReports), m_depreciationReports(services.depreciationReports),
          m_previousNodeReports(node_reports::SetRunner(m_nodeReports)),
          m_previousDepreciationReports(depreciation_runs::GetDepreciationReportRunner()) {
        depreciation_runs::SetDepreciationReportRunner(m_depreciationReports);
        m_previousAuditReports = tracking::SetAuditResultReports(std::move(services.auditReports));
        m_previousReceipt = tracking::SetCheckOutReceiptPrinter(std::move(services.checkOutReceipt));
    }

    ~InstalledServices() {
        tracking::SetCheckOutReceiptPrinter(std::move(m_previousReceipt));
        tracking::SetAuditResultReports(std::move(m_previousAuditReports));
        if (depreciation_runs::GetDepreciationReportRunner() == m_depreciationReports)
            depreciation_runs::SetDepreciationReportRunner(m_previousDepreciationReports);
        if (node_reports::GetRunner() == m_nodeReports)
            node_reports::SetRunner(m_previousNodeReports);
    }

    InstalledServices(const InstalledServices&) = delete;
    InstalledServices& operator=(const InstalledServices&) = delete;

private:
    INodeReportRunner* m_nodeReports;
    depreciation_runs::IDepreciationReportRunner* m_depreciationReports;
    INodeReportRunner* m_previousNodeReports;
    depreciation_runs::IDepreciationReportRunner* m_previousDepreciationReports;
    tracking::AuditResultReports m_previousAuditReports;
    tracking::ReceiptPrinter m_previousReceipt;
};

CProgramFrames::CProgramFrames() = default;

// The frame may outlive this object, and its destroy event must not reach a handler that is gone.
CProgramFrames::~CProgramFrames() {
    if (m_servingFrame)
        m_servingFrame->Unbind(wxEVT_DESTROY, &CProgramFrames::OnFrameDestroyed, this);
}

bool CProgramFrames::CreateMainFrame(CCollectApp& app, CCollectDoc& document) {
    if (!m_frames.CreateMainFrame(app, document))
        return false;
    CMainFrame* frame = m_frames.GetFrame();
    if (!frame)
        return true;
    // The old set goes first. Otherwise the new one would record the old frame's services as those
    // to put back, and would later restore them.
    m_installed.reset();
    if (m_servingFrame)
        m_servingFrame->Unbind(wxEVT_DESTROY, &CProgramFrames::OnFrameDestroyed, this);
    m_installed = std::make_unique<InstalledServices>(frame->Services());
    m_servingFrame = frame;
    frame->Bind(wxEVT_DESTROY, &CProgramFrames::OnFrameDestroyed, this);
    return true;
}

unsigned int CProgramFrames::RegisterClipboardFormat(const wxString& name) {
    return m_frames.RegisterClipboardFormat(name);
}

void CProgramFrames::OnFrameDestroyed(wxWindowDestroyEvent& event) {
    // Destroy events of child windows travel up to the frame too, so only the frame's own may end
    // the services.
    if (event.GetWindow() == m_servingFrame) {
        m_installed.reset();
        m_servingFrame = nullptr;
    }
    event.Skip();
}
