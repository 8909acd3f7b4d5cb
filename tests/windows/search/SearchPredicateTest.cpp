// The search text language: every form of the predicate for one column, the anchors and
// wildcards after finishing, and the two rejections with their word limits.
#include "domain/search/SearchPredicate.h"

#include <gtest/gtest.h>

using namespace search;

namespace {

struct Case {
    const char* typed;
    const char* finished; // the predicate as the engine receives it, or the rejecting message
};

void ExpectPredicates(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const SearchPredicate result =
            BuildSearchPredicate("[Color]", PrepareSearchText(wxString::FromUTF8(c.typed)));
        const wxString got = result.IsRejected() ? result.message : FinishSearchStatement(result.predicate);
        EXPECT_EQ(got, wxString::FromUTF8(c.finished)) << c.typed;
    }
}

TEST(SearchPredicate, TheFormsOfTheLanguage) {
    ExpectPredicates({
        {"lamp", "[Color] LIKE '*lamp*'"},
        {"[oak desk]", "[Color] = 'oak desk'"},
        {"\"oak desk\"", "[Color] LIKE '*oak desk*'"},
        {"oak desk", "[Color] LIKE '*OAK*' AND [Color] LIKE '*DESK*'"},
        {"oak or pine", "[Color] LIKE '*OAK*' OR [Color] LIKE '*PINE*'"},
        // Every blank separates alternatives once " OR " is in the text.
        {"oak desk Or pine", "[Color] LIKE '*OAK*' OR [Color] LIKE '*DESK*' OR [Color] LIKE '*PINE*'"},
        {"+oak desk +drawer", "[Color] LIKE '*oak*' AND [Color] LIKE '*drawer*'"},
        {"oak +desk", "[Color] LIKE '*desk*'"},
        // A "+" inside a word starts a required word there; "-" means nothing beside a "+".
        {"oak+pine desk", "[Color] LIKE '*pine*'"},
        {"+oak -metal x", "[Color] LIKE '*oak*'"},
        {"+ oak", "[Color] LIKE '**'"},
        {"oak desk -metal", "([Color] LIKE '*oak desk*') AND NOT([Color] LIKE '*metal*')"},
        {"oak -metal -glass",
         "([Color] LIKE '*oak*') AND NOT([Color] LIKE '*metal*') AND NOT([Color] LIKE '*glass*')"},
        {"-computer", "([Color] LIKE '**') AND NOT([Color] LIKE '*computer*')"},
        // Anchors: "~" in front must begin the value, behind it must end it.
        {"~lamp", "[Color] LIKE 'lamp*'"},
        {"lamp~", "[Color] LIKE '*lamp'"},
        {"~lamp~", "[Color] LIKE 'lamp'"},
        {"la~mp", "[Color] LIKE '*la~mp*'"},
        {"[~lamp]", "[Color] = '~lamp'"},
        // An apostrophe never reaches the quoted value: it matches any one character.
        {"O'Brien", "[Color] LIKE '*O?Brien*'"},
        {"[O'Brien]", "[Color] = 'O?Brien'"},
        {"50%", "[Color] LIKE '*50**'"},
        // Edges: a bracket at one end only, an empty exact value, a lone quote, no text.
        {"[oak", "[Color] LIKE '*[oak*'"},
        {"[]", "[Color] = ''"},
        {"\"", "[Color] LIKE '**'"},
        {"", "[Color] LIKE '**'"},
        {"   ", "[Color] LIKE '**'"},
        {"OR pine", "[Color] LIKE '*OR*' AND [Color] LIKE '*PINE*'"},
        {"+oak", kNoWordToMatch},
    });
}

TEST(SearchPredicate, TenWordsAreAcceptedAndAnEleventhIsRefused) {
    ExpectPredicates({
        {"a b c d e f g h i j",
         "[Color] LIKE '*A*' AND [Color] LIKE '*B*' AND [Color] LIKE '*C*' AND [Color] LIKE "
         "'*D*' AND [Color] LIKE '*E*' AND [Color] LIKE '*F*' AND [Color] LIKE '*G*' AND "
         "[Color] LIKE '*H*' AND [Color] LIKE '*I*' AND [Color] LIKE '*J*'"},
        {"a b c d e f g h i j k", kTooManyWords},
        {"a or b c d e f g h i j k", kTooManyWords},
        // Marked words: ten only when the tenth ends the text.
        {"+a +b +c +d +e +f +g +h +i +j",
         "[Color] LIKE '*a*' AND [Color] LIKE '*b*' AND [Color] LIKE '*c*' AND "
         "[Color] LIKE '*d*' AND [Color] LIKE '*e*' AND [Color] LIKE '*f*' AND "
         "[Color] LIKE '*g*' AND [Color] LIKE '*h*' AND [Color] LIKE '*i*' AND "
         "[Color] LIKE '*j*'"},
        {"+a +b +c +d +e +f +g +h +i +j x", kTooManyWords},
        {"x -a -b -c -d -e -f -g -h -i -j y", kTooManyWords},
    });
}

} // namespace
