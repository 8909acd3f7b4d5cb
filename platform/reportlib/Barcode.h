#pragma once
// Barcodes of the report engine: a code text in one of the symbologies that barcode values carry
// (the low byte of their type code) turned into bars and modules and drawn through a page device.
// A code that its symbology cannot encode, or an unknown symbology, draws a placeholder: a
// crossed frame with the code text. That is no error for the print.
#include "platform/pagedevice/PageDevice.h"

#include <vector>
#include <wx/string.h>

namespace reportlib {

// The symbology numbers of barcode values.
namespace symbology {
constexpr int kEan13 = 0x00;
constexpr int kEan8 = 0x01;
constexpr int kUpcA = 0x02;
constexpr int kUpcE = 0x03;
constexpr int k3of9 = 0x04;
constexpr int k2of5Industrial = 0x05;
constexpr int k2of5Interleaved = 0x06;
constexpr int k2of5DataLogic = 0x07;
constexpr int k2of5Matrix = 0x08;
constexpr int kPostnet = 0x09;
constexpr int kFim = 0x0a;
constexpr int kCodabar = 0x0b;
constexpr int kEan128 = 0x0c;
constexpr int kCode128 = 0x0d;
constexpr int kCode93 = 0x11;
constexpr int kMsi = 0x12;
constexpr int kCode11 = 0x13;
constexpr int kMsi10CheckDigit = 0x14;
constexpr int kMsi10_10 = 0x15;
constexpr int kMsi11_10 = 0x16;
constexpr int kMsiPlain = 0x17;
constexpr int kEan14 = 0x18;
constexpr int kUcc14 = 0x19;
constexpr int kCode39 = 0x1a;
constexpr int kCode39Mod43 = 0x1b;
constexpr int kCode39Extended = 0x1d;
constexpr int kIsbn = 0x22;
constexpr int kPdf417 = 0x40;
constexpr int kDataMatrix = 0x44;
constexpr int kAztec = 0x45;
constexpr int kQrCode = 0x46;
} // namespace symbology

// An encoded symbol in module units: the dark rectangles within a width x height frame that
// includes the quiet zone, and the text a reader shows under a linear code.
struct BarcodeSymbol {
    double width = 0, height = 0;
    std::vector<pagedevice::Rect> bars;
    bool twoDimensional = false;
    wxString humanText;
};

// False (with the encoder's reason) when the symbology is unknown or cannot encode the code.
bool EncodeBarcode(const wxString& code, int symbology, BarcodeSymbol& symbol, wxString& reason);

struct BarcodeStyle {
    bool showText = true; // the code text under a linear code
    pagedevice::Color color;
};

// Draws the code into the box: a linear code stretched over the box with its text below, a
// two-dimensional one as large as fits, centred. False when the placeholder was drawn instead.
bool DrawBarcode(pagedevice::PageDevice& device, const wxString& code, int symbology,
                 const pagedevice::Rect& box, const BarcodeStyle& style = {});

} // namespace reportlib
