/*
 * Times the Dictionary's text form in both directions, its sort by key, and the neighbour-exchange
 * ordering of sort numbers beside std::stable_sort. The text benchmarks use fillMixed's entries of
 * five kinds, and the sort benchmarks use randomKeys, whose fixed seed gives every run the same
 * keys. Work that only prepares data runs before the loop or with timing paused, so each reported
 * time covers the one call under test.
 */
#include "objects/dictionary.h"
#include "objects/exchangeorder.h"
#include "objects/keysortnumber.h"
#include "platform/components/dictionary/dictionarycomponent.h"
#include "platform/components/regexp/regexpcomponent.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>

namespace {

// Each benchmark calls this before it makes a Dictionary, registering the regular expression and
// dictionary components.
void registerComponents()
{
    registerRegExpComponent();
    registerDictionaryComponent();
}

// Entries of every kind the text form writes, cycling through texts, numbers, bools, dates and bytes.
void fillMixed(Dictionary &dict, int entries)
{
    const QDateTime date(QDate(2020, 1, 1), QTime(8, 30, 5));
    for (int i = 0; i < entries; ++i) {
        const QByteArray key = "entry " + QByteArray::number(i);
        // The kind is picked by i % 5: entry 7 gives 7 % 5 = 2, so it holds the bool 7 % 2 == 0,
        // which is false.
        switch (i % 5) {
        case 0:
            dict.set(key, "歌曲 song title " + QByteArray::number(i));
            break;
        case 1:
            dict.set(key, i * 1.5);
            break;
        case 2:
            dict.set(key, i % 2 == 0);
            break;
        case 3:
            dict.set(key, date.addSecs(i));
            break;
        default: {
            AutomationVariant bytes;
            bytes.assign(QByteArray(16, char(i)), AutomationVariant::Bytes::AsByteArray);
            dict.set(key, bytes);
        }
        }
    }
}

void BM_ToText(benchmark::State &state)
{
    registerComponents();
    Dictionary dict;
    fillMixed(dict, int(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray text = dict.toText();
        // The text sizes summed over all iterations give the bytes-per-second rate.
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ToText)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_FromText(benchmark::State &state)
{
    registerComponents();
    Dictionary source;
    fillMixed(source, int(state.range(0)));
    const QByteArray text = source.toText();
    Dictionary dict;
    for (auto _ : state)
        dict.fromText(text);
    state.SetBytesProcessed(state.iterations() * text.size());
    // The count after the last load, shown so it can be checked against the number of entries
    // asked for.
    state.counters["entries"] = dict.count();
}
BENCHMARK(BM_FromText)->Arg(10'000)->Unit(benchmark::kMillisecond);

// Keys of letters, digits and hanzi of both levels, in random order.
QList<QByteArray> randomKeys(int count)
{
    static const QList<QByteArray> pieces = {"a",  "Z",  "7",  "中", "文", "啊",
                                             "亍", "齄", "歌", "42", "x",  "长"};
    QRandomGenerator random(42);
    QList<QByteArray> keys;
    for (int i = 0; i < count; ++i) {
        QByteArray key;
        // bounded(1, 5) yields 1 to 4 pieces, and the index appended below keeps every key
        // distinct even when two draws match.
        for (int n = int(random.bounded(1, 5)); n > 0; --n)
            key += pieces.at(random.bounded(int(pieces.size())));
        keys.append(key + QByteArray::number(i)); // unique
    }
    return keys;
}

QList<double> sortNumbersOf(const QList<QByteArray> &keys)
{
    QList<double> numbers;
    for (const QByteArray &key : keys)
        numbers.append(keySortNumber(key));
    return numbers;
}

void BM_SortByKey(benchmark::State &state)
{
    registerComponents();
    const QList<QByteArray> keys = randomKeys(int(state.range(0)));
    Dictionary dict;
    for (auto _ : state) {
        // Rebuilding the dictionary is paused, so only sortByKey is timed.
        state.PauseTiming();
        dict.createDict();
        for (const QByteArray &key : keys)
            dict.set(key, 1);
        state.ResumeTiming();
        dict.sortByKey();
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
}
BENCHMARK(BM_SortByKey)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

QList<qsizetype> stableSortOrder(const QList<double> &numbers)
{
    // Indices 0 to n-1 are ordered by their numbers, and equal numbers keep their input order:
    // numbers {3, 1, 3} give {1, 0, 2}.
    QList<qsizetype> order(numbers.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return numbers[a] < numbers[b]; });
    return order;
}

// The ordering step alone, on the keys' sort numbers, timed against std::stable_sort of the same numbers
// in the same iterations: "ratio_to_stable_sort" is how many times as long the exchange order takes.
void BM_NeighbourExchangeOrder(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const QList<double> numbers = sortNumbersOf(randomKeys(int(state.range(0))));
    Clock::duration exchange{};
    Clock::duration stableSort{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(neighbourExchangeOrder(numbers));
        const Clock::time_point exchanged = Clock::now();
        benchmark::DoNotOptimize(stableSortOrder(numbers));
        stableSort += Clock::now() - exchanged;
        exchange += exchanged - start;
        // With manual time, the reported time is the exchange order alone; the stable sort is only
        // tallied for the ratio.
        state.SetIterationTime(std::chrono::duration<double>(exchanged - start).count());
    }
    state.SetItemsProcessed(state.iterations() * numbers.size());
    // The one-tick floor keeps the ratio finite if the stable sort measured as zero.
    state.counters["ratio_to_stable_sort"] =
        std::chrono::duration<double>(exchange) / std::max(stableSort, Clock::duration(1));
}
BENCHMARK(BM_NeighbourExchangeOrder)->Arg(1'000)->Arg(10'000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
