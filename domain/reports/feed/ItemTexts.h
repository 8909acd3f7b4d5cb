#pragma once
// What the item definers share about names that follow the user's captions, and the user
// fields of an item row.
#include "domain/reports/feed/CaptionNames.h"
#include "domain/reports/feed/FeedValues.h"

#include <array>
#include <cstddef>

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
// The same for a fixed name written in the code, which is then never formed for an unused name.
template <typename Compute>
void PairedNames(const ReportValues& v, const char* fixed, const wxString& named, Compute&& compute) {
    v.IfWanted(fixed, compute);
    if (!IsAsciiName(named, fixed))
        v.IfWanted(named, compute);
}

// The user fields UD1 to UD100 of an item row, as the row holds them: texts of the DAO record,
// buffers of the ADO record.
inline const wxString* UserFieldOf(const wxString& member) {
    return &member;
}
template <std::size_t Units> const char16_t* UserFieldOf(const char16_t (&member)[Units]) {
    return member;
}
template <typename Row> auto UserFieldsOf(const Row& item) {
    using Field = decltype(UserFieldOf(item.m_UD1));
#define FEED_UD(n) UserFieldOf(item.m_UD##n)
    return std::array<Field, 100>{
        FEED_UD(1),  FEED_UD(2),  FEED_UD(3),  FEED_UD(4),  FEED_UD(5),  FEED_UD(6),  FEED_UD(7),
        FEED_UD(8),  FEED_UD(9),  FEED_UD(10), FEED_UD(11), FEED_UD(12), FEED_UD(13), FEED_UD(14),
        FEED_UD(15), FEED_UD(16), FEED_UD(17), FEED_UD(18), FEED_UD(19), FEED_UD(20), FEED_UD(21),
        FEED_UD(22), FEED_UD(23), FEED_UD(24), FEED_UD(25), FEED_UD(26), FEED_UD(27), FEED_UD(28),
        FEED_UD(29), FEED_UD(30), FEED_UD(31), FEED_UD(32), FEED_UD(33), FEED_UD(34), FEED_UD(35),
        FEED_UD(36), FEED_UD(37), FEED_UD(38), FEED_UD(39), FEED_UD(40), FEED_UD(41), FEED_UD(42),
        FEED_UD(43), FEED_UD(44), FEED_UD(45), FEED_UD(46), FEED_UD(47), FEED_UD(48), FEED_UD(49),
        FEED_UD(50), FEED_UD(51), FEED_UD(52), FEED_UD(53), FEED_UD(54), FEED_UD(55), FEED_UD(56),
        FEED_UD(57), FEED_UD(58), FEED_UD(59), FEED_UD(60), FEED_UD(61), FEED_UD(62), FEED_UD(63),
        FEED_UD(64), FEED_UD(65), FEED_UD(66), FEED_UD(67), FEED_UD(68), FEED_UD(69), FEED_UD(70),
        FEED_UD(71), FEED_UD(72), FEED_UD(73), FEED_UD(74), FEED_UD(75), FEED_UD(76), FEED_UD(77),
        FEED_UD(78), FEED_UD(79), FEED_UD(80), FEED_UD(81), FEED_UD(82), FEED_UD(83), FEED_UD(84),
        FEED_UD(85), FEED_UD(86), FEED_UD(87), FEED_UD(88), FEED_UD(89), FEED_UD(90), FEED_UD(91),
        FEED_UD(92), FEED_UD(93), FEED_UD(94), FEED_UD(95), FEED_UD(96), FEED_UD(97), FEED_UD(98),
        FEED_UD(99), FEED_UD(100)};
#undef FEED_UD
}

} // namespace feed
