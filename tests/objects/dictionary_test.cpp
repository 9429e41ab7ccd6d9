/*
 * Tests the ordered key/value Dictionary wrapper through its public calls: insertion order, the
 * text of each kind of value, shared nested dictionaries, the dump form, value search, a missing
 * underlying object, event processing during long calls and apartment entry counts. Each test
 * fills a Dictionary with set and reads it back through itemText, keysOf, items or dump. Positions
 * taken by itemTextAt, keyAt and elementText start at 1, as the index loops show.
 */
#include "objects/dictionary.h"

#include "objectstestsupport.h"
#include "platform/automation/comapartment.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

using DictionaryTest = ObjectsTest;

TEST_F(DictionaryTest, SetReplacesInPlaceOrAddsAtTheEnd)
{
    Dictionary dict;
    dict.set("b", 1);
    dict.set("a", 2);
    dict.add("b", 3); // present: nothing happens
    dict.set("b", 4);
    dict.set("c", 5);
    // add leaves the present "b" alone, set replaces it where it stands, and only the new "c" goes
    // to the end, so the order stays b, a, c with b holding 4.
    EXPECT_EQ(keysOf(dict), (QList<QByteArray>{"b", "a", "c"}));
    EXPECT_EQ(dict.itemText("b"), "4");
    // Position 3 is "c", the third key, so positions count from 1.
    EXPECT_EQ(dict.itemTextAt(3), "5");
    EXPECT_EQ(dict.items().arrayCount(), 3);

    // remove reports whether the key was there, so the second call on "a" gives false.
    EXPECT_TRUE(dict.remove("a"));
    EXPECT_FALSE(dict.remove("a"));
    EXPECT_FALSE(dict.exists("a"));
    EXPECT_EQ(keysOf(dict), (QList<QByteArray>{"b", "c"}));
    dict.removeAll();
    EXPECT_EQ(dict.count(), 0);
}

TEST_F(DictionaryTest, ValuesAsText)
{
    const QDate day(2020, 1, 1);
    // A date drops its trailing zero parts: midnight shows only the day and 8:00 only the hour,
    // but 8:00:05 keeps "0分" because seconds follow; objects and empty values give empty text.
    const struct {
        const char *name;
        AutomationVariant value;
        QByteArray text;
    } cases[] = {
        {"true", true, "真"},
        {"false", false, "假"},
        {"fraction", 2.5, "2.5"},
        {"13 significant digits", 0.1 + 0.2, "0.3"},
        {"large", 1e20, "1e+20"},
        {"integer", 7, "7"},
        {"text", "中文", "中文"},
        {"bytes", byteArray(QByteArray("\x01\x02\xFF", 3)), "{1,2,255}"},
        {"no bytes", byteArray({}), "{}"},
        {"midnight", QDateTime(day, QTime(0, 0)), "2020年1月1日"},
        {"minutes", QDateTime(day, QTime(8, 30)), "2020年1月1日8时30分"},
        {"seconds", QDateTime(day, QTime(8, 0, 5)), "2020年1月1日8时0分5秒"},
        {"hour", QDateTime(day, QTime(8, 0)), "2020年1月1日8时"},
        {"object", Dictionary().dictObject(), ""},
        {"empty", AutomationVariant(), ""},
    };
    // Each case is stored under its name and then read twice, by key and by its position in the
    // items array, so both paths must give the same text.
    Dictionary dict;
    for (const auto &c : cases)
        dict.set(c.name, c.value);
    const AutomationVariant values = dict.items();
    int index = 0;
    for (const auto &c : cases) {
        EXPECT_EQ(dict.itemText(c.name), c.text) << c.name;
        // index is raised before use, so the first case is read at position 1; position 0 is out
        // of range and gives empty text, as checked after the loop.
        EXPECT_EQ(Dictionary::elementText(values, ++index), c.text) << c.name;
    }
    EXPECT_EQ(Dictionary::elementText(values, 0), "");
}

TEST_F(DictionaryTest, ChildSharesThePresentNestedDictionaryOnly)
{
    Dictionary parent;
    Dictionary nested;
    parent.set("c", nested.dictObject());
    // child hands back a Dictionary on the object already stored, so the write through it shows up
    // in nested.
    parent.child("c").set("x", 1);
    EXPECT_EQ(nested.itemText("x"), "1");

    // For a key that is not there child still gives a non-empty object, but does not store it in
    // the parent.
    const Dictionary absent = parent.child("missing");
    EXPECT_EQ(absent.count(), 0);
    EXPECT_FALSE(absent.dictObject().isEmpty());
    EXPECT_FALSE(parent.exists("missing"));
}

TEST_F(DictionaryTest, DumpNestsBlocksThreeSpacesFurther)
{
    Dictionary flat;
    flat.set("a", 1);
    flat.set("b", true);
    // Each entry is two spaces, its position, the key in brackets, " => " and its text, joined by
    // CRLF between "Array(" and ")".
    EXPECT_EQ(flat.dump(), "Array(\r\n  1.[a] => 1\r\n  2.[b] => 真\r\n)");

    Dictionary nested;
    nested.set("x", byteArray("\x01\x02\x03"));
    Dictionary parent;
    parent.set("a", "t");
    parent.set("b", 2.5);
    parent.set("c", nested.dictObject());
    // A nested block is indented three spaces further: its entries start at five spaces and its
    // closing ")" at three.
    EXPECT_EQ(parent.dump(), "Array(\r\n  1.[a] => t\r\n  2.[b] => 2.5\r\n"
                             "  3.[c] => Array(\r\n     1.[x] => {1,2,3}\r\n   )\r\n)");
    // With an indent of 2 and no entries, only the closing line moves: two spaces before ")".
    EXPECT_EQ(Dictionary().dump(2), "Array(\r\n  )");

    // A dictionary that holds itself is shown once, not followed for ever.
    nested.set("self", nested.dictObject());
    EXPECT_EQ(nested.dump(), "Array(\r\n  1.[x] => {1,2,3}\r\n  2.[self] => *RECURSION*\r\n)");
    nested.removeAll(); // lets the object go
}

TEST_F(DictionaryTest, FindValueSearchesTheValuesTexts)
{
    Dictionary dict;
    // findValue gives the 1-based position of the first value whose text holds the argument, 0
    // when none does; the object and "" have empty text, so the empty search first succeeds on
    // "text" at 3.
    EXPECT_EQ(dict.findValue(""), 0);
    dict.set("object", Dictionary().dictObject());
    dict.set("empty", "");
    dict.set("text", "Hello 中文");
    dict.set("bool", true);
    EXPECT_EQ(dict.findValue(""), 3); // the first value with any text
    EXPECT_EQ(dict.findValue("中"), 3);
    EXPECT_EQ(dict.findValue("hello"), 0); // case matters
    EXPECT_EQ(dict.findValue("真"), 4);
    EXPECT_EQ(dict.findValue("\xB8\xAD"), 0); // never from the middle of a character
}

TEST_F(DictionaryTest, MissingObjectGivesZeroValues)
{
    Dictionary dict;
    // With an empty object attached every call falls back: no entries, a keys array that reports
    // -1 rather than 0, an empty dump, "{}" as text, and sortByKey still succeeds.
    dict.attach(AutomationObject());
    EXPECT_EQ(dict.count(), 0);
    EXPECT_EQ(dict.keys().arrayCount(), -1);
    EXPECT_EQ(dict.dump(), "Array(\r\n)");
    EXPECT_EQ(dict.findValue(""), 0);
    EXPECT_EQ(dict.toText(), "{}");
    EXPECT_TRUE(dict.sortByKey());
    EXPECT_EQ(dict.itemText("a"), "");
}

TEST_F(DictionaryTest, LongOperationsLetPendingEventsRun)
{
    Dictionary dict;
    dict.set("a", "1");
    // ranDuring queues a call on the application object before running the operation, so ran is
    // true only if the operation let the event loop deliver it.
    const auto ranDuring = [&](auto operation) {
        bool ran = false;
        QMetaObject::invokeMethod(
            qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
        operation();
        QCoreApplication::removePostedEvents(qApp); // when it did not run, it must not run later
        return ran;
    };
    EXPECT_TRUE(ranDuring([&] { dict.findValue("x"); }));
    EXPECT_TRUE(ranDuring([&] { dict.toText(); }));
    const QByteArray text = dict.toText();
    EXPECT_TRUE(ranDuring([&] { Dictionary().fromText(text); }));
    // dump does not process pending events, unlike search and the text conversions.
    EXPECT_FALSE(ranDuring([&] { dict.dump(); }));
}

TEST_F(DictionaryTest, LeavesTheApartmentAsOftenAsItEntered)
{
    // Enter and leave counts are read first so the checks measure only this block: two entries in
    // all, and no leaving while the original still lives, even after its copy is gone.
    const int entered = ComApartment::initializeCount();
    const int left = ComApartment::uninitializeCount();
    {
        Dictionary dict; // the initialiser enters once
        dict.createDict(true);
        {
            const Dictionary copy(dict);
        }
        EXPECT_EQ(ComApartment::uninitializeCount(), left);
    }
    EXPECT_EQ(ComApartment::initializeCount(), entered + 2);
    EXPECT_EQ(ComApartment::uninitializeCount(), left + 2);
}

} // namespace
