/*
 * Turns amounts, dates, counts and flags into the text and type code that the report library
 * takes, and hands them to a job as variables or fields. For a print of many rows, a plan
 * remembers by position which names the job wants and where it stores them. A row starts with
 * StartRow, which rewinds the position; each question then moves it on by one. The plan's tally of
 * definitions is compared with the job's own count to decide whether values kept from earlier rows
 * may still be relied on.
 */
#include "domain/reports/feed/FeedValues.h"

#include "platform/dao/DaoConstants.h"
#include "platform/reportlib/ReportJobCalls.h"

#include <algorithm>

namespace feed {

const wxString kNullText = "(NULL)";
const wxString kEmptyHtml = "<html><body></body></html>";

namespace {

// The picture of a date's digits in the report variables, as "20240307".
const wxString kDigitsPicture = "%Y%m%d";

} // namespace

Value Text(const wxString& text) {
    return Value{text, 0, true};
}

Value Typed(const wxString& text, std::uint32_t type) {
    return Value{text, type, true};
}

Value Undefined() {
    return Value{wxString(), 0, false};
}

Value Boolean(bool value) {
    return Typed(value ? "T" : "F", type::kBoolean);
}

// A null column therefore gives "0" and not "(NULL)", unlike the money and date forms.
Value Count(long value) {
    // A null long column reads as the record exchange's pseudo-null number, which means no value.
    if (value == AFX_DAO_LONG_PSEUDO_NULL)
        value = 0;
    return Typed(wxString::Format("%ld", value), type::kCount);
}

Value Money(const COleCurrency& amount) {
    switch (amount.GetStatus()) {
    case COleCurrency::null:
        return Typed(kNullText, type::kNumber);
    case COleCurrency::valid:
        return Typed(amount.Format(), type::kNumber);
    default:
        return Undefined();
    }
}

Value MoneyZeroAsNull(const COleCurrency& amount) {
    if (amount.GetStatus() != COleCurrency::valid || amount.m_cur == 0)
        return Typed(kNullText, type::kNumber);
    return Typed(amount.Format(), type::kNumber);
}

Value DateDigits(const COleDateTime& date) {
    const wxString digits = date.Format(kDigitsPicture);
    // The type changes with the text: digits such as "20240307" go out as kDate, "(NULL)" as
    // kDateText.
    if (digits.empty())
        return Typed(kNullText, type::kDateText);
    return Typed(digits, type::kDate);
}

Value PositiveDateDigits(const COleDateTime& date) {
    // Only a valid date is judged by its number; null and invalid ones go on to DateDigits, which
    // tells them apart.
    if (date.GetStatus() == COleDateTime::valid && double(date) <= 0)
        return Typed(kNullText, type::kDateText);
    return DateDigits(date);
}

Value PositiveLocalDate(const COleDateTime& date) {
    const wxString text = date.Format(0ul);
    if (date.GetStatus() != COleDateTime::valid || double(date) <= 0 || text.empty())
        return Typed(kNullText, type::kDateText);
    return Typed(text, type::kDateText);
}

wxString SingleLineFeeds(const wxString& text) {
    wxString result = text;
    result.Replace("\r\n", "\n");
    return result;
}

wxString TodayDigits() {
    return COleDateTime::GetCurrentTime().Format(kDigitsPicture);
}

namespace {

bool JobWants(int job, ValueKind kind, const wxString& name) {
    return (kind == ValueKind::Variable ? reportlib::ReportJobWantsVariable(job, name)
                                        : reportlib::ReportJobWantsField(job, name)) != 0;
}

void DefineByName(int job, ValueKind kind, const wxString& name, const Value& value) {
    if (kind == ValueKind::Variable) {
        if (value.type == 0)
            reportlib::ReportJobPutVariable(job, name, value.text);
        else
            reportlib::ReportJobPutTypedVariable(job, name, value.text, value.type, 0);
    } else {
        if (value.type == 0)
            reportlib::ReportJobPutField(job, name, value.text);
        else
            reportlib::ReportJobPutTypedField(job, name, value.text, value.type, 0);
    }
}

} // namespace

void NamePlan::StartRow(int job, ValueKind kind) {
    // Answers and slots belong to one job and one kind. m_learned is not reset, so a number taken
    // before the clearing cannot match a new answer.
    if (job != m_job || kind != m_kind) {
        m_answers.clear();
        m_blocks.clear();
        m_definitions = -1;
    }
    m_job = job;
    m_kind = kind;
    m_place = 0;
    // Anything else of the plan's kind defined on the job since its last row may have replaced a
    // kept value.
    const long long definitions = kind == ValueKind::Variable
                                      ? reportlib::ReportJobVariableDefinitionCount(job)
                                      : reportlib::ReportJobFieldDefinitionCount(job);
    // If a row began at 40 and defined three values, 43 is expected here; 44 means something else
    // defined one. Raising m_keptRows outdates every kept value at once, because StillHolds
    // compares it with each answer's memberRow.
    if (definitions < 0 || definitions != m_definitions)
        ++m_keptRows;
    m_definitions = definitions;
}

void NamePlan::DefineAt(Answer* answer, const wxString& name, const Value& value) {
    if (!value.defined)
        return;
    // Counted once, whichever way the value goes below.
    ++m_definitions;
    // Any result but kOk falls through to the definition by name, after which the slot is looked
    // up afresh.
    if (answer && answer->slot > 0 &&
        reportlib::ReportJobPutTypedAt(m_job, answer->slot, value.text, value.type) == reportlib::kOk)
        return;
    DefineByName(m_job, m_kind, name, value);
    if (!answer)
        return;
    answer->slot = m_kind == ValueKind::Variable ? reportlib::ReportJobVariableSlot(m_job, name)
                                                 : reportlib::ReportJobFieldSlot(m_job, name);
    // The job gives one name one slot: another place with the same slot defines the same name.
    for (Answer& other : m_answers)
        if (&other != answer && other.slot == answer->slot && answer->slot > 0)
            other.shared = answer->shared = true;
}

// Replaces only the answer at the current place, with slot and kept member blank; later places
// stay. The returned reference may dangle after the next Learn, since the vector can grow.
const NamePlan::Answer& NamePlan::Learn(const char* literal, const wxString& name) {
    Answer answer;
    answer.literal = literal;
    answer.kept = !literal && IsKept(name) ? &name : nullptr;
    answer.name = name;
    answer.wanted = JobWants(m_job, m_kind, name);
    answer.learned = ++m_learned;
    // m_place never exceeds the size, so an appended answer lands exactly at m_place.
    if (m_place < m_answers.size())
        m_answers[m_place] = std::move(answer);
    else
        m_answers.push_back(std::move(answer));
    return m_answers[m_place++];
}

bool NamePlan::PassesOver(size_t block) {
    if (block >= m_blocks.size())
        m_blocks.resize(block + 1);
    Block& b = m_blocks[block];
    // A block learned from place 12 to 30 with no wanted name moves m_place straight to 30, so the
    // next question still meets its own answer.
    if (b.learned && b.begin == m_place && !b.anyWanted) {
        m_place = b.end;
        return true;
    }
    b.learned = false;
    b.begin = m_place;
    return false;
}

// Needs a PassesOver call that returned false for the same block first: that call makes the entry
// and sets its begin.
void NamePlan::EndBlock(size_t block) {
    Block& b = m_blocks[block];
    b.end = m_place;
    b.anyWanted = std::any_of(m_answers.begin() + std::ptrdiff_t(b.begin), m_answers.begin() + std::ptrdiff_t(b.end),
                              [](const Answer& answer) { return answer.wanted; });
    b.learned = true;
}

bool ReportValues::JobWants(const wxString& name) const {
    return feed::JobWants(m_job, m_kind, name);
}

void ReportValues::DefineFormedField(const wxString& name, std::uint32_t type,
                                     std::function<wxString()> form) const {
    // The job calls the function later, so whatever it captures must live until then.
    reportlib::ReportJobPutFormedField(m_job, name, type, std::move(form));
}

void ReportValues::Define(const wxString& name, const Value& value) const {
    if (!value.defined)
        return;
    // Without this, StartRow would take the definition for a foreign one and drop the kept values.
    if (m_plan)
        m_plan->CountDefinition();
    DefineByName(m_job, m_kind, name, value);
}

} // namespace feed
