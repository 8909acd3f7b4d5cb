#pragma once
// The report runs over a navigation node, as the trees' context menus start them: a report
// command printed over the node's items, or the report the user chooses for the node. The
// program puts the main window's report runs in place as the runner while the window is open;
// until one is there no report runs and the menus show their report entries disabled.
class CCoinCollObject;

class INodeReportRunner {
public:
    virtual ~INodeReportRunner() = default;
    // The report of the command over the node's items (a branch node: all of its records).
    virtual void RunReportCommand(int commandId, CCoinCollObject* node) = 0;
    // Lets the user choose a report project and prints it over the node's items.
    virtual void OutputReportForNode(CCoinCollObject* node) = 0;
};

namespace node_reports {

// The runner of the run; null while none is in place.
INodeReportRunner* GetRunner();
// Puts a runner in place (null takes it away) and answers the one it replaces. The caller keeps
// the runner alive while it is in place.
INodeReportRunner* SetRunner(INodeReportRunner* runner);

} // namespace node_reports
