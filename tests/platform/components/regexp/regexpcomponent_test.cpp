/*
 * Drives the regular-expression component through late-bound AutomationObject calls. SetUp
 * registers the component and then creates it by its class name. Pattern, IgnoreCase and Global
 * are object state that every later Execute, Test and Replace reads, so configure must run before
 * each search. matchValues walks the collection that Execute returns by Count and Item and gathers
 * each match's Value. The tests cover JavaScript-like syntax, match positions and groups, how long
 * a match lives, invalid patterns, replacement templates, and searches kept from running away in
 * time or stack.
 */
#include "platform/components/regexp/regexpcomponent.h"

#include "platform/automation/automationobject.h"

#include <QElapsedTimer>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The component driven late-bound, as the wrapper drives it.
class RegExpComponentTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Registration must come first; otherwise create finds nothing by that name and SetUp
        // fails the test.
        registerRegExpComponent();
        ASSERT_TRUE(regex.create("VBScript.RegExp"));
    }

    // IgnoreCase defaults to off and Global to on, so most cases list every match. All three are
    // written each time so that one case's flags never carry into the next.
    void configure(const QByteArray &pattern, bool ignoreCase = false, bool global = true)
    {
        ASSERT_TRUE(regex.write("Pattern", pattern));
        ASSERT_TRUE(regex.write("IgnoreCase", ignoreCase));
        ASSERT_TRUE(regex.write("Global", global));
    }

    QStringList matchValues(const QByteArray &text) const
    {
        // Execute runs the search once and hands back the whole collection, which the loop then
        // only reads.
        const AutomationObject matches = regex.callObject("Execute", {text});
        QStringList values;
        // Count comes back as a number and is cut to int. Item takes a zero-based index, so a
        // collection of three is read as Item 0, 1 and 2.
        const int count = int(matches.readNumber("Count"));
        for (int i = 0; i < count; ++i)
            values.append(QString::fromUtf8(matches.readObject("Item", {i}).callText("Value")));
        return values;
    }

    AutomationObject regex;
};

struct SearchCase {
    const char *name;
    QByteArray pattern;
    bool ignoreCase;
    bool global;
    QByteArray text;
    QStringList values;
};

TEST_F(RegExpComponentTest, FindsMatchesAsJavaScriptDoes)
{
    // Each values list is the whole expected Execute result, in order, and an empty list means no
    // match. Traced: "x*" on "ab" finds an empty match at 0, steps one character to 1 for another,
    // and ends with one at 2, giving three. The surrogate-pair text is a single character of two
    // UTF-16 units, so only the positions before and after it give empty matches. In "(a)?\1b" on
    // "b", the reference to the unset group matches nothing and "b" is found.
    const SearchCase cases[] = {
        {"ignoring case", "a.c", true, true, "ABC abc", {"ABC", "abc"}},
        {"minding case", "a.c", false, true, "ABC abc", {"abc"}},
        {"first only without global", "\\d", false, false, "123", {"1"}},
        {"digits", "\\d+", false, true, "a12b345", {"12", "345"}},
        {"lazy quantifier", "<.+?>", false, true, "<a><b>", {"<a>", "<b>"}},
        {"word boundary", "\\bcat\\b", false, true, "cat catalog concat", {"cat"}},
        {"class and negated class", "[a-c][^a-c]", false, true, "axbcby", {"ax", "by"}},
        {"dot stops at a line break",
         "a.b",
         false,
         true,
         "a\nb a\rb a\xE2\x80\xA8"
         "b a\xE2\x80\xA9"
         "b a\xC2\x85"
         "b axb",
         {"a\xC2\x85"
          "b",
          "axb"}},
        {"escaped dot and dot in a class", "\\.[.]", false, true, "x. ..", {".."}},
        {"\\s is Unicode white space",
         "a\\sb",
         false,
         true,
         "a\xC2\xA0"
         "b a\xE3\x80\x80"
         "b a\xEF\xBB\xBF"
         "b a\vb axb",
         {"a\xC2\xA0"
          "b",
          "a\xE3\x80\x80"
          "b",
          "a\xEF\xBB\xBF"
          "b",
          "a\vb"}},
        {"\\S is anything else", "\\S+", false, true, "a\xE2\x80\x8A\xC3\xA9", {"a", "\xC3\xA9"}},
        {"\\s in a class, a hyphen after it", "[\\s-]+", false, true, "x-\xE3\x80\x80 y", {"-\xE3\x80\x80 "}},
        {"\\s in a negated class",
         "[^\\s]+",
         false,
         true,
         "ab\xC2\xA0"
         "cd",
         {"ab", "cd"}},
        {"\\v is the vertical tab alone", "\\v", false, true, "\n\v", {"\v"}},
        {"the first ] ends a class", "[^].", false, true, "a\xE2\x80\xA8", {}},
        {"[^] matches anything", "a[^]b", false, true, "a\nb", {"a\nb"}},
        {"$ only at the very end", "a$", false, true, "a\n", {}},
        {"\\u escape", "\\u0041\\x42", false, true, "AB", {"AB"}},
        {"unset group's back reference matches empty", "(a)?\\1b", false, true, "b", {"b"}},
        {"empty matches step on one character", "x*", false, true, "ab", {"", "", ""}},
        {"a surrogate pair is one character", "x*", false, true, "\xF0\x9F\x98\x80", {"", ""}},
        {"non-ASCII ignoring case", "\xC3\xA9", true, true, "\xC3\x89", {"\xC3\x89"}},
    };
    // The same fixture object serves every case, which works only because configure rewrites all
    // three settings each time.
    for (const SearchCase &c : cases) {
        configure(c.pattern, c.ignoreCase, c.global);
        EXPECT_EQ(matchValues(c.text), c.values) << c.name;
        // Test must agree with Execute: it is true exactly when the expected list holds at least
        // one match.
        EXPECT_EQ(regex.callBool("Test", {c.text}), !c.values.isEmpty()) << c.name;
    }
}

TEST_F(RegExpComponentTest, MatchCarriesPositionLengthAndGroups)
{
    // Two groups, of which at most one can take part in any match.
    configure("(a)|(b)");
    // The text is "x", then one character written in three UTF-8 bytes, then "b". The lower-case
    // "item" reaches the same member as Item elsewhere.
    const AutomationObject match = regex
                                       .callObject("Execute", {"x\xE4\xB8\xAD"
                                                               "b"})
                                       .readObject("item", {0});

    EXPECT_EQ(match.callText("Value"), "b");
    EXPECT_EQ(match.readNumber("FirstIndex"), 2); // in UTF-16 code units, as the platform counts
    EXPECT_EQ(match.readNumber("Length"), 1);
    // SubMatches holds one entry per group of the pattern, whichever groups took part.
    const AutomationObject groups = match.readObject("SubMatches");
    EXPECT_EQ(groups.readNumber("Count"), 2);
    EXPECT_TRUE(groups.callVariant("Item", {0}).isEmpty()); // took no part
    EXPECT_EQ(groups.callText("Item", {1}), "b");
    // An index past the two groups also reads as empty.
    EXPECT_TRUE(groups.callVariant("Item", {2}).isEmpty());
}

TEST_F(RegExpComponentTest, MatchLivesOnWithoutItsCollection)
{
    configure("b");
    AutomationObject matches = regex.callObject("Execute", {"abc"});
    const AutomationObject match = matches.readObject("Item", {0});
    // Clearing both the collection and the regex leaves the match readable, so a match must hold
    // its own data.
    matches.clear();
    regex.clear();
    EXPECT_EQ(match.callText("Value"), "b");
    // The pattern "b" has no groups, so the match has no submatches.
    EXPECT_EQ(match.readObject("SubMatches").readNumber("Count"), 0);
}

TEST_F(RegExpComponentTest, InvalidPatternMatchesNothing)
{
    // "(a" leaves a group unclosed and does not compile. Every search then acts as if it found
    // nothing: Test is false, Execute gives an empty object, and Replace returns the text
    // unchanged.
    configure("(a");
    EXPECT_FALSE(regex.callBool("Test", {"(a"}));
    EXPECT_TRUE(regex.callObject("Execute", {"(a"}).isEmpty());
    EXPECT_EQ(regex.callText("Replace", {"(a", "x"}), "(a");

    configure("a"); // a new pattern compiles afresh
    EXPECT_TRUE(regex.callBool("Test", {"a"}));
}

struct ReplaceCase {
    QByteArray pattern;
    bool global;
    QByteArray replacement;
    QByteArray expected;
};

TEST_F(RegExpComponentTest, ReplaceExpandsDollarForms)
{
    // Traced on "foo bor": "(o)(r)?" finds o, o and then "or"; the unset $2 gives nothing, hence
    // "[o][o]" and "[ro]". For "b", $` is "foo ", $' is "or", $& is "b" and $$ is "$". With one
    // group, "$0" and "$3" stay literal, "$12" is $1 followed by "2", and a lone trailing "$"
    // stays. "x*" matches empty at all eight positions, the end included.
    const ReplaceCase cases[] = {
        {"o", true, "0", "f00 b0r"},
        {"o", false, "0", "f0o bor"},
        {"(o)(r)?", true, "[$2$1]", "f[o][o] b[ro]"},
        {"b", true, "$`|$'|$&|$$", "foo foo |or|b|$or"},
        {"(b)", true, "$0$3$12$", "foo $0$3b2$or"},
        {"x*", true, "-", "-f-o-o- -b-o-r-"},
    };
    for (const ReplaceCase &c : cases) {
        configure(c.pattern, false, c.global);
        // Every case replaces within the same text, so only pattern, Global and replacement vary.
        EXPECT_EQ(regex.callText("Replace", {"foo bor", c.replacement}), c.expected) << c.pattern.constData();
    }
}

// Far more than a search may take, far less than one left to run on would.
constexpr qint64 momentMs = 5'000;

TEST_F(RegExpComponentTest, SearchesThatWouldRunAwayEndAsNoMatch)
{
    // Either alternative needs a run of hex characters, a digit and then more, with lazy runs the
    // engine must grow one step at a time.
    const QByteArray textFormPattern = "([0-9a-f]+?):(\\d):(\\{.*?\\})|([0-9a-f]+?):(\\d):([0-9a-f]+)";
    const struct {
        const char *name;
        QByteArray pattern;
        QByteArray text;
    } cases[] = {
        {"exponential backtracking reaches the match limit", "(\\w+\\s?)+$", QByteArray(40, 'a') + "!"},
        {"costly at every start, none reaching the limit", "(a|aa)+$",
         (QByteArray(28, 'a') + "c").repeated(1000)},
        {"a long run that fails at its end from every start", textFormPattern,
         QByteArray(500'000, 'a') + ":10:"},
        {"an open brace at every entry", textFormPattern, QByteArray("a:1:{").repeated(100'000)},
    };
    for (const auto &c : cases) {
        // The true turns IgnoreCase on, and Global keeps its default of on.
        configure(c.pattern, true);
        QElapsedTimer timer;
        timer.start();
        // Execute, Test and Replace must each give up as finding nothing. Replace therefore
        // returns the text unchanged, and all three together must end inside momentMs.
        EXPECT_EQ(matchValues(c.text), QStringList()) << c.name;
        EXPECT_FALSE(regex.callBool("Test", {c.text})) << c.name;
        EXPECT_EQ(regex.callText("Replace", {c.text, "x"}), c.text) << c.name;
        EXPECT_LT(timer.elapsed(), momentMs) << c.name;
    }
}

TEST_F(RegExpComponentTest, SearchOutOfTimeKeepsWhatItFound)
{
    // Every "b" is found only after backtracking through the run before it.
    configure("(a|aa)+$|b");
    // 1000 blocks, each of 28 'a's and one 'b': 29,000 characters in all.
    const QByteArray text = (QByteArray(28, 'a') + "b").repeated(1000);
    QElapsedTimer timer;
    timer.start();
    const QStringList found = matchValues(text);
    const QString replaced = QString::fromUtf8(regex.callText("Replace", {text, "x"}));
    // Execute and Replace together must end in time even though most b's are never reached.
    EXPECT_LT(timer.elapsed(), momentMs);

    // The search stops before it reaches every b, but each match it did return is a "b".
    EXPECT_LT(found.size(), 1000);
    EXPECT_EQ(found, QStringList(found.size(), "b"));
    EXPECT_LT(replaced.count(u'x'), 1000);
    // Each replacement puts one "x" for one "b", so the length stays 29,000 however many were
    // replaced.
    EXPECT_EQ(replaced.size(), text.size());
}

TEST_F(RegExpComponentTest, LongSubjectsStillMatch)
{
    // A group repeated a million times needs far more than PCRE2's default stack.
    configure("(a|b)*c");
    // "ab" a million times plus "c" is 2,000,001 characters. The only match expected is the whole
    // text.
    const QByteArray text = QByteArray("ab").repeated(1'000'000) + "c";
    EXPECT_EQ(matchValues(text), QStringList{QString::fromLatin1(text)});
}

} // namespace
