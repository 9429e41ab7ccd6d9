#include "platform/components/scriptcontrol/scriptcontrolcomponent.h"
#include "wrappers/httprequest.h"
#include "wrappers/responsecookies.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// The headers of an answer that logs a user in, the text a cookie is read from.
const QByteArray answerHeaders = "Server: nginx\r\n"
                            "Date: Mon, 01 Jan 2024 00:00:00 GMT\r\n"
                            "Content-Type: application/json; charset=utf-8\r\n"
                            "Content-Length: 94\r\n"
                            "Connection: keep-alive\r\n"
                            "Set-Cookie: bid=Xk3f9QaLm2E; Expires=Fri, 01 Jan 2038 00:00:00 GMT; Path=/\r\n"
                            "Set-Cookie: ll=\"108288\"; Path=/\r\n"
                            "Set-Cookie: sid=Qk7fL2ma9x; Path=/; HttpOnly\r\n"
                            "Set-Cookie: uid=1001; Expires=Fri, 01 Jan 2038 00:00:00 GMT; Path=/\r\n"
                            "X-Frame-Options: SAMEORIGIN\r\n";

// Wall time of one call, averaged over many.
template <typename Call> double secondsPerCall(int calls, Call call)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        benchmark::DoNotOptimize(call());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

QByteArray plainTextBetween()
{
    return HttpRequest::textBetween(answerHeaders, "Set-Cookie: sid=", ";");
}

// One extraction as the cookie reader makes it: a script engine made, used once and destroyed. Its counter
// times_plain is that cost over the cost of a plain substring search on the same text, timed after the loop.
void BM_ScriptTextBetween(benchmark::State &state)
{
    registerScriptControlComponent();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(scriptTextBetween(answerHeaders, "Set-Cookie: sid=", ";"));
    const double scriptCall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        double(state.iterations());
    state.counters["times_plain"] = scriptCall / secondsPerCall(100'000, plainTextBetween);
}
BENCHMARK(BM_ScriptTextBetween)->Unit(benchmark::kMicrosecond);

// The same text cut by a plain substring search.
void BM_PlainTextBetween(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(plainTextBetween());
}
BENCHMARK(BM_PlainTextBetween)->Unit(benchmark::kMicrosecond);

} // namespace
