#pragma once
// The value forms of the report data feed: the type codes the report library reads, the texts
// that go with them ("(NULL)" for no value, "T"/"F", dates as "%Y%m%d" digits or local text,
// money as the locale's plain number), and the ask-first definer that every row definer uses:
// a name is asked with is-used, and only a used name is computed and defined.
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>
#include <wx/string.h>

namespace feed {

namespace type {
constexpr std::uint32_t kNumber = 0x8000000;     // amounts
constexpr std::uint32_t kCount = 0x8000002;      // counts, years, odometer readings
constexpr std::uint32_t kBoolean = 0x2000000;    // "T" or "F"
constexpr std::uint32_t kDate = 0x4000007;       // "%Y%m%d"
constexpr std::uint32_t kDateText = 0x4000008;   // "(NULL)" or the user's local date text
constexpr std::uint32_t kDateSample = 0x4000002; // the data model's sample of a notebook date
constexpr std::uint32_t kHtml = 0x800000;
constexpr std::uint32_t kPicture = 0x20000000;     // a picture file path
constexpr std::uint32_t kEmptySerial = 0x10000000; // "(NULL)" of an empty serial number
constexpr std::uint32_t kBarcode = 0x40000000;     // plus the symbology number
} // namespace type

inline std::uint32_t BarcodeType(int symbology) {
    return type::kBarcode + static_cast<std::uint32_t>(symbology);
}

extern const wxString kNullText;  // "(NULL)"
extern const wxString kEmptyHtml; // "<html><body></body></html>"

// One value as the library receives it: a plain text (type 0) or a text with its type code.
// An undefined value is not handed over at all (a money column in the invalid state).
struct Value {
    wxString text;
    std::uint32_t type = 0;
    bool defined = true;
};

Value Text(const wxString& text);
Value Typed(const wxString& text, std::uint32_t type);
Value Undefined();
Value Boolean(bool value);
Value Count(long value);
// Money of a column by its state: null "(NULL)", valid its locale text (zero included),
// invalid nothing.
Value Money(const COleCurrency& amount);
// Money where zero counts as none: zero, null or invalid give "(NULL)".
Value MoneyZeroAsNull(const COleCurrency& amount);
// "%Y%m%d" with kDate; a null date "(NULL)" with kDateText. An invalid date gives the date
// type's invalid-date text with kDate.
Value DateDigits(const COleDateTime& date);
// As DateDigits, and "(NULL)" with kDateText also for a stored value of 0 or less.
Value PositiveDateDigits(const COleDateTime& date);
// The user's local date text (with the time of day when it is not midnight) with kDateText;
// "(NULL)" when the stored value is 0 or less or the text is empty.
Value PositiveLocalDate(const COleDateTime& date);
// Every "\r\n" replaced by "\n".
wxString SingleLineFeeds(const wxString& text);
// Today's local date written "%Y%m%d": every date sample of the declarations.
wxString TodayDigits();

// Whether the name reads exactly as the ASCII text.
inline bool IsAsciiName(const wxString& name, const char* ascii) {
    // Read from the string's own characters: every row asks this of each renamable caption.
    const wchar_t* wide = name.wc_str();
    const size_t length = name.length();
    for (size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(ascii[i]);
        if (byte == 0 || (byte < 0x80 ? wide[i] != wchar_t(byte) : wxUniChar(wide[i]) != wxUniChar(ascii[i])))
            return false;
    }
    return ascii[length] == '\0';
}

// What a planned value was last formed from: the one member of the row it reads (kept as its
// text, amount, date or number), or nothing of the row. A later row whose member holds the same
// gives the same value, which the job still has.
class KeptMember {
public:
    struct None {
        bool operator==(const None&) const { return true; }
    };
    // Whether a member of that type can be kept.
    template <typename Member>
    static constexpr bool kKeeps =
        std::is_arithmetic_v<Member> || std::is_same_v<Member, wxString> ||
        std::is_same_v<Member, COleCurrency> || std::is_same_v<Member, COleDateTime>;
    template <typename Member> bool Holds(const Member& member) const {
        const auto* kept = std::get_if<Stored<Member>>(&m_kept);
        return kept && Same(*kept, member);
    }
    template <typename Member> void Keep(const Member& member) { m_kept = Stored<Member>(member); }
    void Forget() { m_kept = std::monostate(); }

private:
    template <typename Member>
    using Stored = std::conditional_t<std::is_integral_v<Member>, long long,
                                      std::conditional_t<std::is_floating_point_v<Member>, double, Member>>;
    template <typename Member> static bool Same(const Stored<Member>& kept, const Member& member) {
        if constexpr (std::is_same_v<Member, COleDateTime>)
            return kept.GetStatus() == member.GetStatus() && double(kept) == double(member);
        else if constexpr (std::is_same_v<Member, wxString>)
            return kept.length() == member.length() && kept == member;
        else
            return kept == Stored<Member>(member);
    }
    std::variant<std::monostate, None, wxString, COleCurrency, COleDateTime, long long, double> m_kept;
};

// The two kinds of value a job holds: the current table line's variables, or the fields of
// a page, a label or a card.
enum class ValueKind { Variable, Field };

// What one print's job answers to the questions of a row definer. The project a job prints
// reads the same names from its first row to its last, and a definer asks the same names in the
// same order on every row: the plan asks the job on the first row and answers every later row
// itself, without forming the names again or taking the job's lock. A question that is not the
// one learned at its place (another definer, a caption renamed) is asked again and learned in
// its place, so an answer is always the job's own.
class NamePlan {
public:
    struct Answer {
        const char* literal = nullptr; // the name as the code writes it; null for a formed name
        const wxString* kept = nullptr; // a formed name among the kept ones: where it lives
        wxString name;
        bool wanted = false;
        // Where the job keeps the name's value once it is defined through the plan (0: not yet),
        // and what that value was formed from. A name that another place of the row defines as
        // well is never kept: the place that defines it last must define it on every row.
        int slot = 0;
        bool shared = false;
        KeptMember member;
        unsigned memberRow = 0; // the plan's count of kept rows when `member` was kept
        unsigned learned = 0;   // which of the plan's answers it is
    };
    // The formed names that lie in [begin, end) (the caption names of one print) stay as they are
    // for as long as the plan is used: one asked where it was learned is known by its address.
    void KeepNamesIn(const void* begin, const void* end) {
        m_keptBegin = static_cast<const char*>(begin);
        m_keptEnd = static_cast<const char*>(end);
    }
    // Starts the questions of one row on the job; the answers of another job are forgotten. The
    // values kept from earlier rows still hold when the job took no definition since but the
    // plan's own.
    void StartRow(int job, ValueKind kind);
    // The answer asked last, and its place.
    Answer& LastAnswer() { return m_answers[m_place - 1]; }
    size_t LastPlace() const { return m_place - 1; }
    // The answer at the place while it is still the one that `learned` names; else null.
    Answer* AnswerAt(size_t place, unsigned learned) {
        return place < m_answers.size() && m_answers[place].learned == learned ? &m_answers[place] : nullptr;
    }
    // Whether the value at the place was last formed from what `member` holds, on the job as it
    // is now.
    template <typename Member> bool StillHolds(const Answer& answer, const Member& member) const {
        return answer.memberRow == m_keptRows && !answer.shared && answer.member.Holds(member);
    }
    template <typename Member> void Keep(Answer& answer, const Member& member) {
        answer.member.Keep(member);
        answer.memberRow = m_keptRows;
    }
    // Defines the value of the answer's name on the job, by its slot once it has one.
    void DefineAt(Answer* answer, const wxString& name, const Value& value);
    // Counts a definition made through the plan's job by the row's definer.
    void CountDefinition() { ++m_definitions; }
    // The job's answer for the name at the next place of the row.
    const Answer& Ask(const char* literal) {
        // The same literal at the same place is the same name: its address is compared, not its
        // text.
        if (m_place < m_answers.size() && m_answers[m_place].literal == literal)
            return m_answers[m_place++];
        return Learn(literal, wxString::FromAscii(literal));
    }
    // A formed name is compared by its characters, the length first; inline, since a row asks
    // hundreds of them and nearly every one is the answer learned at its place.
    const Answer& Ask(const wxString& name) {
        if (m_place < m_answers.size() && !m_answers[m_place].literal) {
            if (m_answers[m_place].kept == &name)
                return m_answers[m_place++];
            const wxString& learned = m_answers[m_place].name;
            if (learned.length() == name.length() &&
                std::memcmp(learned.wc_str(), name.wc_str(), name.length() * sizeof(wchar_t)) == 0)
                return m_answers[m_place++];
        }
        return Learn(nullptr, name);
    }

    // Blocks: runs of questions that ask the same names on every row whatever the row holds (names
    // written in the code, the print's kept names). Once a row has asked a block, a later row that
    // reaches it at the same place passes over it whole when the job wants none of its names.
    // PassesOver answers whether to pass over the block; after asking its questions the caller
    // marks its end with EndBlock.
    bool PassesOver(size_t block);
    void EndBlock(size_t block);

private:
    const Answer& Learn(const char* literal, const wxString& name);
    bool IsKept(const wxString& name) const {
        const char* at = reinterpret_cast<const char*>(&name);
        return std::less_equal<const char*>()(m_keptBegin, at) && std::less<const char*>()(at, m_keptEnd);
    }

    const char* m_keptBegin = nullptr;
    const char* m_keptEnd = nullptr;
    // The job's count of definitions as the plan's last row left it, and the rows since the plan
    // last found another definition on the job: a kept value holds only within the same run.
    long long m_definitions = -1;
    unsigned m_keptRows = 1;
    unsigned m_learned = 0;
    int m_job = 0;
    ValueKind m_kind = ValueKind::Variable;
    size_t m_place = 0;
    std::vector<Answer> m_answers;
    struct Block {
        size_t begin = 0, end = 0;
        bool learned = false;
        bool anyWanted = true;
    };
    std::vector<Block> m_blocks;
};

// The members of a row that the values defined for it read, noted for a caller that has its
// next rows read with only those members (the table loop of a print over its own record set).
// A value whose code does not name the members it reads needs the whole row.
struct RowReads {
    bool wholeRow = false;
    std::vector<const void*> members;
};

// A value computed from the named members of its row and nothing else of it (Reading); `One` is
// the type of its member when it reads just one, else void.
template <std::size_t Count, typename Compute, typename One = void> struct MemberValue {
    std::array<const void*, Count> members;
    Compute compute;
    Value operator()() const { return compute(); }
};
template <typename... Members> struct OneMember { using Type = void; };
template <typename Member> struct OneMember<Member> { using Type = Member; };
// The value of `compute`, which reads of the row only `members` (none: nothing of the row).
template <typename Compute, typename... Members>
MemberValue<sizeof...(Members), std::decay_t<Compute>, typename OneMember<Members...>::Type>
Reading(Compute&& compute, const Members&... members) {
    return {{static_cast<const void*>(&members)...}, std::forward<Compute>(compute)};
}

// Asks, then defines, on one job; through a plan when the caller keeps one for the print, noting
// what the defined values read when the caller asks for that.
class ReportValues {
public:
    ReportValues(int job, ValueKind kind, NamePlan* plan = nullptr, RowReads* reads = nullptr)
        : m_job(job), m_kind(kind), m_plan(plan), m_reads(reads) {
        if (m_plan)
            m_plan->StartRow(job, kind);
    }

    int Job() const { return m_job; }
    ValueKind Kind() const { return m_kind; }
    bool Wants(const wxString& name) const { return m_plan ? m_plan->Ask(name).wanted : JobWants(name); }
    void Define(const wxString& name, const Value& value) const;
    // Defines a field of type `type` whose text `form` gives whenever the job reads it, without
    // asking (a field the job reads seldom of many it is given: forming it when read costs less).
    void DefineFormedField(const wxString& name, std::uint32_t type, std::function<wxString()> form) const;
    // Defines the value of `compute` under `name` when the project uses the name; answers
    // whether it did. Nothing is computed for an unused name, and with a plan nothing for a
    // value whose one member holds what it held when the value was defined last.
    template <typename Compute> bool IfWanted(const wxString& name, Compute&& compute) const {
        if (!m_plan) {
            if (!JobWants(name))
                return false;
            Note(compute);
            Define(name, compute());
            return true;
        }
        if (!m_plan->Ask(name).wanted)
            return false;
        DefinePlanned(name, compute);
        return true;
    }
    // The names written in the code are plain ASCII: made without the locale's conversion, which
    // hundreds of questions a printed row would otherwise pay for, and with a plan not at all.
    template <typename Compute> bool IfWanted(const char* name, Compute&& compute) const {
        if (!m_plan)
            return IfWanted(wxString::FromAscii(name), std::forward<Compute>(compute));
        const NamePlan::Answer& answer = m_plan->Ask(name);
        if (!answer.wanted)
            return false;
        const wxString used = answer.name; // the plan may learn while the value is computed
        DefinePlanned(used, compute);
        return true;
    }

    // The questions `ask` asks, as block `block` of the plan (NamePlan::PassesOver) when there is
    // one: `ask` must then ask the same names on every row.
    template <typename Ask> void Block(size_t block, Ask&& ask) const {
        if (StartBlock(block))
            return;
        ask();
        EndBlock(block);
    }
    // The same for a block whose questions are not in one function: true when the row passes over
    // it (its questions must then not be asked); else the caller marks its end with EndBlock.
    bool StartBlock(size_t block) const { return m_plan && m_plan->PassesOver(block); }
    void EndBlock(size_t block) const {
        if (m_plan)
            m_plan->EndBlock(block);
    }

private:
    bool JobWants(const wxString& name) const;
    // The value of the answer asked last, asked for `name`.
    template <typename Compute> void DefinePlanned(const wxString& name, Compute& compute) const {
        Note(compute);
        const size_t place = m_plan->LastPlace();
        const unsigned learned = m_plan->LastAnswer().learned;
        if constexpr (KeepsMember<std::decay_t<Compute>>::kKeeps) {
            if (m_plan->StillHolds(m_plan->LastAnswer(), KeepsMember<std::decay_t<Compute>>::Of(compute)))
                return;
        }
        const Value value = compute();
        // The plan may have learned while the value was computed.
        NamePlan::Answer* answer = m_plan->AnswerAt(place, learned);
        m_plan->DefineAt(answer, name, value);
        if constexpr (KeepsMember<std::decay_t<Compute>>::kKeeps) {
            if (answer)
                m_plan->Keep(*answer, KeepsMember<std::decay_t<Compute>>::Of(compute));
        }
    }
    // Whether a value's compute reads one member that can be kept, or nothing of the row.
    template <typename Compute> struct KeepsMember { static constexpr bool kKeeps = false; };
    template <typename Compute> struct KeepsMember<MemberValue<0, Compute, void>> {
        static constexpr bool kKeeps = true;
        static KeptMember::None Of(const MemberValue<0, Compute, void>&) { return {}; }
    };
    template <typename Compute, typename One> struct KeepsMember<MemberValue<1, Compute, One>> {
        static constexpr bool kKeeps = KeptMember::kKeeps<One>;
        static const One& Of(const MemberValue<1, Compute, One>& value) {
            return *static_cast<const One*>(value.members[0]);
        }
    };
    template <std::size_t Count, typename Compute, typename One>
    void Note(const MemberValue<Count, Compute, One>& value) const {
        if (!m_reads)
            return;
        if constexpr (Count == 1)
            m_reads->members.push_back(value.members[0]);
        else
            m_reads->members.insert(m_reads->members.end(), value.members.begin(), value.members.end());
    }
    template <typename Compute> void Note(const Compute&) const {
        if (m_reads)
            m_reads->wholeRow = true;
    }

    int m_job;
    ValueKind m_kind;
    NamePlan* m_plan;
    RowReads* m_reads;
};

} // namespace feed
