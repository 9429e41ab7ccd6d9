#include "platform/components/regexp/compiledpattern.h"

#include "platform/components/regexp/javascriptpattern.h"
#include "platform/components/regexp/patternsearch.h"

namespace {

// The JavaScript flavour, see the class comment. Invalid UTF-16 in a subject (a lone surrogate) simply
// never matches a character. The offset limit lets a search hand PCRE2 its start positions a window at a
// time.
constexpr uint32_t javaScriptOptions = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_ALT_BSUX |
                                        PCRE2_MATCH_UNSET_BACKREF | PCRE2_ALLOW_EMPTY_CLASS |
                                        PCRE2_DOLLAR_ENDONLY | PCRE2_USE_OFFSET_LIMIT;

} // namespace

CompiledPattern::CompiledPattern(Pcre2Code code, bool jitCompiled)
    : m_code(std::move(code))
    , m_jitCompiled(jitCompiled)
{
    uint32_t captures = 0;
    pcre2_pattern_info(m_code.get(), PCRE2_INFO_CAPTURECOUNT, &captures);
    m_groupCount = int(captures);
}

std::optional<CompiledPattern> CompiledPattern::compile(const QString &pattern, bool ignoreCase,
                                                        bool multiline)
{
    const Pcre2CompileContext context(pcre2_compile_context_create(nullptr));
    if (!context)
        return std::nullopt;
    // Both CR and LF end a line for "^" and "$" in multiline mode.
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANYCRLF);
    const uint32_t options =
        javaScriptOptions | (ignoreCase ? PCRE2_CASELESS : 0) | (multiline ? PCRE2_MULTILINE : 0);
    const QString pcre2Pattern = pcre2PatternOf(pattern);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    Pcre2Code code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pcre2Pattern.utf16()),
                                 PCRE2_SIZE(pcre2Pattern.size()), options, &error, &errorOffset,
                                 context.get()));
    if (!code)
        return std::nullopt;
    const bool jitCompiled = pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE) == 0;
    return CompiledPattern(std::move(code), jitCompiled);
}

QList<PatternMatch> CompiledPattern::find(const QString &subject, bool all) const
{
    return PatternSearch(m_code.get(), m_jitCompiled, m_groupCount, subject).matches(all);
}
