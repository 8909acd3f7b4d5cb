/*
 * Turns a code text into bars and draws them on a page device, with zint doing the encoding.
 * EncodeBarcode finds the symbology's row in a constant table, checks and adjusts the text by it,
 * runs the encoder and copies the dark rectangles out in module units. DrawBarcode calls it first,
 * then scales the result to the box, or draws a crossed frame when encoding fails. Nothing but
 * that table is kept between calls.
 */
#include "platform/reportlib/Barcode.h"

#include <algorithm>
#include <memory>
#include <zint.h>

namespace reportlib {

using pagedevice::Color;
using pagedevice::Rect;
using pagedevice::TextStyle;

namespace {

// How one symbology of barcode values is handed to the encoder.
struct SymbologyInfo {
    int number;
    int zint;        // the encoder's symbology
    int zintChecked; // the encoder's symbology when the code carries its check digit, or 0
    int option2;     // the encoder's check-digit option where it has one
    // Digit counts the code may have: without and (for zintChecked) with its check digit.
    std::vector<int> lengths, checkedLengths;
    // An empty code fails this check too, since AllDigits refuses empty text.
    bool digitsOnly;
    // Chooses the layout in DrawBarcode: uniform scaling without text, or stretched bars with
    // optional text.
    bool twoDimensional;
};

// Built once, at the first call. The rows are positional, so their order must follow the fields of
// SymbologyInfo. Empty length lists leave the length check to the encoder.
const std::vector<SymbologyInfo>& Symbologies() {
    using namespace symbology;
    static const std::vector<SymbologyInfo> table = {
        {kEan13, BARCODE_EANX, BARCODE_EANX_CHK, 0, {12}, {13}, true, false},
        {kEan8, BARCODE_EANX, BARCODE_EANX_CHK, 0, {7}, {8}, true, false},
        {kUpcA, BARCODE_UPCA, BARCODE_UPCA_CHK, 0, {11}, {12}, true, false},
        {kUpcE, BARCODE_UPCE, BARCODE_UPCE_CHK, 0, {6, 7}, {8}, true, false},
        {k3of9, BARCODE_CODE39, 0, 0, {}, {}, false, false},
        {k2of5Industrial, BARCODE_C25IND, 0, 0, {}, {}, true, false},
        {k2of5Interleaved, BARCODE_C25INTER, 0, 0, {}, {}, true, false},
        {k2of5DataLogic, BARCODE_C25LOGIC, 0, 0, {}, {}, true, false},
        {k2of5Matrix, BARCODE_C25STANDARD, 0, 0, {}, {}, true, false},
        // POSTNET: a ZIP code, ZIP+4 or a delivery point code.
        {kPostnet, BARCODE_POSTNET, 0, 0, {5, 9, 11}, {}, true, false},
        {kFim, BARCODE_FIM, 0, 0, {}, {}, false, false},
        {kCodabar, BARCODE_CODABAR, 0, 0, {}, {}, false, false},
        {kEan128, BARCODE_GS1_128, 0, 0, {}, {}, false, false},
        {kCode128, BARCODE_CODE128, 0, 0, {}, {}, false, false},
        {kCode93, BARCODE_CODE93, 0, 0, {}, {}, false, false},
        {kMsi, BARCODE_MSI_PLESSEY, 0, 1, {}, {}, true, false},
        {kCode11, BARCODE_CODE11, 0, 0, {}, {}, false, false},
        {kMsi10CheckDigit, BARCODE_MSI_PLESSEY, 0, 1, {}, {}, true, false},
        {kMsi10_10, BARCODE_MSI_PLESSEY, 0, 2, {}, {}, true, false},
        {kMsi11_10, BARCODE_MSI_PLESSEY, 0, 4, {}, {}, true, false},
        {kMsiPlain, BARCODE_MSI_PLESSEY, 0, 0, {}, {}, true, false},
        {kEan14, BARCODE_EAN14, 0, 0, {}, {}, true, false},
        {kUcc14, BARCODE_EAN14, 0, 0, {}, {}, true, false},
        {kCode39, BARCODE_CODE39, 0, 0, {}, {}, false, false},
        {kCode39Mod43, BARCODE_CODE39, 0, 1, {}, {}, false, false},
        {kCode39Extended, BARCODE_EXCODE39, 0, 0, {}, {}, false, false},
        {kIsbn, BARCODE_ISBNX, 0, 0, {}, {}, false, false},
        {kPdf417, BARCODE_PDF417, 0, 0, {}, {}, false, true},
        {kDataMatrix, BARCODE_DATAMATRIX, 0, 0, {}, {}, false, true},
        {kAztec, BARCODE_AZTEC, 0, 0, {}, {}, false, true},
        {kQrCode, BARCODE_QRCODE, 0, 0, {}, {}, false, true},
    };
    return table;
}

// The pointer goes into the static table, so it stays valid after the call; null means an unknown
// number.
const SymbologyInfo* FindSymbology(int number) {
    for (const SymbologyInfo& info : Symbologies())
        if (info.number == number)
            return &info;
    return nullptr;
}

bool AllDigits(const wxString& text) {
    // The empty test is needed because all_of is true for an empty range. Only ASCII digits pass,
    // which the digit arithmetic in Gs1CheckDigit relies on.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; });
}

bool Contains(const std::vector<int>& lengths, size_t length) {
    return std::find(lengths.begin(), lengths.end(), int(length)) != lengths.end();
}

// The GS1 check digit of the digits (the last one of a 14-digit EAN-14 code).
int Gs1CheckDigit(const wxString& digits) {
    int sum = 0;
    const size_t n = digits.length();
    // Weights run 3, 1, 3, 1 from the rightmost digit. For 1234567890123 the sum is 109, so the
    // check digit is 10 - 9 = 1.
    for (size_t i = 0; i < n; ++i)
        sum += (int(digits[n - 1 - i].GetValue()) - '0') * (i % 2 == 0 ? 3 : 1);
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10;
}

// Lets unique_ptr free the encoder's symbol on every return path, along with the vector data it
// owns.
struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

void DrawPlaceholder(pagedevice::PageDevice& device, const wxString& code, const Rect& box,
                     const BarcodeStyle& style) {
    const Color gray = Color::FromRgb(128, 128, 128);
    device.DrawRect(box, nullptr, &gray, 0.2);
    device.DrawLine(box.left, box.top, box.Right(), box.Bottom(), gray, 0.2);
    device.DrawLine(box.left, box.Bottom(), box.Right(), box.top, gray, 0.2);
    if (!code.empty()) {
        TextStyle text;
        text.font.sizePt = 6;
        text.align = pagedevice::Align::Center;
        text.wrap = false;
        text.color = style.color;
        const double h = device.MeasureText(code, text, box.width).height;
        // Centres the text vertically: a 20 high box with text 4 high starts it 8 below the top.
        // The max keeps text taller than the box from starting above it.
        device.DrawText(code, text, {box.left, box.top + std::max(0.0, (box.height - h) / 2), box.width, h});
    }
}

} // namespace

bool EncodeBarcode(const wxString& code, int number, BarcodeSymbol& out, wxString& reason) {
    // Clears what an earlier call left in a reused symbol, so bars do not pile up.
    out = {};
    const SymbologyInfo* info = FindSymbology(number);
    if (!info) {
        reason = wxString::Format("Unknown barcode symbology %d", number);
        return false;
    }
    wxString data = code;
    int zintSymbology = info->zint;
    if (info->digitsOnly && !AllDigits(data)) {
        reason = "The code must consist of digits";
        return false;
    }
    if (!info->lengths.empty()) {
        // The length alone tells whether the check digit is present. For EAN-13, 12 digits keep
        // the plain symbology, 13 switch to the checking one, and 11 are refused.
        if (info->zintChecked && Contains(info->checkedLengths, data.length())) {
            zintSymbology = info->zintChecked;
        } else if (!Contains(info->lengths, data.length())) {
            reason = "The code has the wrong number of digits";
            return false;
        }
    }
    // These rows have no length list, so only a 14-digit code is handled here; other lengths go to
    // the encoder unchanged.
    if (number == symbology::kEan14 || number == symbology::kUcc14) {
        if (data.length() == 14) {
            // A code with its check digit: the encoder adds the digit itself.
            if (Gs1CheckDigit(data.Left(13)) != int(data.Last().GetValue()) - '0') {
                reason = "The check digit is wrong";
                return false;
            }
            data = data.Left(13);
        }
    }
    if (number == symbology::kCodabar) {
        const auto isStartStop = [](wxUniChar c) {
            const wxUniChar u = wxToupper(c);
            return u >= 'A' && u <= 'D';
        };
        // Codabar needs its start and stop characters; a bare code gets A ... A.
        if (data.length() < 2 || !isStartStop(data[0]) || !isStartStop(data.Last()))
            data = "A" + data + "A";
    }

    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        reason = "Out of memory";
        return false;
    }
    // The symbol must be fully set up before ZBarcode_Encode reads it.
    symbol->symbology = zintSymbology;
    symbol->input_mode = UNICODE_MODE;
    // A leading parenthesis means the application identifiers are written as in (01), which the
    // encoder must be told to parse.
    if (number == symbology::kEan128 && data.StartsWith("("))
        symbol->input_mode = GS1_MODE | GS1PARENS_MODE;
    symbol->option_2 = info->option2;
    // The encoder draws no text of its own; DrawBarcode places humanText itself.
    symbol->show_hrt = 0;
    symbol->output_options = BARCODE_QUIET_ZONES;
    const wxScopedCharBuffer utf8 = data.utf8_str();
    int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.data()),
                             int(utf8.length()));
    // Codes below ZINT_ERROR are only warnings, so the symbol is still usable and the vector is
    // built.
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (rc >= ZINT_ERROR || !symbol->vector) {
        reason = wxString::FromUTF8(symbol->errtxt);
        if (reason.empty())
            reason = "The code cannot be encoded";
        return false;
    }
    out.width = symbol->vector->width;
    out.height = symbol->vector->height;
    out.twoDimensional = info->twoDimensional;
    // The rectangles belong to the zint symbol and are copied before it is freed on return.
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        if (r->colour != 8) // 8 is white
            out.bars.push_back({r->x, r->y, r->width, r->height});
    // The text a reader shows: the encoder's (with a check digit it added), else the code.
    out.humanText = wxString::FromUTF8(reinterpret_cast<const char*>(symbol->text));
    if (out.humanText.empty())
        out.humanText = code;
    // Success guarantees positive dimensions, which DrawBarcode divides by. On this failure the
    // output is already partly filled, so callers must go by the result.
    if (out.width <= 0 || out.height <= 0 || out.bars.empty()) {
        reason = "The code cannot be encoded";
        return false;
    }
    return true;
}

bool DrawBarcode(pagedevice::PageDevice& device, const wxString& code, int number, const Rect& box,
                 const BarcodeStyle& style) {
    // Here false comes back with nothing drawn, not even the placeholder.
    if (box.width <= 0 || box.height <= 0)
        return false;
    BarcodeSymbol symbol;
    wxString reason;
    if (!EncodeBarcode(code, number, symbol, reason)) {
        DrawPlaceholder(device, code, box, style);
        return false;
    }
    Rect area = box;
    double scaleX = 0, scaleY = 0;
    if (symbol.twoDimensional) {
        // One scale for both axes keeps modules square. A 25 x 25 symbol in a 40 x 20 box gets
        // min(1.6, 0.8) = 0.8, so it covers 20 x 20 and starts 10 from the left.
        const double scale = std::min(box.width / symbol.width, box.height / symbol.height);
        scaleX = scaleY = scale;
        area = {box.left + (box.width - symbol.width * scale) / 2,
                box.top + (box.height - symbol.height * scale) / 2, symbol.width * scale,
                symbol.height * scale};
    } else {
        TextStyle text;
        text.align = pagedevice::Align::Center;
        text.wrap = false;
        text.color = style.color;
        double textHeight = 0;
        if (style.showText) {
            // The text takes at most a quarter of the box, in a size that fits its width.
            text.font.sizePt = std::clamp(box.height / 4 / 0.3528 / 1.2, 4.0, 10.0);
            textHeight = device.MeasureText(symbol.humanText, text, box.width).height;
            // The 4 point minimum can make text too tall for a low box. It is then dropped, and
            // the zero height gives the bars the whole box.
            if (textHeight > box.height / 3)
                textHeight = 0;
        }
        area.height = box.height - textHeight;
        // The axes scale separately. A 120 x 50 symbol in a 60 x 20 box with text 4 high gets 0.5
        // across and 16 / 50 = 0.32 down.
        scaleX = box.width / symbol.width;
        scaleY = area.height / symbol.height;
        if (textHeight > 0)
            device.DrawText(symbol.humanText, text, {box.left, area.Bottom(), box.width, textHeight});
    }
    // Bars are filled without an outline, which would widen them and narrow the gaps.
    for (const Rect& bar : symbol.bars)
        device.DrawRect({area.left + bar.left * scaleX, area.top + bar.top * scaleY, bar.width * scaleX,
                         bar.height * scaleY},
                        &style.color, nullptr, 0);
    return true;
}

} // namespace reportlib
