#include "lyrics/lyrictimeline.h"
#include "radio/songanswer.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray timeTag(char open, int ms, char close)
{
    const int seconds = ms / 1000;
    return open + QByteArray::number(seconds / 60).rightJustified(2, '0') + ':' +
           QByteArray::number(seconds % 60).rightJustified(2, '0') + '.' +
           QByteArray::number(ms % 1000 / 10).rightJustified(2, '0') + close;
}

// A lyric of about 30 KB: a line every two seconds, mixed Chinese and Latin text; with `words`, each line
// also carries a word tag before each of its four words, as enhanced LRC does.
QByteArray longLyric(bool words)
{
    QByteArray lyric = "[ti:雨一直下]\r\n[ar:某人]\r\n[offset:+100]\r\n";
    for (int ms = 350; lyric.size() < 30 * 1024; ms += 2000) {
        const QByteArray line[] = {"第" + QByteArray::number(ms / 1000) + "句 ", "the rain ",
                                   "keeps falling ", "雨一直下"};
        lyric += timeTag('[', ms, ']');
        for (int word = 0; word < 4; ++word)
            lyric += (words ? timeTag('<', ms + word * 400, '>') : QByteArray()) + line[word];
        lyric += "\r\n";
    }
    return lyric;
}

// The lyrics answer as the service sends it: the lyric in a JSON string, its line ends escaped.
QByteArray lyricsAnswer(const QByteArray &lyric)
{
    QByteArray escaped = lyric;
    escaped.replace("\r\n", "\\r\\n");
    return R"({"lyric":")" + escaped + R"(","name":"雨一直下","sid":"1001"})";
}

// The baseline: the lookup the tick made twice a second until now, of one "mm:ss" key in the raw answer
// (the piece of the key's last occurrence, its text after the last "]", up to the escaped line end).
QByteArray lookUpKey(QByteArrayView answer, QByteArrayView key)
{
    const qsizetype hit = answer.lastIndexOf(key);
    if (hit < 0)
        return {};
    const qsizetype tail = hit + key.size();
    const qsizetype nextTag = answer.indexOf('[', tail);
    const QByteArrayView piece = answer.sliced(tail, (nextTag < 0 ? answer.size() : nextTag) - tail);
    const qsizetype close = piece.lastIndexOf(']');
    const qsizetype end = close < 0 ? -1 : piece.indexOf("\\r\\n", close);
    return end < 0 ? QByteArray() : piece.sliced(close + 1, end - close - 1).toByteArray();
}

void BM_LookUpOneKeyInTheAnswer(benchmark::State &state)
{
    const QByteArray answer = lyricsAnswer(longLyric(false));
    int second = 0;
    for (auto _ : state) {
        const int s = second++ % 600;
        const QByteArray key = QByteArray::number(s / 60).rightJustified(2, '0') + ':' +
                               QByteArray::number(s % 60).rightJustified(2, '0');
        benchmark::DoNotOptimize(lookUpKey(answer, key));
    }
}
BENCHMARK(BM_LookUpOneKeyInTheAnswer)->Unit(benchmark::kMicrosecond);

// What the client does once per lyrics answer: the decoded lyric from the answer, then its timeline.
void BM_ParseTimelineFromTheAnswer(benchmark::State &state)
{
    const QByteArray answer = lyricsAnswer(longLyric(state.range(0) != 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(LyricTimeline::parse(readLyric(answer)));
    state.SetBytesProcessed(state.iterations() * answer.size());
}
BENCHMARK(BM_ParseTimelineFromTheAnswer)->ArgName("words")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ParseTimeline(benchmark::State &state)
{
    const QByteArray lyric = longLyric(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(LyricTimeline::parse(lyric));
    state.SetBytesProcessed(state.iterations() * lyric.size());
}
BENCHMARK(BM_ParseTimeline)->ArgName("words")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The per-position step of the tick: the line of the position and the time of the next one.
void BM_TimelineLookup(benchmark::State &state)
{
    const LyricTimeline timeline = LyricTimeline::parse(longLyric(true));
    const qint64 span = timeline.entries().back().timeMs + 5000;
    qint64 position = 0;
    for (auto _ : state) {
        position = (position + 7919) % span;
        benchmark::DoNotOptimize(timeline.entryAt(position));
        benchmark::DoNotOptimize(timeline.nextTimeAfter(position));
    }
    state.counters["entries"] = double(timeline.entries().size());
}
BENCHMARK(BM_TimelineLookup)->Unit(benchmark::kNanosecond);

} // namespace
