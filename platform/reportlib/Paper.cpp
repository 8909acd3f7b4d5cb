/*
 * Chooses the sheet a project is laid out on and writes its measures into a region's properties.
 * DefaultPaper asks the installed provider, then the paper locale, and falls back to the first
 * entry of the table; a source that yields no known sheet passes on to the next. ApplyPaper turns
 * the portrait sheet to the region's orientation and recomputes the printable area from it. The
 * provider is shared state, read and replaced under a mutex.
 */
#include "platform/reportlib/Paper.h"

#include "platform/reportlib/ProjectModel.h"

#include <cstdint>
#include <langinfo.h>
#include <locale.h>
#include <mutex>
#include <utility>

namespace reportlib {

namespace {

std::mutex providerMutex;
DefaultPaperProvider paperProvider;

// The sheet of the user's paper locale (LC_PAPER, else LC_ALL or LANG), read without touching the
// process's own locale.
std::optional<PaperSize> LocalePaper() {
    locale_t paper = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0));
    if (paper == static_cast<locale_t>(0))
        return std::nullopt;
    // glibc answers the sheet's width and height in whole millimetres, as a 32-bit word in the
    // place of the text pointer (the rest of the pointer is undefined).
    const auto word = [&](nl_item item) {
        return static_cast<long>(
            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(nl_langinfo_l(item, paper))));
    };
    // Both sizes must be read while the locale object still exists, so these calls come before
    // freelocale.
    const long width = word(_NL_PAPER_WIDTH), height = word(_NL_PAPER_HEIGHT);
    freelocale(paper);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    // Millimetres become layout units: 210 by 297 gives 210000 by 297000, which is A4.
    return PaperOfExtent(width * 1000, height * 1000);
}

long Clamp(long value, long low, long high) {
    return std::max(low, std::min(value, high));
}

} // namespace

const std::vector<PaperSize>& KnownPapers() {
    static const std::vector<PaperSize> papers = {
        {"A4", 210000, 297000},        {"Letter", 215900, 279400},  {"Legal", 215900, 355600},
        {"A3", 297000, 420000},        {"A5", 148000, 210000},      {"B5", 176000, 250000},
        {"Executive", 184150, 266700}, {"Tabloid", 279400, 431800},
    };
    return papers;
}

std::optional<PaperSize> FindPaper(const wxString& name) {
    for (const PaperSize& paper : KnownPapers())
        if (paper.name.CmpNoCase(name.Strip(wxString::both)) == 0)
            return paper;
    return std::nullopt;
}

std::optional<PaperSize> PaperOfExtent(long horizontal, long vertical) {
    const long shorter = std::min(horizontal, vertical), longer = std::max(horizontal, vertical);
    // The slack lets whole-millimetre sizes match: 216000 by 279000 is 100 and 400 off Letter.
    // Sorting the sides first works because the table lists portrait sizes.
    for (const PaperSize& paper : KnownPapers())
        if (std::abs(paper.width - shorter) <= 500 && std::abs(paper.height - longer) <= 500)
            return paper;
    return std::nullopt;
}

PaperSize DefaultPaper() {
    // The provider is copied under the lock and called after its release, so one that itself calls
    // SetDefaultPaperProvider does not deadlock.
    DefaultPaperProvider provider;
    {
        std::lock_guard lock(providerMutex);
        provider = paperProvider;
    }
    // An empty provider, or a name FindPaper does not know, falls through to the locale.
    if (provider)
        if (auto paper = FindPaper(provider()))
            return *paper;
    if (auto paper = LocalePaper())
        return *paper;
    return KnownPapers().front();
}

DefaultPaperProvider SetDefaultPaperProvider(DefaultPaperProvider provider) {
    std::lock_guard lock(providerMutex);
    return std::exchange(paperProvider, std::move(provider));
}

void ApplyPaper(ProjectObject& region, const PaperSize& paper) {
    const bool landscape = region.Property("Paper.Orientation") == "2";
    const long horizontal = landscape ? paper.height : paper.width;
    const long vertical = landscape ? paper.width : paper.height;
    // The printable area keeps its offsets where they leave room, else the standard margin.
    const auto offset = [&](const char* axis, long extent) {
        const long given = region.Number(wxString("Paper.PrintableArea.Offset.") + axis, kPrintableMargin);
        // On a sheet 210000 wide an offset of 20000 stays, while 110000 leaves no width (220000 is
        // not below 210000) and becomes 5000. The quarter cap matters for extents below 20000.
        return given > 0 && 2 * given < extent ? given : Clamp(kPrintableMargin, 0, extent / 4);
    };
    const long left = offset("Horizontal", horizontal), top = offset("Vertical", vertical);
    region.SetProperty("Paper.Format", paper.name);
    region.SetProperty("Paper.Extent.Horizontal", wxString::Format("%ld", horizontal));
    region.SetProperty("Paper.Extent.Vertical", wxString::Format("%ld", vertical));
    region.SetProperty("Paper.PrintableArea.Offset.Horizontal", wxString::Format("%ld", left));
    region.SetProperty("Paper.PrintableArea.Offset.Vertical", wxString::Format("%ld", top));
    region.SetProperty("Paper.PrintableArea.Extent.Horizontal",
                       wxString::Format("%ld", horizontal - 2 * left));
    region.SetProperty("Paper.PrintableArea.Extent.Vertical", wxString::Format("%ld", vertical - 2 * top));
}

} // namespace reportlib
