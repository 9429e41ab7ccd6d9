#pragma once

#include "platform/components/regexp/compiledpattern.h"

#include <QList>
#include <QObject>
#include <QString>

// The matches one Execute found, in the order found; item(0) is the first.
//
// The collection keeps only where each match lies. Every item is a new match object of the caller's,
// holding what it shows, so reading the matches of a long text one by one costs one object at a time.
class MatchCollection : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count)

public:
    MatchCollection(const QString &subject, QList<PatternMatch> matches);

    int count() const { return int(m_matches.size()); }
    // A new RegExpMatch, owned by the caller; null for an index out of range.
    Q_INVOKABLE QObject *item(int index) const;

private:
    QString m_subject;
    QList<PatternMatch> m_matches;
};
