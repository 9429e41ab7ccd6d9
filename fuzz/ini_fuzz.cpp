// The INI round trip: any file loads and saves again with every line it had, every entry in it can be
// read and written back, and every name and value that setValue accepts reads back, as it is stored,
// after a save and a load.
#include "platform/toolkit/inidocument.h"
#include "platform/toolkit/inisyntax.h"
#include "platform/toolkit/legacytext.h"

#include <QByteArray>
#include <QList>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

using EntryName = std::pair<QByteArray, QByteArray>; // section and key, lower-cased

// Stops the run with the rule that broke.
void require(bool condition, const char *rule)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken: %s\n", rule);
    std::abort();
}

// The lines of a text as any reader splits them.
QList<QByteArray> linesOf(QByteArray text)
{
    text.replace("\r\n", "\n").replace('\r', '\n');
    QList<QByteArray> lines = text.split('\n');
    if (lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

bool isAscii(const QByteArray &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](char c) { return uchar(c) < 0x80; });
}

// What the file says as text: the document must keep every one of these lines. The byte order marks at
// its start say UTF-8 and are dropped. A line that is not UTF-8 is GB18030, decoded on its own as if more
// text followed it (a sequence cut short at its end is not the end of the file); the whole file is GB18030
// when such lines outnumber those of non-ASCII UTF-8 and no byte order mark says UTF-8.
QByteArray decoded(QByteArray file)
{
    bool markedUtf8 = false;
    for (; file.startsWith("\xEF\xBB\xBF"); markedUtf8 = true)
        file.remove(0, 3);
    const QList<QByteArray> lines = linesOf(file);
    const auto legacyLines = std::count_if(lines.cbegin(), lines.cend(),
                                           [](const QByteArray &line) { return !line.isValidUtf8(); });
    const auto utf8Lines = std::count_if(lines.cbegin(), lines.cend(), [](const QByteArray &line) {
        return line.isValidUtf8() && !isAscii(line);
    });
    if (!markedUtf8 && legacyLines > utf8Lines)
        return gb18030ToUtf8(file);
    QByteArray text;
    for (const QByteArray &line : lines)
        text.append(line.isValidUtf8() ? line : gb18030ToUtf8(line + "\n\n\n").chopped(3)).append('\n');
    return text;
}

// The first value of every entry of a saved text, by its names.
std::map<EntryName, QByteArray> entriesOf(const QByteArray &text)
{
    std::map<EntryName, QByteArray> entries;
    QByteArray section;
    for (const QByteArray &line : linesOf(text)) {
        const IniSyntax::Line parsed = IniSyntax::parse(line);
        if (parsed.kind == IniSyntax::Line::Kind::Section)
            section = parsed.name.toByteArray().toLower();
        else if (parsed.kind == IniSyntax::Line::Kind::Entry)
            entries.try_emplace({section, parsed.name.toByteArray().toLower()}, parsed.value.toByteArray());
    }
    return entries;
}

void requireEveryEntryReads(const IniDocument &document, const QByteArray &text)
{
    for (const auto &[name, value] : entriesOf(text)) {
        require(document.value(name.first, name.second) == value, "every entry of the file reads");
        require(IniSyntax::storableValue(value) == value, "every value read can be written as it is");
    }
}

// Saved, loaded and saved again: the same text, valid UTF-8, nothing added.
IniDocument reloaded(const QByteArray &saved)
{
    require(saved.isValidUtf8(), "saved as UTF-8");
    std::optional<IniDocument> document = IniDocument::fromFileBytes(saved);
    require(document.has_value() && document->text() == saved, "a reload saves the same text");
    return std::move(*document);
}

// A value that setValue must store as it is: what it changes are invalid UTF-8, line breaks and blanks
// at either end.
bool isPlainValue(const QByteArray &value)
{
    for (QByteArrayView blank : {" ", "\t", "\xEF\xBB\xBF"}) {
        if (value.startsWith(blank) || value.endsWith(blank))
            return false;
    }
    return value.isValidUtf8() && !value.contains('\r') && !value.contains('\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider input(bytes, size);
    const std::string fileText = input.ConsumeRandomLengthString();
    const QByteArray file(fileText.data(), qsizetype(fileText.size()));
    std::optional<IniDocument> document = IniDocument::fromFileBytes(file);
    if (!document)
        return 0;

    const QByteArray saved = document->text();
    require(linesOf(saved) == linesOf(decoded(file)), "every line is kept");
    requireEveryEntryReads(*document, saved);
    requireEveryEntryReads(reloaded(saved), saved);

    std::map<EntryName, QByteArray> written;
    for (int step = 0; step < 8 && input.remaining_bytes() > 0; ++step) {
        const std::string section = input.ConsumeRandomLengthString(24);
        const std::string key = input.ConsumeRandomLengthString(24);
        const QByteArray value = QByteArray::fromStdString(input.ConsumeRandomLengthString(48));
        const QByteArray before = document->text();
        if (!document->setValue(section, key, value)) {
            require(document->text() == before, "a refused value changes nothing");
            continue;
        }
        require(IniSyntax::isStorableSection(section) && IniSyntax::isStorableKey(key),
                "only storable names");
        const QByteArray readBack = document->value(section, key);
        require(readBack == IniSyntax::storableValue(value), "a value reads back as it is stored");
        require(!isPlainValue(value) || readBack == value, "a plain value is stored as it is");
        written[{QByteArray::fromStdString(section).toLower(), QByteArray::fromStdString(key).toLower()}] =
            readBack;
    }
    const IniDocument after = reloaded(document->text());
    for (const auto &[name, value] : written)
        require(after.value(name.first, name.second) == value, "a value written reads back after a reload");
    return 0;
}
