#pragma once
// The report commands that the trees' context menus print over a node's items (the "Run Report
// Using" submenus): the registered report runner runs each for the right-clicked node.
#include "resources/menus/CommandIds.h"
#include <algorithm>
#include <iterator>

namespace node_report_commands {

inline constexpr int kCommands[] = {
    32887, 32895, 32920, 32944, 32945, 32946, 32947, 32948, 32952, 32953, 32955, 32961, 32962, 32965, 32966,
    33002, 33003, 33004, 33006, 33007, 33016, 33017, 33025, 33027, 33030, 33031, 33034, 33035, 33036, 33040,
    33044, 33045, 33046, 33048, 33061, 33062, 33063, 33065, 33066, 33067, 33069, 33071, 33072, 33075, 33076,
    33083, 33085, 33107, 33108, 33125, 33127, 33130, 33142, 33151, 33212, 33213, 33225, 33226,
    // Entries of the same submenus, run over the node like the others.
    33012, 33150, 33184, 33187,
    // The notebook reports of the locations, and the node's labels and file cards.
    33158, 33166, 32859, 32862};

// The depreciation report of the node: its own dialog, then the report (not the runner's).
inline constexpr int kDepreciationReport = cmd::ID_DEPRECIATION_REPORT;

inline bool IsNodeReportCommand(int command) {
    return std::find(std::begin(kCommands), std::end(kCommands), command) != std::end(kCommands);
}

} // namespace node_report_commands
