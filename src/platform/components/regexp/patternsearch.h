#pragma once

#include "platform/components/regexp/compiledpattern.h"
#include "platform/components/regexp/pcre2handles.h"

#include <QDeadlineTimer>
#include <QList>
#include <QString>

#include <optional>

// One search of a subject by a compiled pattern, bounded in the work of each start position and in the
// time of the whole search.
//
// PCRE2 counts its match limit afresh at every start position, so one call over a long subject is bounded by
// nothing but the subject's length. The search therefore hands PCRE2 a window of start positions at a time,
// with a limit per start that keeps every call short, and looks at its deadline between calls.
//
// The price: within one call PCRE2 remembers how far a leading repeat got and skips the starts it covers;
// every window starts that afresh. A long run that fails from every start, which one call crosses at once,
// costs a window's first start each time, so such a run of over some 100,000 characters can use up
// the search's time.
class PatternSearch {
public:
    PatternSearch(const pcre2_code *code, bool jitCompiled, int groupCount, const QString &subject);

    // The matches as CompiledPattern::find gives them.
    QList<PatternMatch> matches(bool all);

private:
    // The first match at `from` or later; nothing when there is none or the search has to end.
    std::optional<PatternMatch> matchFrom(PCRE2_SIZE from);
    // The last start position of the next call.
    PCRE2_SIZE lastStart(PCRE2_SIZE from) const;
    uint32_t limitPerStart() const;
    PCRE2_SIZE afterCharacter(PCRE2_SIZE index) const;

    const pcre2_code *m_code;
    int m_groupCount;
    const QString &m_subject;
    Pcre2MatchData m_data;
    Pcre2MatchContext m_context;
    Pcre2JitStack m_stack;
    QDeadlineTimer m_deadline;
    // The start positions of a call: it widens while calls pass and narrows when one reaches its limit, so a
    // pattern costly at every start is searched in small windows and any other in large ones.
    uint32_t m_window = 1;
};
