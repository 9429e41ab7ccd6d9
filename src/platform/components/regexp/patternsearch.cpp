#include "platform/components/regexp/patternsearch.h"

#include <algorithm>
#include <chrono>

namespace {

// What one start position may spend before it counts as no match. The match limit is PCRE2's own default:
// compiled to machine code, a start reaches it within some tens of milliseconds.
constexpr uint32_t matchLimit = 10'000'000;
// What the starts of one call may spend together: a call ends within some tenths of a second.
constexpr uint32_t windowLimit = 10 * matchLimit;
constexpr uint32_t mostStartsPerWindow = 1 << 16;
// Nesting of backtracking and the heap it takes (KiB); only the interpreter, used where machine code
// cannot be made, has them.
constexpr uint32_t depthLimit = 1'000'000;
constexpr PCRE2_SIZE heapLimitKiB = 256 * 1024;
// The machine-code search keeps its backtracking on a stack of its own, committed as it grows: a group
// repeated a few million times fits.
constexpr PCRE2_SIZE jitStackStart = 32 * 1024;
constexpr PCRE2_SIZE jitStackMax = 64 * 1024 * 1024;
// The time a whole search has: a quarter of a second, and more for a long subject, so that only a search
// that backtracks without end is cut short, not one that just has much to read.
constexpr std::chrono::milliseconds searchTime{250};
constexpr qsizetype unitsPerExtraMillisecond = 10'000;

PCRE2_SPTR unitsOf(const QString &text)
{
    return reinterpret_cast<PCRE2_SPTR>(text.utf16());
}

TextSpan spanOf(const PCRE2_SIZE *pair)
{
    if (pair[0] == PCRE2_UNSET)
        return {};
    return {qsizetype(pair[0]), qsizetype(pair[1] - pair[0])};
}

PatternMatch matchOf(const PCRE2_SIZE *ovector, int groupCount)
{
    PatternMatch match{spanOf(ovector), {}};
    match.groups.reserve(groupCount);
    for (int group = 1; group <= groupCount; ++group)
        match.groups.append(spanOf(ovector + 2 * group));
    return match;
}

} // namespace

PatternSearch::PatternSearch(const pcre2_code *code, bool jitCompiled, int groupCount, const QString &subject)
    : m_code(code)
    , m_groupCount(groupCount)
    , m_subject(subject)
    , m_data(pcre2_match_data_create_from_pattern(code, nullptr))
    , m_context(pcre2_match_context_create(nullptr))
    , m_deadline(searchTime + std::chrono::milliseconds(subject.size() / unitsPerExtraMillisecond))
{
    if (!m_context)
        return;
    pcre2_set_depth_limit(m_context.get(), depthLimit);
    pcre2_set_heap_limit(m_context.get(), heapLimitKiB);
    if (jitCompiled) {
        m_stack.reset(pcre2_jit_stack_create(jitStackStart, jitStackMax, nullptr));
        // Without a stack of its own the search runs on PCRE2's small default one.
        pcre2_jit_stack_assign(m_context.get(), nullptr, m_stack.get());
    }
}

QList<PatternMatch> PatternSearch::matches(bool all)
{
    QList<PatternMatch> found;
    if (!m_data || !m_context)
        return found;
    for (PCRE2_SIZE from = 0; from <= PCRE2_SIZE(m_subject.size());) {
        std::optional<PatternMatch> match = matchFrom(from);
        if (!match)
            break;
        found.append(std::move(*match));
        if (!all)
            break;
        // After an empty match the search goes on one character further.
        const TextSpan &whole = found.constLast().whole;
        const auto end = PCRE2_SIZE(whole.start + whole.length);
        from = whole.length > 0 ? end : afterCharacter(end);
    }
    return found;
}

std::optional<PatternMatch> PatternSearch::matchFrom(PCRE2_SIZE from)
{
    const auto size = PCRE2_SIZE(m_subject.size());
    while (!m_deadline.hasExpired()) {
        const PCRE2_SIZE last = lastStart(from);
        pcre2_set_offset_limit(m_context.get(), last);
        pcre2_set_match_limit(m_context.get(), limitPerStart());
        const int result =
            pcre2_match(m_code, unitsOf(m_subject), size, from, 0, m_data.get(), m_context.get());
        if (result == PCRE2_ERROR_MATCHLIMIT && m_window > 1) {
            // A start may need more than its share of the window: again with fewer starts, each given more.
            m_window /= 2;
            continue;
        }
        m_window = std::min(2 * m_window, mostStartsPerWindow);
        if (result >= 0)
            return matchOf(pcre2_get_ovector_pointer(m_data.get()), m_groupCount);
        if (result != PCRE2_ERROR_NOMATCH || last == size)
            break; // no further match, or a start that reached its limit
        from = afterCharacter(last);
    }
    return std::nullopt;
}

PCRE2_SIZE PatternSearch::lastStart(PCRE2_SIZE from) const
{
    return std::min(PCRE2_SIZE(m_subject.size()), from + m_window - 1);
}

uint32_t PatternSearch::limitPerStart() const
{
    return std::min(matchLimit, windowLimit / m_window);
}

// The index just past the character at `index`, a surrogate pair being one character.
PCRE2_SIZE PatternSearch::afterCharacter(PCRE2_SIZE index) const
{
    const auto i = qsizetype(index);
    if (i + 1 < m_subject.size() && m_subject.at(i).isHighSurrogate() && m_subject.at(i + 1).isLowSurrogate())
        return index + 2;
    return index + 1;
}
