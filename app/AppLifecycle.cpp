// The document as the core reaches it: the one the document installed (app/AppDocument.h),
// else one that does nothing.
#include "app/AppDocument.h"
#include "app/AppCore.h"

IAppDocument& CAppCore::GetAppDocument() const {
    static IAppDocument noDocument;
    return m_pAppDocument ? *m_pAppDocument : noDocument;
}

IAppDocument& AppDocument() {
    static IAppDocument noDocument;
    const CAppCore* app = AfxGetAppCore();
    return app ? app->GetAppDocument() : noDocument;
}
