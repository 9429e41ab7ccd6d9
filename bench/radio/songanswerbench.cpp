/*
 * Compares reading a 20-song playlist answer through readPlaylistSong with nine cutBetween marker
 * cuts, each passed through decodeJsonString, on the very same answer. Both report bytes of answer
 * per second, so their rates compare directly.
 */
#include "radio/cutbetween.h"
#include "radio/jsonstring.h"
#include "radio/songanswer.h"

#include <benchmark/benchmark.h>

namespace {

// A playlist answer of 20 songs in the markers' key order, each with its slashes escaped, a nested
// formats object and the service's other keys.
QByteArray twentySongs()
{
    QByteArray songs;
    for (int n = 0; n < 20; ++n) {
        // Ids run from 1001 to 1020, and each id also goes into the album path, title, picture and
        // url, so every song's fields differ.
        const QByteArray id = QByteArray::number(1001 + n);
        // Commas go only between songs, none before the first.
        if (n > 0)
            songs += ',';
        songs +=
            R"({"alert_msg":"","album":"\/subject\/)" + id + R"(\/","ssid":"9b1f","title":"晨光 )" + id +
            R"(","sid":")" + id +
            R"(","sha256":"0f3c9a4b8e7d6c5b4a39281706f5e4d3c2b1a09f8e7d6c5b4a3928170","picture":)" +
            R"("https:\/\/img.example\/view\/photo\/)" + id + R"(.jpg","update_time":1500000001,)" +
            R"("albumtitle":"清晨的歌","url":"https:\/\/mr.example\/201302\/)" + id + R"(.mp4",)" +
            R"("file_ext":"mp4","artist":"林小舟","is_royal":false,"kbps":"128","available_formats":)" +
            R"({"64":1700,"128":3400,"192":5100},"length":213,"like":0,"status":0,"singers":[{"id":"1",)" +
            R"("name":"林小舟","region":["中国大陆"],"avatar":"https:\/\/img.example\/a.jpg"}]})";
    }
    return R"({"warning":"user_is_ananymous","r":0,"version_max":100,"is_show_quick_start":0,"song":[)" +
           songs + "]}";
}

void BM_ReadPlaylistSong(benchmark::State &state)
{
    const QByteArray answer = twentySongs();
    for (auto _ : state)
        benchmark::DoNotOptimize(readPlaylistSong(answer));
    // Counts the bytes of the whole answer per iteration, matching the cut benchmark below.
    state.SetBytesProcessed(state.iterations() * answer.size());
}
BENCHMARK(BM_ReadPlaylistSong)->Unit(benchmark::kMicrosecond);

// The baseline on the same answer: the nine marker cuts, decoded, that read every answer until now.
void BM_CutNineFieldsOfTwentySongs(benchmark::State &state)
{
    const QByteArray answer = twentySongs();
    // Each pair is a field's opening marker and the start of the key that follows that field in
    // twentySongs' key order: "title" is followed by "sid", and "sid" by "sha256".
    static constexpr const char *markers[][2] = {
        {"\"albumtitle\":\"", "\",\"url"},      {"\"title\":\"", "\",\"sid"},
        {"\"artist\":\"", "\",\"is_royal"},     {"\"url\":\"", "\",\"file_ext"},
        {"\"picture\":\"", "\",\"update_time"}, {"\"sid\":\"", "\",\"sha256"},
        {"\"ssid\":\"", "\",\"title"},          {"\"kbps\":\"", "\",\"available_formats"},
        {"\"album\":\"", "\",\"ssid"}};
    for (auto _ : state) {
        for (const auto &pair : markers)
            benchmark::DoNotOptimize(decodeJsonString(cutBetween(answer, pair[0], pair[1])));
    }
    state.SetBytesProcessed(state.iterations() * answer.size());
}
BENCHMARK(BM_CutNineFieldsOfTwentySongs)->Unit(benchmark::kMicrosecond);

} // namespace
