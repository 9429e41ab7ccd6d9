/*
 * Tests the text form of a dictionary and the helpers it rests on: a cipher key made from the MD5
 * of a key text, a byte-wise add-modulo cipher, lower-case hex coding, ISO date text with signed
 * years, and toText/fromText round trips. An entry is an encoded key, a kind number and a value
 * joined by colons, entries sit between braces and are separated by commas, as the entry helper
 * builds by hand. Without a key text, toText uses the same text as "PEMK", and the entries encoded
 * with "pemk" are read back, since case does not count. The tests pin down what is lost:
 * fractions, numbers beyond 32 bits, a 255 byte, empty fields, unknown kinds and second-level
 * nesting.
 */
#include "objects/dictionarytext.h"
#include "objects/dictionary.h"

#include "objectstestsupport.h"

#include <QDateTime>

namespace {

using DictionaryTextTest = ObjectsTest;

// One entry of the text form, written by hand.
QByteArray entry(const QByteArray &key, const QByteArray &kind, const QByteArray &value)
{
    // Keys are encoded under the same key text, so a hand-made entry reads back like a written
    // one; kind and value are joined as given.
    return encodeText(key, "pemk") + ':' + kind + ':' + value;
}

TEST(CipherKey, IsTheMd5OfTheAsciiLowerCasedKeyText)
{
    // The digest is written as 32 upper-case hexadecimal characters; "ABC" is lowered to "abc"
    // first, so both give the same key.
    EXPECT_EQ(cipherKey("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(cipherKey("ABC"), cipherKey("abc"));
    EXPECT_EQ(cipherKey(""), "D41D8CD98F00B204E9800998ECF8427E");
    // Only ASCII letters are folded: the digest of "Ä" is that of its own bytes C3 84.
    EXPECT_EQ(cipherKey("\xC3\x84"), "B66491B03046F0846FE4206BC6A0F3C0");
}

TEST(Encipher, AddsTheKeyModulo255AndLoses255)
{
    // The cipher key of "abc" starts with '9' (57) and '0' (48).
    const QByteArray zeros(33, '\0');
    // Thirty-three zero bytes show the raw cipher key: each output byte is the key character
    // itself, and byte 32 starts the key again.
    const QByteArray enciphered = encipher(zeros, "abc");
    EXPECT_EQ(uchar(enciphered[0]), 57);
    EXPECT_EQ(uchar(enciphered[1]), 48);
    EXPECT_EQ(uchar(enciphered[32]), 57);              // the key repeats every 32 bytes
    // The sum is reduced only when it goes past 255: 198 + 57 is exactly 255 and is kept, while
    // 255 + 57 = 312 becomes 57.
    EXPECT_EQ(uchar(encipher("\xC6", "abc")[0]), 255); // 198 + 57: exactly 255 stays 255
    EXPECT_EQ(uchar(encipher("\xFF", "abc")[0]), 57);  // 255 + 57 - 255

    QByteArray every(256, '\0');
    for (int b = 0; b < 256; ++b)
        every[b] = char(b);
    QByteArray expected = every;
    // Byte 255 enciphers like byte 0, both to the key character, so deciphering gives 0 for it.
    expected[255] = '\0';
    EXPECT_EQ(decipher(encipher(every, "tumbelix"), "tumbelix"), expected);
}

TEST(HexText, EncodesLowerCaseAndDecodesForgivingly)
{
    EXPECT_EQ(hexEncode("\x0a\xff"), "0aff");
    const struct {
        QByteArray text;
        QByteArray bytes;
    } cases[] = {
        {"0a1f", "\x0a\x1f"},
        {"0A", QByteArray(1, '\0')},  // upper case counts as 0
        {"zz9", QByteArray(1, '\0')}, // anything else too; an odd last character is dropped
        {"ab", "\xab"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hexDecode(c.text), c.bytes) << c.text.constData();
    // A zero byte ends the decoded text: of "ab", NUL, "cd" only "ab" comes back.
    EXPECT_EQ(decodeText(encodeText(QByteArray("ab\0cd", 5), "k"), "k"), "ab");
}

TEST_F(DictionaryTextTest, RoundTripKeepsKeysAndValuesWithTheDocumentedLosses)
{
    const QDateTime date(QDate(2020, 1, 1), QTime(8, 30, 5));
    Dictionary nested;
    nested.set("x", "1");
    Dictionary dict;
    dict.set("text", "中文 text");
    dict.set("yes", true);
    dict.set("no", false);
    dict.set("date", date);
    dict.set("bytes", byteArray(QByteArray("\x00\x01\xFE\xFF", 4)));
    dict.set("fraction", 2.75);
    dict.set("negative", -2.75);
    dict.set("beyond 32 bits", 4294967297.0);
    dict.set("nested", nested.dictObject());
    dict.set("empty nested", Dictionary().dictObject());
    dict.set("键", 42);

    const QByteArray text = dict.toText();
    EXPECT_EQ(text, dict.toText());
    // The whole text is lower case, key and value encodings included.
    EXPECT_EQ(text, text.toLower());
    Dictionary read;
    read.fromText(text);
    EXPECT_EQ(keysOf(read), keysOf(dict));
    EXPECT_EQ(read.itemText("text"), "中文 text");
    EXPECT_EQ(read.item("yes").kind(), AutomationVariant::Bool);
    EXPECT_EQ(read.itemText("yes") + read.itemText("no"), "真假");
    EXPECT_EQ(read.item("date").asDate(), date);
    // The last byte 0xFF comes back as 0x00, as the cipher gives 255 and 0 the same output.
    EXPECT_EQ(read.item("bytes").asBytes(), QByteArray("\x00\x01\xFE\x00", 4));
    // Numbers come back as whole 32-bit values: 2.75 gives 2, -2.75 gives -2, and 4294967297, that
    // is 2^32 + 1, gives 1.
    EXPECT_EQ(read.itemText("fraction"), "2");
    EXPECT_EQ(read.itemText("negative"), "-2");
    EXPECT_EQ(read.itemText("beyond 32 bits"), "1");
    EXPECT_EQ(read.itemText("键"), "42");
    EXPECT_EQ(read.child("nested").itemText("x"), "1");
    // An empty nested dictionary still reads back as an object, with no entries.
    EXPECT_EQ(read.item("empty nested").kind(), AutomationVariant::Object);
    EXPECT_EQ(read.child("empty nested").count(), 0);
}

TEST(IsoDateText, KeepsTheCommonFormAndSignsTheYearsItCannotWrite)
{
    // Years 1 to 9999 are written with four digits; larger years get a "+" and more digits,
    // negative ones a "-" and four digits; UTC adds "Z", an offset adds ±hh:mm; an invalid date
    // gives empty text, and empty text reads back as the invalid date.
    const QTime time(1, 2, 3, 4);
    const struct {
        QDateTime date;
        QByteArray text;
    } cases[] = {
        {QDateTime(QDate(2020, 1, 1), QTime(8, 30, 5)), "2020-01-01T08:30:05.000"},
        {QDateTime(QDate(1, 1, 1), time, Qt::UTC), "0001-01-01T01:02:03.004Z"},
        {QDateTime(QDate(12345, 6, 7), time), "+12345-06-07T01:02:03.004"},
        {QDateTime(QDate(10000, 1, 1), time, Qt::UTC), "+10000-01-01T01:02:03.004Z"},
        {QDateTime(QDate(-44, 3, 15), time, Qt::OffsetFromUTC, -(5 * 3600 + 30 * 60)),
         "-0044-03-15T01:02:03.004-05:30"},
        {QDateTime(), ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isoDateText(c.date), c.text);
        EXPECT_EQ(dateFromIsoText(c.text), c.date) << c.text.constData();
    }
}

TEST(IsoDateText, ReadsNoDateFromAMalformedSignedYear)
{
    // Each text is refused: February 30, hour 24, year zero, a year past the int range, a
    // one-digit offset hour, a lone sign, and a date with no time.
    for (const QByteArray text :
         {"+12345-02-30T01:02:03.004", "+12345-06-07T24:02:03.004", "+0000-01-01T00:00:00.000",
          "+2147483648-01-01T00:00:00.000", "+12345-06-07T01:02:03.004+1:00", "-", "+", "+12345-06-07"})
        EXPECT_FALSE(dateFromIsoText(text).isValid()) << text.constData();
}

TEST_F(DictionaryTextTest, DatesOfEveryYearComeBack)
{
    const QTime time(23, 59, 58, 999);
    const QDateTime dates[] = {
        QDateTime(QDate(1, 1, 1), time),
        QDateTime(QDate(9999, 12, 31), time),
        QDateTime(QDate(10000, 1, 1), QTime(0, 0)),
        QDateTime(QDate(12000, 2, 29), time, Qt::UTC),
        QDateTime(QDate(-1, 12, 31), time, Qt::OffsetFromUTC, 3600),
        QDateTime(QDate(-4713, 1, 1), time),
    };
    Dictionary dict;
    for (const QDateTime &date : dates)
        dict.set(date.toString(Qt::TextDate).toUtf8(), date);
    Dictionary read;
    read.fromText(dict.toText());
    ASSERT_EQ(keysOf(read), keysOf(dict));
    for (int i = 1; i <= dict.count(); ++i) {
        const QByteArray key = dict.keyAt(i);
        EXPECT_EQ(read.item(key).asDate(), dict.item(key).asDate()) << key.constData();
        EXPECT_EQ(read.itemText(key), dict.itemText(key)) << key.constData(); // the same wall-clock time
    }
}

TEST_F(DictionaryTextTest, KeyTextDecidesTheText)
{
    Dictionary dict;
    dict.set("key", "value");
    // Key texts that differ only in case give the same text, as the cipher key folds case.
    EXPECT_EQ(dict.toText("PEMK"), dict.toText());
    EXPECT_EQ(dict.toText("tumbelix"), dict.toText("TumbeliX"));
    EXPECT_NE(dict.toText("tumbelix"), dict.toText());

    Dictionary read;
    // fromText uses the default key, so a text written under another key still gives its one
    // entry, but with a different key and value.
    read.fromText(dict.toText("tumbelix"));
    ASSERT_EQ(read.count(), 1);
    EXPECT_NE(read.keyAt(1), "key");
    EXPECT_NE(read.itemTextAt(1), "value");
}

TEST_F(DictionaryTextTest, EmptyFieldsAndLongKindsAreNotReadBack)
{
    Dictionary dict;
    // An empty key, empty text, empty bytes and an empty value all fail to come back; only "kept"
    // does.
    dict.set("", "empty key");
    dict.set("empty text", "");
    dict.set("empty bytes", byteArray({}));
    dict.set("empty value", AutomationVariant());
    dict.set("kept", "1");
    Dictionary read;
    read.fromText(dict.toText());
    EXPECT_EQ(keysOf(read), QList<QByteArray>{"kept"});

    // Kinds "10" and "-1" are not read, so neither entry appears.
    read.fromText("{" + entry("ten", "10", encodeText("v", "pemk")) + "," +
                  entry("minus", "-1", encodeText("v", "pemk")) + "}");
    EXPECT_EQ(read.count(), 0);
}

TEST_F(DictionaryTextTest, SecondLevelNestingComesApart)
{
    Dictionary inner;
    inner.set("d", "deep");
    Dictionary middle;
    // Three levels: outer.a holds middle, and middle.b holds inner ahead of middle.c.
    middle.set("b", inner.dictObject());
    middle.set("c", "after");
    Dictionary outer;
    outer.set("a", middle.dictObject());

    Dictionary read;
    read.fromText(outer.toText());
    // The first "}" ends the middle text: the innermost key is lost and what follows it moves up.
    EXPECT_EQ(keysOf(read), (QList<QByteArray>{"a", "c"}));
    EXPECT_EQ(keysOf(read.child("a")), QList<QByteArray>{"d"});
    EXPECT_EQ(read.child("a").itemText("d"), "deep");
    EXPECT_EQ(read.itemText("c"), "after");
}

TEST_F(DictionaryTextTest, ReadsWhatItCanOfAnyText)
{
    // v and w are encoded values "v" and "w", used to build the entries of the cases.
    const QByteArray v = encodeText("v", "pemk");
    const QByteArray w = encodeText("w", "pemk");
    const struct {
        const char *name;
        QByteArray text;
        QList<QByteArray> keys;
    } cases[] = {
        {"empty", "", {}},
        {"braces", "{}", {}},
        {"one brace", "}", {}},
        {"outer characters are not looked at", "x" + entry("k", "2", v) + "x", {"k"}},
        {"a later duplicate wins", "{" + entry("k", "2", v) + "," + entry("k", "2", w) + "}", {"k"}},
        {"junk between entries", "{,,zz:" + entry("k", "2", v) + ";;}", {"k"}},
        {"not hexadecimal", "{zz:2:zz}", {}},
        {"runs that never match",
         "{" + QByteArray(300'000, 'a') + ":10:" + QByteArray("a:1:{").repeated(50'000) + "}",
         {}},
    };
    // Each case starts from a dictionary that already holds "before", so the expected keys also
    // show that reading drops what was there.
    for (const auto &c : cases) {
        Dictionary read;
        read.set("before", 1); // replaced, whatever is read
        read.fromText(c.text);
        EXPECT_EQ(keysOf(read), c.keys) << c.name;
    }
    Dictionary read;
    // Two entries for "k": the later one, "w", is what is kept.
    read.fromText("{" + entry("k", "2", v) + "," + entry("k", "2", w) + "}");
    EXPECT_EQ(read.itemText("k"), "w");
}

TEST_F(DictionaryTextTest, ReadingReplacesTheObjectOthersKeepTheirs)
{
    Dictionary dict;
    dict.set("old", 1);
    // holder copies dict and shares its object; fromText gives dict a new object, so holder still
    // sees "old".
    const Dictionary holder(dict);
    dict.fromText("{}");
    EXPECT_EQ(dict.count(), 0);
    EXPECT_EQ(holder.itemText("old"), "1");
}

TEST_F(DictionaryTextTest, SelfContainingDictionaryIsWrittenOnce)
{
    Dictionary dict;
    // The dictionary holds itself; that value is written with kind 5 and empty braces, not
    // followed further.
    dict.set("self", dict.dictObject());
    EXPECT_EQ(dict.toText(), "{" + entry("self", "5", "{}") + "}");
    dict.removeAll(); // lets the object go
}

} // namespace
