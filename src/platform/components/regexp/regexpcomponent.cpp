/*
 * Gives script code a regular-expression object. The pattern and flag setters discard the compiled
 * form, and compiled() rebuilds it on the next test, execute or replace, then reuses it. A pattern
 * that fails to compile stays failed until a setter changes it, so test gives false, execute gives
 * null and replace gives the text unchanged.
 */
#include "platform/components/regexp/regexpcomponent.h"
#include "platform/components/componentvocabulary.h"

#include "platform/automation/componentregistry.h"
#include "platform/components/regexp/matchcollection.h"
#include "platform/components/regexp/replacementtext.h"

RegExpComponent::RegExpComponent(QObject *parent)
    : QObject(parent)
{
}

void RegExpComponent::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    forgetCompiled();
}

void RegExpComponent::setIgnoreCase(bool ignoreCase)
{
    m_ignoreCase = ignoreCase;
    forgetCompiled();
}

void RegExpComponent::setMultiline(bool multiline)
{
    m_multiline = multiline;
    forgetCompiled();
}

const CompiledPattern *RegExpComponent::compiled()
{
    // A failed compile also counts as current, so a bad pattern is compiled once per change, not
    // once per call.
    if (!m_compiledIsCurrent) {
        m_compiled = CompiledPattern::compile(m_pattern, m_ignoreCase, m_multiline);
        m_compiledIsCurrent = true;
    }
    return m_compiled ? &*m_compiled : nullptr;
}

bool RegExpComponent::test(const QString &text)
{
    const CompiledPattern *pattern = compiled();
    // Only the first match matters here, so the search stops there even for a global expression.
    return pattern && !pattern->find(text, false).isEmpty();
}

QObject *RegExpComponent::execute(const QString &text)
{
    const CompiledPattern *pattern = compiled();
    return pattern ? new MatchCollection(text, pattern->find(text, m_global)) : nullptr;
}

QString RegExpComponent::replace(const QString &text, const QString &replacement)
{
    const CompiledPattern *pattern = compiled();
    if (!pattern)
        return text;
    QString replaced;
    qsizetype copied = 0;
    // Each pass copies the text between the previous match and this one, then the replacement.
    // Example: "abcabc", pattern "b", global: the matches at 1 and 4 move copied from 0 to 2 to 5,
    // giving a, R, ca, R and then c.
    for (const PatternMatch &match : pattern->find(text, m_global)) {
        replaced += QStringView(text).mid(copied, match.whole.start - copied);
        replaced += replacementText(replacement, text, match);
        copied = match.whole.start + match.whole.length;
    }
    return replaced.append(QStringView(text).mid(copied));
}

void registerRegExpComponent()
{
    ComponentRegistry::add(ProgId::regExp, [] { return new RegExpComponent; });
}
