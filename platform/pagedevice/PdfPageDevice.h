#pragma once
// Pages written straight into a PDF file: text as glyphs of the embedded faces (laid out and
// measured as on every other device), lines, rectangles, clips and pictures as page content, one
// deflated content stream per page. A long report's pages go to the file as each one ends, so
// the memory it takes does not grow with the report.
#include "platform/pagedevice/PageDevice.h"
#include "platform/pagedevice/PdfFile.h"
#include "platform/pagedevice/PdfFonts.h"
#include "platform/pagedevice/PdfPictureTexts.h"
#include "platform/pagedevice/TextLayoutCache.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;

namespace pagedevice {

class PdfPageDevice : public PageDevice {
public:
    static std::unique_ptr<PdfPageDevice> Create(const wxString& path);
    ~PdfPageDevice() override;

    bool BeginPage(double widthMm, double heightMm) override;
    bool EndPage() override;
    void DrawText(const wxString& text, const TextStyle& style, const Rect& box) override;
    void DrawRichText(const RichText& text, const TextStyle& style, const Rect& box) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, double widthMm) override;
    void DrawDashedLine(double x1, double y1, double x2, double y2, const Color& color, double widthMm,
                        LineDash dash) override;
    void DrawRect(const Rect& box, const Color* fill, const Color* stroke, double strokeMm) override;
    bool DrawImage(const wxString& path, const Rect& box) override;
    bool DrawPixels(const unsigned char* rgb, int width, int height, const Rect& box) override;
    void PushClip(const Rect& box) override;
    void PopClip() override;
    Size MeasureText(const wxString& text, const TextStyle& style, double maxWidthMm) override;
    bool Finish() override;
    wxString LastError() const override { return error_; }

    // The files written (the one PDF once a page has been begun).
    const std::vector<wxString>& Files() const { return files_; }

private:
    explicit PdfPageDevice(const wxString& path);

    // A glyph placed on the page: millimetres from the page's top left corner to its origin.
    struct PlacedGlyph {
        unsigned glyph;
        double x, y;
    };
    // The glyphs of one font at one size, each noted with the text it stands for.
    void ShowGlyphs(PdfFont& font, double sizeMm, const std::vector<PlacedGlyph>& glyphs, const Color& color);
    // Every run of a laid-out text, its top left corner at (x, y) of the current space.
    void ShowLayout(PangoLayout* layout, double x, double y, const Color& color);
    // A glyph of a colour face, as a picture of it drawn as the picture devices draw it, its
    // origin at the point, with the text it stands for (none for the later glyphs of a cluster).
    void ShowColourGlyph(PangoFont* font, unsigned glyph, double x, double y, std::string_view text);
    void SetFill(const Color& color);
    // The innermost clipping region's box (the page when none is open).
    const Rect& ClipBox() const;
    void SetStroke(const Color& color, double widthMm);
    // Ends the open text object, before anything that is not text.
    void EndText();
    void Save();
    void Restore();
    // The picture (RGB rows, and an alpha row per row when given) as an image of the document.
    int AddImage(const unsigned char* rgb, const unsigned char* alpha, int width, int height);
    // Draws a picture of the document stretched over the box.
    void PlaceImage(int image, const Rect& box);
    bool Fail(const wxString& text);

    wxString path_;
    PdfFile file_;
    int catalogId_ = 0, pagesId_ = 0, resourcesId_ = 0, infoId_ = 0;
    std::vector<int> pageIds_;
    std::vector<std::pair<std::string, int>> images_; // resource name, object number
    struct PictureFile {
        int image;
        int width, height;
    };
    std::map<wxString, PictureFile> imageFiles_; // picture files already in the document
    PdfFontSet fonts_;
    // The pictures of colour glyphs, by font and glyph: the image (-1 for a glyph with no ink)
    // and its box from the glyph's origin.
    struct ColourGlyph {
        int image = -1;
        Rect box;
    };
    std::map<std::pair<PangoFont*, unsigned>, ColourGlyph> colourGlyphs_;
    PdfPictureTexts pictureTexts_;

    bool pageOpen_ = false;
    double pageWidthPt_ = 0, pageHeightPt_ = 0;
    std::string content_; // the open page's content
    int clips_ = 0;       // clipping regions the caller has open on the page
    Rect pageBox_;
    std::vector<Rect> clipBoxes_; // each region's box within the ones around it
    // What the page's graphics state holds, so that an unchanged colour or font is not set again;
    // a saved state comes back with its restore.
    struct State {
        Color fill{-1, -1, -1};
        Color stroke{-1, -1, -1};
        double lineWidth = -1;
        const PdfFont* font = nullptr;
        double fontSize = -1;
    };
    State state_;
    std::vector<State> saved_;
    bool inText_ = false; // a text object is open
    // Where the open text object's current line starts, in thousandths of a millimetre.
    bool lineStartKnown_ = false;
    long long lineX_ = 0, lineY_ = 0;
    std::vector<PlacedGlyph> glyphs_; // reused between texts
    // The region the text being shown is cut to, when its glyphs outside it are left out.
    bool cullGlyphs_ = false;
    Rect visible_;

    cairo_t* measure_ = nullptr;      // a PDF context that writes nowhere: texts are laid out on it
    TextLayoutCache layouts_;
    bool finished_ = false;
    wxString error_;
    std::vector<wxString> files_;
};

} // namespace pagedevice
