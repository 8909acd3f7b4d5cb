#pragma once
// The runs of item texts that the list rows of the DAO and of the ADO item record ask in the
// same order. `textOf` turns a member of the row into its text.
#include "reports/feed/CaptionNames.h"
#include "reports/feed/FeedValues.h"

namespace feed {

// The fixed name, then the caption's name when it differs, each with the value when used. (A
// caption name that was left out when the project uses both would show its design sample on
// every row.)
template <typename Compute>
void PairedNames(const ReportValues& v, const wxString& fixed, const wxString& named, Compute&& compute) {
    v.IfWanted(fixed, compute);
    if (named != fixed)
        v.IfWanted(named, compute);
}

// From Status to Insurer.
template <typename Row, typename TextOf>
void ItemDescriptionTexts(const ReportValues& v, const CaptionNames& n, const Row& item, TextOf&& textOf) {
    const auto text = [&](const auto& member) { return [&] { return Text(textOf(member)); }; };
    PairedNames(v, "Asset.Status", n.status, text(item.m_Status));
    PairedNames(v, "Asset.Color", n.color, text(item.m_Color));
    PairedNames(v, "Asset.Section", n.section, text(item.m_Section));
    PairedNames(v, "Asset.Made Of", n.madeOf, text(item.m_MadeOf));
    PairedNames(v, "Asset.Year", n.year, text(item.m_YearMade));
    v.IfWanted("Asset.LeaseDesc", text(item.m_LeaseDesc));
    v.IfWanted("Asset.Invoice", text(item.m_Invoice));
    v.IfWanted("Asset.Policy", text(item.m_Policy));
    PairedNames(v, "Asset.Location", n.location, text(item.m_LocationName));
    v.IfWanted("Asset.Dealer", text(item.m_DealerName));
    v.IfWanted("Asset.Category", text(item.m_CategoryName));
    v.IfWanted("Asset.Insurer", text(item.m_InsurerName));
}

// Department, Manufacturer and Condition.
template <typename Row, typename TextOf>
void ItemMakerTexts(const ReportValues& v, const CaptionNames& n, const Row& item, TextOf&& textOf) {
    const auto text = [&](const auto& member) { return [&] { return Text(textOf(member)); }; };
    PairedNames(v, "Asset.Department", n.room, text(item.m_DeptName));
    PairedNames(v, "Asset.Manufacturer", n.company, text(item.m_CompanyName));
    v.IfWanted("Asset.Condition", text(item.m_Condition));
}

} // namespace feed
