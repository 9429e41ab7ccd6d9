// How late each lyric line appears: the whole program plays a song of the local demo station, in its real
// shapes, with a line every 0.35 to 0.8 s at odd fractions of a second, and the lyric label is watched
// every millisecond. A line's lateness is the play position when the label shows it, less its time.
#include "app/application.h"
#include "app/mainwindow.h"
#include "demostation.h"
#include "handlers/songchange.h"
#include "state/globals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Lines over the first 11 s of the 12 s second song; its times by its text.
std::map<QString, qint64> denseLyric(DemoStation &station)
{
    std::map<QString, qint64> times;
    std::string lyric;
    for (int n = 0, ms = 1370; ms < 11'000; ++n, ms += 350 + (n * 137) % 450) {
        char tag[16];
        std::snprintf(tag, sizeof tag, "[%02d:%02d.%02d]", ms / 60'000, ms / 1000 % 60, ms % 1000 / 10);
        const std::string text = "第" + std::to_string(n + 1) + "句";
        lyric += tag + text + "\r\n";
        times[QString::fromStdString(text)] = ms / 10 * 10;
    }
    station.setLyric(lyric);
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DemoStation station;
    station.start();
    station.setRealShapes(true);
    const std::map<QString, qint64> times = denseLyric(station);
    qputenv("QUORIN_API_ROOT", QByteArray::fromStdString(station.rootUrl()));
    qputenv("QUORIN_ALBUM_SITE", QByteArray::fromStdString(station.rootUrl()));

    Application quorin;
    MainWindow &window = quorin.openMainWindow();
    MediaPlayer &player = *quorin.globals().player;
    const QLabel *label = window.controls().lyricLabel;
    // The first song of a channel is the 3 s one; the second plays for 12 s.
    chooseChannel(window.session(), 2);
    if (!QTest::qWaitFor([&] { return quorin.globals().songSid == "1002"; }, 15'000)) {
        std::fprintf(stderr, "the second song never came\n");
        return 1;
    }
    // The player's clock moves in steps (about 100 ms with the null audio output): between two steps, the
    // position is the last new reading plus the time since it came.
    QElapsedTimer wall;
    wall.start();
    double clockReading = player.position();
    qint64 readingAt = 0;
    std::vector<qint64> lateness;
    QString shown = label->text();
    while (quorin.globals().songSid == "1002" && lateness.size() < times.size()) {
        QTest::qWait(1);
        if (const double reading = player.position(); reading != clockReading) {
            clockReading = reading;
            readingAt = wall.elapsed();
        }
        if (label->text() == shown)
            continue;
        shown = label->text();
        const auto line = times.find(shown);
        if (line != times.end())
            lateness.push_back(static_cast<qint64>(clockReading * 1000) + wall.elapsed() - readingAt -
                               line->second);
    }
    if (lateness.empty()) {
        std::fprintf(stderr, "no line was shown\n");
        return 1;
    }
    std::sort(lateness.begin(), lateness.end());
    std::printf("lyric lines shown: %zu of %zu; lateness median %lld ms, min %lld, max %lld\n",
                lateness.size(), times.size(), static_cast<long long>(lateness[lateness.size() / 2]),
                static_cast<long long>(lateness.front()), static_cast<long long>(lateness.back()));
    return 0;
}
