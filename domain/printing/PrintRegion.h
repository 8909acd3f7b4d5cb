#pragma once
// A rectangle of a printed page with an optional fill and frame, an optional heading line at its
// top, and an inner corner from which the page's region operations measure. The page makes and
// owns its regions (CPage::AddRegion).
#include <wx/string.h>

class CPage;
class CPrintDC;

class CPrintRegion {
public:
    virtual ~CPrintRegion() = default;
    // Note the order: right before bottom. False (the region is not to be kept) when the
    // rectangle lies outside the page.
    virtual bool Create(CPage* page, int top, int left, int right, int bottom);
    // Prints the heading line at the region's top; the contents start below it.
    virtual void PrintLine(const wxString& text, int pointSize, int flags, int fill);
    virtual void DrawBorder();
    void PrintResourceLine(unsigned int stringId, int pointSize, int flags, int fill);

    int InnerTop = 0;
    int InnerLeft = 0;
    int Top = 0, Left = 0, Right = 0, Bottom = 0;
    int Fill = 0;
    CPage* Page = nullptr;
};

// The printer settings helpers: the default printer's orientation (1 portrait, 2 landscape; other
// values do nothing) and its name (empty without a default printer).
void SetPrinterOrientation(CPrintDC* dc, int orientation);
wxString GetDefaultPrinterName();
