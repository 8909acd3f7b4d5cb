/*
 * Turns the names and sample texts declared on a job into typed values, listed for the designer or
 * looked up by name while a layout is drawn.
 */
#include "platform/reportlib/designer/DeclaredNames.h"

#include "platform/reportlib/ReportLib.h"

namespace reportdesigner {

wxString DeclaredName::SampleText() const {
    return reportlib::ValueFromTyped(sample, type).ToText();
}

DeclaredNames DeclaredNamesOfJob(int job) {
    DeclaredNames names;
    reportlib::JobContents contents;
    // A job whose contents cannot be read gives an empty list, not an error.
    if (reportlib::GetJobContents(job, contents) != reportlib::kOk)
        return names;
    for (const auto& value : contents.variables)
        names.push_back({value.name, value.text, value.type, false});
    for (const auto& value : contents.fields)
        names.push_back({value.name, value.text, value.type, true});
    return names;
}

SampleNames::SampleNames(const DeclaredNames& names) {
    // A name listed twice keeps its last sample; with fields listed after variables, a field
    // replaces a variable of the same name.
    for (const DeclaredName& name : names)
        values_.insert_or_assign(name.name, reportlib::ValueFromTyped(name.sample, name.type));
}

reportlib::Value SampleNames::Lookup(const wxString& name) const {
    const auto it = values_.find(name);
    return it == values_.end() ? reportlib::Value::Null() : it->second;
}

} // namespace reportdesigner
