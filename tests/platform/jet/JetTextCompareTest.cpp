// Jet's case-insensitive text: '=', GROUP BY and ORDER BY on text columns over the whole Unicode
// range, and LIKE with Jet's wildcards.
#include "platform/jet/JetCollation.h"
#include "platform/jet/JetFunctions.h"
#include "tests/platform/jet/JetTestFile.h"

#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using jet_test::JetFile;

// strlen counts UTF-8 bytes, so "Ärger" goes in with length 6; a result of 0 means equal.
TEST(JetTextCompare, NoCaseFoldsEveryLetter) {
    const auto same = [](const char* a, const char* b) {
        return jet::CompareNoCase(a, std::strlen(a), b, std::strlen(b)) == 0;
    };
    EXPECT_TRUE(same("Ärger", "ärger"));
    EXPECT_TRUE(same("ÉCOLE", "école"));
    EXPECT_TRUE(same("ΣΟΦΙΑ", "σοφια"));
    EXPECT_TRUE(same("IN USE", "in use"));
    // Folding drops the case but keeps the mark, so A and Ä stay different letters.
    EXPECT_FALSE(same("Arger", "Ärger"));
    // The folded letters decide: c comes before D. Raw bytes would give the opposite answer, as
    // 'a' (0x61) is above 'A' (0x41).
    EXPECT_LT(jet::CompareNoCase("abc", 3, "ABD", 3), 0);
    EXPECT_GT(jet::CompareNoCase("abcd", 4, "ABC", 3), 0);
}

// The order of the collation beside a plain reading of both texts character by character: the
// fast ways through ASCII runs must give the same order wherever the texts leave ASCII.
TEST(JetTextCompare, NoCaseOrderIsTheFoldedCharacterOrder) {
    // The reference reading: the text as folded code points, which u32string compares one by one,
    // with a prefix before the longer text.
    const auto folded = [](const std::string& text) {
        std::u32string out;
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        // The loop has no step of its own: NextCodePoint must move i past the bytes it read.
        for (size_t i = 0; i < text.size();)
            out += jet::FoldCase(jet::NextCodePoint(bytes, text.size(), i));
        return out;
    };
    const auto sign = [](int n) { return (n > 0) - (n < 0); };
    // Several lengths sit around eight and sixteen bytes: "abcdefgh" and "abcdefghi" part just
    // past the eighth. '[' and '_' lie between 'Z' and 'a', so their place depends on which way
    // letters are folded. FF FE, C3 at the end and C3 before '(' are not valid UTF-8, yet must
    // sort as NextCodePoint reads them. The split literals keep a following c or C out of the hex
    // escape.
    const std::vector<std::string> texts = {"",
                                            "a",
                                            "A",
                                            "ab",
                                            "Abc",
                                            "abcdefgh",
                                            "ABCDEFGH",
                                            "abcdefghi",
                                            "abcdefgh\xc3\xa4",
                                            "ABCDEFGH\xc3\x84",
                                            "abcdefgh\xc3\xa5",
                                            "abcdefgz",
                                            "ABCDEFGHIJKLMNOP",
                                            "abcdefghijklmnoq",
                                            "\xc3\x84rger",
                                            "\xc3\xa4rger",
                                            "Arger",
                                            "Zebra",
                                            "zebra",
                                            "\xc3\xa9" "cole",
                                            "\xc3\x89" "COLE",
                                            "ecole",
                                            "Oak Lamp Table 000123",
                                            "OAK LAMP TABLE 000124",
                                            "Oak Lamp Table \xc3\x84 1",
                                            "Oak Lamp Table a 1",
                                            "\xce\xa3\xce\x9f\xce\xa6",
                                            "\xcf\x83\xce\xbf\xcf\x86",
                                            "\xe2\x84\xaa",
                                            "k",
                                            "K1", // Kelvin sign
                                            "\xff\xfe",
                                            "abc\xc3",
                                            "abc\xc3(",
                                            "[x]",
                                            "_x",
                                            "~x",
                                            "12345678abc",
                                            "12345678ABD"};
    // Both orders of a pair and a text against itself are covered, so a lopsided comparison fails
    // too.
    for (const std::string& a : texts)
        for (const std::string& b : texts) {
            const auto fa = folded(a), fb = folded(b);
            const int expected = fa < fb ? -1 : fa == fb ? 0 : 1;
            EXPECT_EQ(sign(jet::CompareNoCase(a.data(), a.size(), b.data(), b.size())), expected)
                << "'" << a << "' against '" << b << "'";
        }
}

TEST(JetTextCompare, TextColumnsCompareGroupAndSortWithoutCase) {
    JetFile f;
    f.Exec("CREATE TABLE Assets (ID AUTOINCREMENT NOT NULL, Status TEXT(50), Comments MEMO)");
    for (const char* status : {"Ärger", "ärger", "In Use", "in use", "b", "A"})
        f.Exec(std::string("INSERT INTO Assets (Status, Comments) VALUES ('") + status + "', '" + status +
               "')");
    EXPECT_EQ(f.Value("SELECT COUNT(*) FROM Assets WHERE Status = 'ÄRGER'"), "2");
    EXPECT_EQ(f.Value("SELECT COUNT(*) FROM Assets WHERE Comments = 'IN USE'"), "2");
    EXPECT_EQ(f.Value("SELECT COUNT(*) FROM (SELECT DISTINCT Status FROM Assets)"), "4");
    // The groups come in folded order: a (1), b (1), in use (2), ärger (2). Ä is last because its
    // code point lies above the ASCII letters.
    EXPECT_EQ(f.Rows("SELECT COUNT(*) FROM Assets GROUP BY Status ORDER BY Status"),
              (std::vector<std::string>{"1", "1", "2", "2"}));
    // IDs follow the inserts, so 5 is 'b' and 6 is 'A'; the sort has to turn them round.
    EXPECT_EQ(f.Rows("SELECT Status FROM Assets WHERE ID IN (5, 6) ORDER BY Status"),
              (std::vector<std::string>{"A", "b"}));
    // With the index the same equality may be answered by a search, and integrity_check fails if
    // the index entries are out of the collation's order.
    f.Exec("CREATE INDEX StatusIndex ON Assets (Status)");
    EXPECT_EQ(f.Value("SELECT COUNT(*) FROM Assets WHERE Status = 'ärGER'"), "2");
    EXPECT_EQ(f.Value("PRAGMA integrity_check"), "ok");
}

TEST(JetTextCompare, LikeWithJetWildcards) {
    // Besides Jet's *, ?, # and brackets, the patterns use % and _ as wildcards. A bracketed [*]
    // is a plain star, and [] matches nothing at all, so "a[]b" fits "ab". Ranges ignore case:
    // [a-c] takes the B of "Bat". Folding goes letter by letter, so ß does not equal SS.
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    } const cases[] = {
        {"*OAK*", "Old oak desk", true},
        {"*oak*", "OAKLAND", true},
        {"*OAK*", "Old pine", false},
        {"L?mp", "lamp", true},
        {"L?mp", "lmp", false},
        {"#12", "512", true},
        {"#12", "x12", false},
        {"[a-c]at", "Bat", true},
        {"[a-c]at", "rat", false},
        {"[!a-c]at", "rat", true},
        {"[!a-c]at", "cat", false},
        {"a[*]b", "a*b", true},
        {"a[*]b", "axb", false},
        {"%lamp%", "A LAMP here", true},
        {"_amp", "Lamp", true},
        {"Ärger*", "ärgerlich", true},
        {"*", "", true},
        {"", "", true},
        {"abc", "abcd", false},
        {"*a*b*c", "xaxbxc", true},
        {"a[]b", "ab", true},
        // Plain "contains" patterns, searched as bytes while the text is ASCII.
        {"**", "", true},
        {"*walnut*", "Walnut", true},
        {"*WALNUT*", "a walnu", false},
        {"*nut*", "nu", false},
        {"*walnut*", "Café WALNUT stand", true},
        {"*ärg*", "ÄRGER", true},
        {"*zz*", "ÄRGER", false},
        {"*Straße*", "die STRASSE", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jet::JetLike(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
    // A bracket left open throws here; the same fault inside a statement has to come out as a Jet
    // error number, as checked below with '[oak'.
    EXPECT_THROW(jet::JetLike("[abc", "a"), std::invalid_argument);

    JetFile f;
    f.Exec("CREATE TABLE Assets (ID AUTOINCREMENT NOT NULL, Color TEXT(50))");
    for (const char* color : {"Dark Oak Desk", "oak", "Pine desk", "ÄRGER"})
        f.Exec(std::string("INSERT INTO Assets (Color) VALUES ('") + color + "')");
    EXPECT_EQ(f.Value("SELECT COUNT(*) FROM Assets WHERE [Color] LIKE '*OAK*' AND [Color] LIKE '*DESK*'"),
              "1");
    EXPECT_EQ(f.Value("SELECT COUNT(*) FROM Assets WHERE Color LIKE 'är*'"), "1");
    EXPECT_EQ(f.Value("SELECT COUNT(*) FROM Assets WHERE Color NOT LIKE '*oak*'"), "2");
    // LIKE NULL gives NULL, which WHERE does not count as true.
    EXPECT_EQ(f.Value("SELECT COUNT(*) FROM Assets WHERE Color LIKE NULL"), "0");
    EXPECT_EQ(f.QueryErrorOf("SELECT COUNT(*) FROM Assets WHERE Color LIKE '[oak'"), jet::kErrInvalidPattern);

    // More distinct patterns in one statement than the matcher keeps compiled, and patterns that
    // change from row to row: each answer as the matcher gives it alone.
    const std::vector<std::string> colors = {"Dark Oak Desk", "oak", "Pine desk", "ÄRGER"};
    // `want` holds, in ID order, how many of the letters a to l occur in a color. "oak" has a and
    // k, so 2; "ÄRGER" has e and g but no plain a, so also 2. The whole list is "4,2,4,2".
    std::string sum, want;
    for (const std::string& color : colors) {
        int matches = 0;
        for (char letter = 'a'; letter <= 'l'; ++letter)
            matches += jet::JetLike(std::string("*") + letter + "*", color) ? 1 : 0;
        want += (want.empty() ? "" : ",") + std::to_string(matches);
    }
    // Twelve LIKE terms, worth 1 or 0 apiece, are added up within one statement, so a mixed-up
    // pattern changes a row's sum.
    for (char letter = 'a'; letter <= 'l'; ++letter)
        sum += std::string(letter == 'a' ? "" : " + ") + "(Color LIKE '*" + letter + "*')";
    EXPECT_EQ(f.Value("SELECT group_concat(n, ',') FROM (SELECT " + sum + " AS n FROM Assets ORDER BY ID)"),
              want);
    // Here the pattern comes from a row: the four colors match themselves and "Dark Oak Desk" also
    // contains "oak", which makes 5 pairs.
    int pairs = 0;
    for (const std::string& text : colors)
        for (const std::string& source : colors)
            pairs += jet::JetLike("*" + source + "*", text) ? 1 : 0;
    EXPECT_EQ(f.Value("SELECT COUNT(*) FROM Assets AS t, Assets AS p WHERE t.Color LIKE '*' & p.Color & "
                      "'*'"),
              std::to_string(pairs));
}

} // namespace
