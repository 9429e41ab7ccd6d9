#include "objects/regexobject.h"

#include "platform/toolkit/markersearch.h"

#include <QList>
#include <QSet>

#include <new>
#include <optional>

namespace {

// Every occurrence of `found` replaced, from left to right, never one that begins inside a character;
// nothing when the result would be longer than RegexObject::maxReplacedBytes.
std::optional<QByteArray> replacedEverywhere(const QByteArray &text, const QByteArray &found,
                                             const QByteArray &replacement, bool caseSensitive)
{
    // Folding ASCII letters keeps every byte where it was, so positions in the folded text hold for both.
    const QByteArray searched = caseSensitive ? text : text.toLower();
    const QByteArray marker = caseSensitive ? found : found.toLower();
    QByteArray result;
    qsizetype copied = 0;
    const auto fits = [&](qsizetype more) { return result.size() + more <= RegexObject::maxReplacedBytes; };
    for (qsizetype at = findMarker(searched, marker, 0); at >= 0; at = findMarker(searched, marker, copied)) {
        if (!fits(at - copied + replacement.size()))
            return std::nullopt;
        result += QByteArrayView(text).sliced(copied, at - copied);
        result += replacement;
        copied = at + marker.size();
    }
    if (!fits(text.size() - copied))
        return std::nullopt;
    return result.append(QByteArrayView(text).sliced(copied));
}

// The texts of the first `count` matches, each once in the order first found, texts that differ only in
// the case of ASCII letters counting as one unless the comparison is case-sensitive. Empty ones are left
// out: searching for empty text would find it everywhere.
QList<QByteArray> distinctMatchTexts(const RegexObject &regex, int count, bool caseSensitive)
{
    QList<QByteArray> texts;
    QSet<QByteArray> seen;
    for (int i = 1; i <= count; ++i) {
        const QByteArray found = regex.matchValue(i);
        const QByteArray compared = caseSensitive ? found : found.toLower();
        if (!found.isEmpty() && !seen.contains(compared)) {
            seen.insert(compared);
            texts.append(found);
        }
    }
    return texts;
}

} // namespace

RegexObject::~RegexObject()
{
    m_regex.clear();
    m_matches.clear();
    m_apartment.leaveAll();
}

RegexObject::RegexObject(const RegexObject &other)
    : m_regex(other.m_regex)
    , m_matches(other.m_matches)
{
}

bool RegexObject::compile(const QByteArray &pattern, bool caseSensitive, bool global)
{
    m_apartment.enter();
    m_regex.clear();
    return m_regex.create(ProgId::regExp) && m_regex.write("pattern", pattern) &&
           m_regex.write("ignorecase", !caseSensitive) && m_regex.write("global", global);
}

bool RegexObject::test(const QByteArray &text) const
{
    return !m_regex.isEmpty() && m_regex.callBool("test", {text});
}

int RegexObject::execute(const QByteArray &text)
{
    if (m_regex.isEmpty())
        return 0;
    m_matches.clear();
    m_matches = m_regex.callObject("Execute", {text});
    return truncatedToInt(m_matches.readNumber("count"));
}

AutomationObject RegexObject::matchObject(int match) const
{
    if (m_regex.isEmpty() || m_matches.isEmpty() || match < 1)
        return {};
    return m_matches.readObject("item", {match - 1});
}

QByteArray RegexObject::matchValue(int match) const
{
    return matchObject(match).callText("Value");
}

int RegexObject::subMatchCount(int match) const
{
    return truncatedToInt(matchObject(match).readObject("SubMatches").readNumber("count"));
}

QByteArray RegexObject::subMatch(int match, int group) const
{
    if (group < 1)
        return {};
    return matchObject(match).readObject("SubMatches").callText("item", {group - 1});
}

QByteArray RegexObject::replace(const QByteArray &text, const QByteArray &replacement, bool caseSensitive)
{
    try {
        const int count = execute(text);
        if (text.size() > maxReplacedBytes)
            return {};
        QByteArray current = text;
        // Once per distinct text: another pass for the same text would find only what the replacement put in.
        for (const QByteArray &found : distinctMatchTexts(*this, count, caseSensitive)) {
            std::optional<QByteArray> replaced =
                replacedEverywhere(current, found, replacement, caseSensitive);
            if (!replaced)
                return {};
            current = std::move(*replaced);
        }
        return current;
    } catch (const std::bad_alloc &) {
        // Memory ran out short of the limit: the call fails as an oversized one does.
        return {};
    }
}
