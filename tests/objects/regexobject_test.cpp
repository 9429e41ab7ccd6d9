/*
 * Tests RegexObject: compile takes a pattern and flags, and by default ignores case and finds
 * every match. execute returns the match count and keeps the matches for matchValue, subMatchCount
 * and subMatch, whose match and group numbers start at 1; test tells whether anything matches;
 * replace replaces each distinct match text everywhere in the text, up to maxReplacedBytes. Reads
 * before any compile or execute, or out of range, give empty text or zero.
 */
#include "objects/regexobject.h"

#include "objectstestsupport.h"
#include "platform/automation/comapartment.h"

#include <climits>

namespace {

using RegexObjectTest = ObjectsTest;

TEST_F(RegexObjectTest, CompileDefaultsIgnoreCaseAndFindAll)
{
    RegexObject regex;
    ASSERT_TRUE(regex.compile("a.c"));
    EXPECT_EQ(regex.execute("ABC abc"), 2);
    EXPECT_EQ(regex.matchValue(1), "ABC");

    // A new compile leaves the earlier matches readable.
    ASSERT_TRUE(regex.compile("a.c", true, false));
    // The matches of the last execute stay readable after a new compile, until the next execute.
    EXPECT_EQ(regex.matchValue(2), "abc");
    EXPECT_EQ(regex.execute("ABC abc"), 1);
    EXPECT_EQ(regex.matchValue(1), "abc");
    EXPECT_TRUE(regex.test("xabc"));
    // With case-sensitive compiling "ABC" no longer matches.
    EXPECT_FALSE(regex.test("ABC"));
}

TEST_F(RegexObjectTest, EverythingIsZeroBeforeCompileAndOutOfRange)
{
    RegexObject fresh;
    EXPECT_EQ(fresh.execute("abc"), 0);
    EXPECT_FALSE(fresh.test("abc"));
    EXPECT_EQ(fresh.matchValue(1), "");
    EXPECT_EQ(fresh.subMatchCount(1), 0);
    EXPECT_EQ(fresh.subMatch(1, 1), "");
    EXPECT_EQ(fresh.replace("abc", "x"), "abc");

    RegexObject regex;
    ASSERT_TRUE(regex.compile("(a)|(b)"));
    // Compiling alone stores no matches.
    EXPECT_EQ(regex.matchValue(1), ""); // compiled, nothing executed yet
    ASSERT_EQ(regex.execute("b"), 1);
    // Match 2 is past the one match, match 0 and group 0 are below the range, group 3 is past the
    // two groups, and INT_MIN is far below; all give empty text.
    for (const auto &[match, group] : {std::pair{2, 1}, {0, 1}, {1, 0}, {1, 3}, {INT_MIN, INT_MIN}})
        EXPECT_EQ(regex.subMatch(match, group), "") << match << "," << group;
    EXPECT_EQ(regex.matchValue(INT_MIN), "");
    EXPECT_EQ(regex.subMatchCount(2), 0);
}

TEST_F(RegexObjectTest, GroupThatTookNoPartIsEmpty)
{
    RegexObject regex;
    ASSERT_TRUE(regex.compile("(a)|(b)"));
    ASSERT_EQ(regex.execute("b"), 1);
    // "(a)|(b)" has two groups; on "b" only group 2 took part, so group 1 gives empty text.
    EXPECT_EQ(regex.subMatchCount(1), 2);
    EXPECT_EQ(regex.subMatch(1, 1), "");
    EXPECT_EQ(regex.subMatch(1, 2), "b");

    const RegexObject copy(regex); // shares the expression and the matches
    EXPECT_EQ(copy.subMatch(1, 2), "b");
}

// patternCaseSensitive goes to compile and caseSensitive to replace; a replacement left unset
// calls replace without one, which removes the matches, as "foo bor" becoming "f br" shows.
struct ReplaceCase {
    QByteArray pattern;
    bool patternCaseSensitive;
    QByteArray text;
    std::optional<QByteArray> replacement;
    bool caseSensitive;
    QByteArray expected;
};

TEST_F(RegexObjectTest, ReplaceReplacesEachMatchTextEverywhere)
{
    const ReplaceCase cases[] = {
        // The one match "cat" is replaced where it did not match too.
        {"cat\\b", false, "cat catalog", "dog", true, "dog dogalog"},
        {"o", false, "foo bor", std::nullopt, true, "f br"},
        {"A", true, "Aa", "x", true, "xa"},
        {"A", true, "Aa", "x", false, "xx"},
        {"x*", false, "ab", "-", true, "ab"}, // empty matches leave the text alone
        {"\xE4\xB8\xAD", false, "\xE4\xB8\xAD\xE6\x96\x87", "z", true, "z\xE6\x96\x87"},
        // A replacement that holds its match text: each distinct text is replaced once, not once a match.
        {"a", false, QByteArray(30, 'a'), "aa", true, QByteArray(60, 'a')},
        {"a", false, "aA", "Aa", false, "AaAa"},    // "a" and "A" are one text when case does not matter
        {"a|b", false, "ab", "bb", true, "bbbbbb"}, // then "b", the new ones too
    };
    for (const ReplaceCase &c : cases) {
        RegexObject regex;
        // Each case compiles its own object, so no match from one case carries into the next.
        ASSERT_TRUE(regex.compile(c.pattern, c.patternCaseSensitive));
        const QByteArray replaced =
            c.replacement ? regex.replace(c.text, *c.replacement, c.caseSensitive) : regex.replace(c.text);
        EXPECT_EQ(replaced, c.expected) << c.pattern.constData() << " on " << c.text.constData();
    }
}

TEST_F(RegexObjectTest, ReplaceFailsPastTheSizeLimitAndStaysUsable)
{
    // Two matches of "a" in "aa", each replaced by limit / 2 bytes, give exactly limit bytes;
    // limit / 2 + 1 bytes each go past it and replace gives empty text, as does a text already
    // longer than the limit.
    constexpr qsizetype limit = RegexObject::maxReplacedBytes;
    const struct {
        const char *name;
        QByteArray text;
        QByteArray replacement;
        QByteArray expected;
    } cases[] = {
        {"up to the limit", "aa", QByteArray(limit / 2, 'b'), QByteArray(limit, 'b')},
        {"past the limit", "aa", QByteArray(limit / 2 + 1, 'b'), ""},
        {"a text past the limit", QByteArray(limit + 1, 'c'), "b", ""},
    };
    RegexObject regex;
    ASSERT_TRUE(regex.compile("a"));
    for (const auto &c : cases)
        EXPECT_EQ(regex.replace(c.text, c.replacement), c.expected) << c.name;

    // After the failed replaces the same object still replaces and matches.
    EXPECT_EQ(regex.replace("a b", "dog"), "dog b");
    EXPECT_EQ(regex.matchValue(1), "a");
}

TEST_F(RegexObjectTest, LeavesTheApartmentAsOftenAsItEntered)
{
    // Enter and leave counts are read first so the checks measure only this block: two compiles
    // and a copy still give two entries in all, and none is left while the original lives.
    const int entered = ComApartment::initializeCount();
    const int left = ComApartment::uninitializeCount();
    {
        RegexObject regex;
        regex.compile("a");
        regex.compile("b");
        {
            const RegexObject copy(regex);
        }
        EXPECT_EQ(ComApartment::uninitializeCount(), left);
    }
    EXPECT_EQ(ComApartment::initializeCount(), entered + 2);
    EXPECT_EQ(ComApartment::uninitializeCount(), left + 2);
}

} // namespace
