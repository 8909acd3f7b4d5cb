#include "domain/reports/feed/FeedValues.h"

#include "platform/dao/DaoConstants.h"
#include "platform/reportlib/ReportJobCalls.h"

#include <algorithm>

namespace feed {

const wxString kNullText = "(NULL)";
const wxString kEmptyHtml = "<html><body></body></html>";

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

namespace {

// The "%Y%m%d" text of a date, as formatting the date gives it. A date of a four-digit year (every
// date of a printed row) is written from its parts: the formatter would convert its format and its
// result for every date.
wxString DigitsOf(const COleDateTime& date) {
    COleDateTime::Parts parts{};
    if (date.GetStatus() != COleDateTime::null && date.GetParts(parts) && parts.year >= 1000 &&
        parts.year <= 9999) {
        const int numbers[] = {parts.year / 100, parts.year % 100, parts.month, parts.day};
        wchar_t digits[8];
        for (int i = 0; i < 4; ++i) {
            digits[2 * i] = wchar_t('0' + numbers[i] / 10 % 10);
            digits[2 * i + 1] = wchar_t('0' + numbers[i] % 10);
        }
        return wxString(digits, 8);
    }
    static const wxString format = wxString::FromAscii("%Y%m%d");
    return date.Format(format);
}

} // namespace

Value DateDigits(const COleDateTime& date) {
    const wxString digits = DigitsOf(date);
    if (digits.empty())
        return Typed(kNullText, type::kDateText);
    return Typed(digits, type::kDate);
}

Value PositiveDateDigits(const COleDateTime& date) {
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
    return COleDateTime::GetCurrentTime().Format("%Y%m%d");
}

namespace {

bool JobWants(int job, ValueKind kind, const wxString& name) {
    return (kind == ValueKind::Variable ? reportlib::ReportJobWantsVariable(job, name)
                                        : reportlib::ReportJobWantsField(job, name)) != 0;
}

} // namespace

void NamePlan::StartRow(int job, ValueKind kind) {
    if (job != m_job || kind != m_kind) {
        m_answers.clear();
        m_blocks.clear();
    }
    m_job = job;
    m_kind = kind;
    m_place = 0;
}

const NamePlan::Answer& NamePlan::Learn(const char* literal, const wxString& name) {
    Answer answer{literal, !literal && IsKept(name) ? &name : nullptr, name, JobWants(m_job, m_kind, name)};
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
    if (b.learned && b.begin == m_place && !b.anyWanted) {
        m_place = b.end;
        return true;
    }
    b.learned = false;
    b.begin = m_place;
    return false;
}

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

void ReportValues::Define(const wxString& name, const Value& value) const {
    if (!value.defined)
        return;
    if (m_kind == ValueKind::Variable) {
        if (value.type == 0)
            reportlib::ReportJobPutVariable(m_job, name, value.text);
        else
            reportlib::ReportJobPutTypedVariable(m_job, name, value.text, value.type, 0);
    } else {
        if (value.type == 0)
            reportlib::ReportJobPutField(m_job, name, value.text);
        else
            reportlib::ReportJobPutTypedField(m_job, name, value.text, value.type, 0);
    }
}

} // namespace feed
