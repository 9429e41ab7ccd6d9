/*
 * Reads and writes a dictionary as text of the form {key:kind:value,...}, every key and most
 * values enciphered with a key text and written as hexadecimal. toText walks keys() and items()
 * side by side and writes a nested dictionary inline in braces, while fromText splits the text
 * with entryPattern through a RegexObject and sets each entry back by its kind. Both methods let
 * pending events run between entries.
 */
#include "objects/dictionary.h"

#include "objects/dictionarytext.h"
#include "objects/regexobject.h"
#include "objects/numberformat.h"
#include "platform/toolkit/textnumber.h"

#include <QCoreApplication>

namespace {

// An entry of the text form: key, one-character kind and a nested text in braces, or key, kind and value.
// The lazy "\{.*?\}" ends at the first "}", which is why nesting deeper than one level comes apart.
constexpr char entryPattern[] = "([0-9a-f]+?):(\\d):(\\{.*?\\})|([0-9a-f]+?):(\\d):([0-9a-f]+)";

// Group numbers of entryPattern: the first three belong to the nested alternative, the last three
// to the flat one, so a match fills only one set of three.
enum EntryGroup { NestedKey = 1, NestedKind, NestedText, Key, Kind, Value };

} // namespace

QByteArray Dictionary::toText(const QByteArray &keyText) const
{
    // A fresh path: the walk starts with no object yet open.
    Path path;
    return toText(keyText, path);
}

QByteArray Dictionary::toText(const QByteArray &keyText, Path &path) const
{
    const AutomationVariant keyArray = keys();
    const AutomationVariant valueArray = items();
    // The path holds every dictionary object now being written, outermost first. A dictionary that
    // holds itself, directly or deeper, is written as "{}" rather than without end; the object is
    // removed again at the end so a sibling can repeat it.
    path.append(m_dict.object());
    Dictionary nested;
    QByteArray text = "{";
    for (int i = 1; i <= keyArray.arrayCount(); ++i) {
        QCoreApplication::processEvents();
        const AutomationVariant value = valueArray.asVariant(i);
        // keys() and items() are read as arrays counted from 1. The kind is written as plain
        // decimal, not enciphered.
        text += encodeText(keyArray.asText(i), keyText) + ':' + QByteArray::number(value.kind()) + ':';
        switch (value.kind()) {
        case AutomationVariant::Bool:
            // A boolean is the one value written as plain "1" or "0".
            text += value.asBool() ? '1' : '0';
            break;
        case AutomationVariant::Object:
            if (path.contains(value.asObject().object())) {
                text += "{}";
            } else {
                // One Dictionary is reattached for each nested object, and its own call keeps the
                // shared path up to date.
                nested.attach(value.asObject());
                text += nested.toText(keyText, path);
            }
            break;
        case AutomationVariant::NumberArray:
            text += hexEncode(encipher(value.asBytes(), keyText));
            break;
        case AutomationVariant::Date:
            text += encodeText(isoDateText(value.asDate()), keyText);
            break;
        default:
            text += encodeText(value.asText(), keyText);
        }
        text += ',';
    }
    // Without this an empty dictionary would come out as "{" followed by "}" with nothing to chop,
    // which is correct; with entries it drops the trailing comma.
    if (text.endsWith(','))
        text.chop(1);
    path.removeLast();
    return text + '}';
}

void Dictionary::fromText(const QByteArray &text, const QByteArray &keyText)
{
    // Clears the dictionary first, so the result holds only what the text gives.
    createDict();
    // The outer braces, whatever they are.
    const QByteArray entries = text.size() >= 2 ? text.sliced(1, text.size() - 2) : text;
    RegexObject reader;
    reader.compile(entryPattern);
    const int entryCount = reader.execute(entries);
    Dictionary nested;
    for (int m = 1; m <= entryCount; ++m) {
        QCoreApplication::processEvents();
        const auto group = [&](EntryGroup g) { return reader.subMatch(m, g); };
        // For a nested match the flat Kind group is empty, so kind reads 0 and the nested test
        // below decides.
        const int kind = truncatedToInt(leadingNumber(group(Kind)));
        if (kind == 0 && group(NestedKind) == "5") {
            // A fresh object per nested entry: fromText starts on a new one.
            nested.fromText(group(NestedText), keyText);
            set(decodeText(group(NestedKey), keyText), nested.dictObject());
            continue;
        }
        const QByteArray key = decodeText(group(Key), keyText);
        const QByteArray value = group(Value);
        switch (kind) {
        case AutomationVariant::Date:
            set(key, dateFromIsoText(decodeText(value, keyText)));
            break;
        case AutomationVariant::Bool:
            set(key, value == "1");
            break;
        case AutomationVariant::NumberArray: {
            AutomationVariant bytes;
            // Decipher gives 255 back as 0, so a byte of 255 in a written array comes back as 0.
            bytes.assign(decipher(hexDecode(value), keyText), AutomationVariant::Bytes::AsByteArray);
            set(key, bytes);
            break;
        }
        case AutomationVariant::Number:
            set(key, int(low32BitsOf(leadingNumber(decodeText(value, keyText)))));
            break;
        default:
            set(key, decodeText(value, keyText));
        }
    }
}
