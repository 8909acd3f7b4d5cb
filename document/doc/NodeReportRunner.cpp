/*
 * Keeps the one current runner in a function-local static that starts as null; replacing it hands
 * back the earlier pointer and deletes nothing.
 */
#include "document/doc/NodeReportRunner.h"

namespace node_reports {

namespace {
INodeReportRunner*& Current() {
    static INodeReportRunner* runner = nullptr;
    return runner;
}
} // namespace

INodeReportRunner* GetRunner() {
    return Current();
}

INodeReportRunner* SetRunner(INodeReportRunner* runner) {
    INodeReportRunner* previous = Current();
    Current() = runner;
    return previous;
}

} // namespace node_reports
