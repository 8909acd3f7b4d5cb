#pragma once
// CPage: the composer of one printed page. Print operations place texts, lines, boxes, check
// boxes, tables, regions and pictures on it, in page units (device pixels) or in inches from the
// top left corner of the printable area; the page keeps a drawing state with a stack of saved
// states and the margins of the printable area, and draws through its primitives (CPrinter).
//
// Formatted operations build their text printf-style from a format and its arguments; a format
// given without arguments prints as it stands, so record texts with a percent sign are safe.
#include "domain/printing/PrintDC.h"
#include "domain/printing/Printer.h"

#include <array>
#include <memory>
#include <vector>
#include <wx/string.h>

class CPrintRegion;
struct PrintTableDesc;

constexpr int AXIS_HORZ = 8;
constexpr int AXIS_VERT = 10;

// The text of a callback operation, made from the caller's data.
using TextCallback = wxString (*)(void* data);

class CPage {
public:
    // The page spans x, y, w, h of the context: in device pixels (mode 1, any value but 8) or as
    // 1000 x 1000 logical units over that rectangle (mode 8).
    CPage(int x, int y, int w, int h, CPrintDC* dc, int mode = 1);
    virtual ~CPage();
    CPage(const CPage&) = delete;
    CPage& operator=(const CPage&) = delete;

    static constexpr int kTextBufferChars = 5120;
    static constexpr int kCellBufferChars = 1000;
    static constexpr int kSavedStates = 10;

    virtual void SetTextCallback(TextCallback callback);
    // Plain text at `left` (-1: after the previous text) from the state's top; the text's bottom.
    virtual int PrintText(const wxString& text, int left, int flags, int pointSize);

    template <class... Args>
    void PrintTableCell(PrintTableDesc* desc, int row, int column, int pointSize, int flags,
                        const wxString& format, Args&&... args) {
        PrintTableCellText(desc, row, column, pointSize, flags, Format(kCellBufferChars, format, args...));
    }

    virtual double PrintCallbackInRegionInches(CPrintRegion* region, double row, double column, int flags,
                                               int pointSize, void* data);
    virtual int PrintCallbackInRegion(CPrintRegion* region, int row, int column, int flags, int pointSize,
                                      void* data);
    template <class... Args>
    double PrintFormattedInRegionInches(CPrintRegion* region, double row, double column, int flags,
                                        int pointSize, const wxString& format, Args&&... args) {
        return PrintInRegionInches(region, row, column, flags, pointSize,
                                   Format(kTextBufferChars, format, args...));
    }
    template <class... Args>
    int PrintFormattedInRegion(CPrintRegion* region, int row, int column, int flags, int pointSize,
                               const wxString& format, Args&&... args) {
        return PrintInRegion(region, row, column, flags, pointSize,
                             Format(kTextBufferChars, format, args...));
    }

    virtual double PrintCallbackCurrentInches(double top, double left, void* data);
    virtual int PrintCallbackCurrent(int top, int left, void* data);
    template <class... Args>
    double PrintFormattedCurrentInches(double top, double left, const wxString& format, Args&&... args) {
        return PrintAtInches(top, left, UNCHANGED, 0, Format(kTextBufferChars, format, args...));
    }
    template <class... Args>
    int PrintFormattedCurrent(int top, int left, const wxString& format, Args&&... args) {
        return PrintAt(top, left, UNCHANGED, 0, Format(kTextBufferChars, format, args...));
    }
    virtual double PrintCallbackInches(double top, double left, int flags, int pointSize, void* data);
    template <class... Args>
    double PrintFormattedNextInches(double top, double& column, int flags, int pointSize,
                                    const wxString& format, Args&&... args) {
        const double bottom =
            PrintAtInches(top, column, flags, pointSize, Format(kTextBufferChars, format, args...));
        column = GetNextColumn(true, false);
        return bottom;
    }
    template <class... Args>
    double PrintFormattedInches(double top, double left, int flags, int pointSize, const wxString& format,
                                Args&&... args) {
        return PrintAtInches(top, left, flags, pointSize, Format(kTextBufferChars, format, args...));
    }
    virtual int PrintCallback(int top, int left, int flags, int pointSize, void* data);
    template <class... Args>
    int PrintFormattedNext(int top, int& column, int flags, int pointSize, const wxString& format,
                           Args&&... args) {
        const int bottom = PrintAt(top, column, flags, pointSize, Format(kTextBufferChars, format, args...));
        column = int(GetNextColumn(false, false));
        return bottom;
    }
    template <class... Args>
    int PrintFormatted(int top, int left, int flags, int pointSize, const wxString& format, Args&&... args) {
        return PrintAt(top, left, flags, pointSize, Format(kTextBufferChars, format, args...));
    }

    virtual void PrintCallbackInRegionBoxInches(CPrintRegion* region, double top, double left, double bottom,
                                                double right, int flags, int pointSize, void* data);
    virtual void PrintCallbackInRegionBox(CPrintRegion* region, int top, int left, int bottom, int right,
                                          int flags, int pointSize, void* data);
    virtual void PrintInRegionBoxInches(CPrintRegion* region, double top, double left, double bottom,
                                        double right, int flags, int pointSize, const wxString& text);
    virtual void PrintInRegionBox(CPrintRegion* region, int top, int left, int bottom, int right, int flags,
                                  int pointSize, const wxString& text);
    virtual void PrintCallbackInBoxInches(double top, double left, double bottom, double right, int flags,
                                          int pointSize, void* data);
    virtual void PrintCallbackInBox(int top, int left, int bottom, int right, int flags, int pointSize,
                                    void* data);
    virtual void PrintInBoxInches(double top, double left, double bottom, double right, int flags,
                                  int pointSize, const wxString& text);
    virtual void PrintInBox(int top, int left, int bottom, int right, int flags, int pointSize,
                            const wxString& text);

    virtual double SetLineSpacing(double factor);
    // Sets the face when one is given; the previous face.
    virtual wxString SetFontFace(const wxString& face);
    virtual double GetNextColumn(bool inInches, bool addWidestCharacter);
    virtual PrintColour SetTextColor(PrintColour colour);
    virtual int SetFontSize(int pointSize);
    virtual double SetRightMarginInches(double right);
    virtual int SetRightMargin(int right);
    virtual double SetBottomMarginInches(double bottom);
    virtual int SetBottomMargin(int bottom);

    virtual void LineInRegionInches(CPrintRegion* region, double top, double left, double bottom,
                                    double right, int penWidth, int lineStyle);
    virtual void LineInRegion(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth,
                              int lineStyle);
    virtual void LineInches(double top, double left, double bottom, double right, int penWidth,
                            int lineStyle);
    virtual void Line(int top, int left, int bottom, int right, int penWidth, int lineStyle);
    virtual void BoxInRegionInches(CPrintRegion* region, double top, double left, double bottom, double right,
                                   int penWidth, int fill, int lineStyle);
    virtual void BoxInRegion(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth,
                             int fill, int lineStyle);
    virtual void BoxInches(double top, double left, double bottom, double right, int penWidth, int fill,
                           int lineStyle);
    virtual void Box(int top, int left, int bottom, int right, int penWidth, int fill, int lineStyle);

    virtual void CheckBoxInRegionInches(CPrintRegion* region, const wxString& label, bool marked, double top,
                                        double left, int pointSize, bool labelFirst, int penWidth, int fill,
                                        int flags);
    virtual void CheckBoxInRegion(CPrintRegion* region, const wxString& label, bool marked, int top, int left,
                                  int pointSize, bool labelFirst, int penWidth, int fill, int flags);
    virtual void CheckBoxInches(const wxString& label, bool marked, double top, double left, int pointSize,
                                bool labelFirst, int penWidth, int fill, int flags);
    virtual void CheckBox(const wxString& label, bool marked, int top, int left, int pointSize,
                          bool labelFirst, int penWidth, int fill, int flags);

    virtual void PrintTable(PrintTableDesc* desc);

    virtual CPrintRegion* AddRegion(int top, int left, int bottom, int right, int fill);
    virtual CPrintRegion* AddRegionInches(double top, double left, double bottom, double right, int fill);
    CPrintRegion* AddRegion(CPrintRegion* parent, int top, int left, int bottom, int right, int fill);
    CPrintRegion* AddRegionInches(CPrintRegion* parent, double top, double left, double bottom, double right,
                                  int fill);

    // Pictures in memory fitted into the box (centred, proportions kept): the picture's bottom in
    // inches from the page's top, 0 when nothing was printed. Picture files stretched over the box.
    virtual double PrintDibInches(const std::vector<unsigned char>& packedDib, double top, double left,
                                  double bottom, double right);
    virtual double PrintDib(const std::vector<unsigned char>& packedDib, int top, int left, int bottom,
                            int right);
    virtual void PrintBmpFileInches(double top, double left, double bottom, double right,
                                    const wxString& path);
    virtual void PrintBmpFile(int top, int left, int bottom, int right, const wxString& path);

    void PrintRotated(int top, int left, int bottom, int right, int flags, int pointSize,
                      const wxString& text, int escapement);
    void PrintRotatedInches(double top, double left, double bottom, double right, int flags, int pointSize,
                            const wxString& text, int escapement);

    CPrintDC* GetDC() const { return m_state.DC; }
    void SaveState();
    void RestoreState();
    int InchesToUnits(double inches, int axis) const;
    double UnitsToInches(int units, int axis) const;
    void ConvertRectToUnits(double& top, double& left, double& bottom, double& right) const;
    void ConvertPointToUnits(double& top, double& left) const;
    // 1 portrait, 2 landscape, 0 when the context is not a printer's or no printer is set.
    static int GetPrinterOrientation(const CPrintDC* dc);

    // The printable area in inches.
    double GetWidthInches() const { return m_widthInches; }
    double GetHeightInches() const { return m_heightInches; }
    // The drawing state (for the tables and regions that draw through it).
    PrintState& State() { return m_state; }
    CPrinter& Printer() { return *m_printer; }
    double GetLineSpacing() const { return m_lineSpacing; }
    void SetNextColumn(int column) { m_nextColumn = column; }
    int GetOrientation() const { return m_orientation; }
    // The extra line spacing of the current point size, in page units.
    int ExtraLineSpacing() const;

    // The text of a format and its arguments, cut to the buffer's size; without arguments the
    // format itself.
    template <class... Args> static wxString Format(int bufferChars, const wxString& format, Args&&... args) {
        wxString text;
        if constexpr (sizeof...(Args) == 0)
            text = format;
        else
            text = wxString::Format(format, std::forward<Args>(args)...);
        if (int(text.length()) > bufferChars - 1)
            text.Truncate(bufferChars - 1);
        return text;
    }

private:
    void PrintTableCellText(PrintTableDesc* desc, int row, int column, int pointSize, int flags,
                            const wxString& text);
    int PrintInRegion(CPrintRegion* region, int row, int column, int flags, int pointSize,
                      const wxString& text);
    double PrintInRegionInches(CPrintRegion* region, double row, double column, int flags, int pointSize,
                               const wxString& text);
    int PrintAt(int top, int left, int flags, int pointSize, const wxString& text);
    double PrintAtInches(double top, double left, int flags, int pointSize, const wxString& text);
    void PrintBox(int top, int left, int bottom, int right, int flags, int pointSize, const wxString& text,
                  bool testMargins);
    // Draws a text in a box of a region; the right edge of the drawn text.
    int DrawInRegionBox(CPrintRegion* region, int top, int left, int bottom, int right, int flags,
                        int pointSize, const wxString& text);
    // Puts a region's transparency and white text in force; the previous mode and colour.
    struct RegionInk {
        int bkMode;
        PrintColour colour;
    };
    RegionInk ApplyRegionInk(const CPrintRegion* region);
    void RestoreInk(const RegionInk& ink);
    // Makes a box relative to a region's inner corner and limits it to the region.
    void PlaceInRegion(const CPrintRegion* region, int& top, int& left, int& bottom, int& right) const;
    CPrintRegion* KeepRegion(std::unique_ptr<CPrintRegion> region, int top, int left, int bottom, int right);

    std::unique_ptr<CPrinter> m_printer;
    PrintState m_state;
    std::array<PrintState, kSavedStates> m_saved;
    int m_lastSaved = -1;
    int m_pixelsPerInchX = 0, m_pixelsPerInchY = 0;
    int m_nextColumn = 0;
    PrintTextMetrics m_metrics;
    int m_orientation = 0;
    double m_widthInches = 0, m_heightInches = 0;
    TextCallback m_callback = nullptr;
    double m_lineSpacing = 1.0;
    std::vector<std::unique_ptr<CPrintRegion>> m_regions;
};
