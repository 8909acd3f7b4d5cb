#pragma once
// The variables and fields a designer offers: the names the program declared on the job, each
// with the sample value it defined, and the name source that lets the layout draw a project with
// those samples.
#include "platform/reportlib/LayoutRun.h"

#include <cstdint>
#include <map>
#include <vector>
#include <wx/string.h>

namespace reportdesigner {

struct DeclaredName {
    wxString name;
    wxString sample; // the text the program defined
    uint32_t type = 0;
    bool field = false; // a field of label and card projects, else a variable
    // The sample as a report shows it.
    wxString SampleText() const;
};
using DeclaredNames = std::vector<DeclaredName>;

// What the program declared on the job: its variables, then its fields, in the order of their
// first definition.
DeclaredNames DeclaredNamesOfJob(int job);

// The samples as the layout reads names.
class SampleNames : public reportlib::NameSource {
public:
    explicit SampleNames(const DeclaredNames& names);
    bool IsKnown(const wxString& name) const override { return values_.count(name) > 0; }
    reportlib::Value Lookup(const wxString& name) const override;

private:
    std::map<wxString, reportlib::Value> values_;
};

} // namespace reportdesigner
