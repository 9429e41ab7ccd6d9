/*
 * Exposes one match. Its group list is built only when first asked for and is parented to the
 * match, so later reads return that same object.
 */
#include "platform/components/regexp/regexpmatch.h"

#include "platform/components/regexp/submatches.h"

RegExpMatch::RegExpMatch(const QString &subject, const PatternMatch &match)
    : m_subject(subject)
    , m_match(match)
{
}

QObject *RegExpMatch::subMatches()
{
    if (!m_subMatches)
        m_subMatches = new SubMatches(m_subject, m_match, this);
    return m_subMatches;
}
