/*
 * Holds the matches of one search of a subject; item makes a new RegExpMatch on every call and
 * gives null outside 0 to count() - 1.
 */
#include "platform/components/regexp/matchcollection.h"

#include "platform/components/regexp/regexpmatch.h"

MatchCollection::MatchCollection(const QString &subject, QList<PatternMatch> matches)
    : m_subject(subject)
    , m_matches(std::move(matches))
{
}

QObject *MatchCollection::item(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return new RegExpMatch(m_subject, m_matches.at(index));
}
