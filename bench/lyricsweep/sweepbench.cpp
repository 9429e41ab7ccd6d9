#include "lyrics/lyricswindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

const QSize frameSize(1920, 150);
constexpr qint64 lineMs = 4000;
constexpr qint64 stepMs = 40;

// The window shown with one line of the default look. The song is paused, so each resumeSweep() is one
// step and the timer never runs on its own; the window presents what changed before it returns.
class ShownLyrics {
public:
    ShownLyrics()
    {
        m_lyrics.createWindow(frameSize.width(), frameSize.height());
        m_lyrics.setSongClock([this] { return SongPosition{m_positionMs, false}; });
        m_lyrics.setText("窗外的麻雀 在电线杆上多嘴 你说这一句 很有夏天的感觉");
        m_lyrics.show();
        // Presenting waits for the window system to show the window first.
        const QWindow *window = QWidget::find(m_lyrics.handle())->windowHandle();
        QDeadlineTimer deadline(2000);
        while (!window->isExposed() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    LyricsWindow m_lyrics;
    qint64 m_positionMs = 0;
};

// A step as the sweep makes it every 40 ms, on a line sung over 4 s: 1 % of the line's width. The fill
// runs forth and back, so every step moves over as many columns.
void BM_SweepStep(benchmark::State &state)
{
    ShownLyrics shown;
    shown.m_lyrics.sweepLine({0, lineMs, {}});
    qint64 direction = stepMs;
    for (auto _ : state) {
        if (shown.m_positionMs + direction < 0 || shown.m_positionMs + direction > lineMs)
            direction = -direction;
        shown.m_positionMs += direction;
        shown.m_lyrics.resumeSweep();
    }
}
BENCHMARK(BM_SweepStep)->Unit(benchmark::kMicrosecond);

// A new line: the whole frame drawn and the area that changed presented.
void BM_FullFrame(benchmark::State &state)
{
    ShownLyrics shown;
    int line = 0;
    for (auto _ : state)
        shown.m_lyrics.setText("窗外的麻雀 在电线杆上多嘴 " + QByteArray::number(line++ % 100));
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

} // namespace
