// The favourites file at 2,000 songs (about 16,000 row keys): saving the list, as every change does, and
// loading it, as start-up does. Each runs on the window thread, so its time is how long the window stops
// answering. Beside each, the baseline: the same keys through the INI service alone, without the list.
#include "platform/toolkit/inifile.h"
#include "platform/toolkit/widgets/reportlist.h"
#include "playback/listini.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int rows = 2000;
constexpr int columns = 8;

// The column picks a sample prefix and the row number follows, so every cell differs. Columns 4
// and 5 hold just the number: cellOf(3, 4) is "3", while cellOf(3, 0) is "晨光3".
QByteArray cellOf(int row, int column)
{
    static const char *const samples[columns] = {
        "晨光", "林小舟",   "https://example.org/audio/", "https://example.org/cover/", "", "",
        "128",  "/subject/"};
    return samples[column] + QByteArray::number(row);
}

std::unique_ptr<ReportList> favouritesShapedList()
{
    // Eight columns named "0" to "7", the first two 90 wide and the rest 0.
    auto list = std::make_unique<ReportList>();
    for (int column = 0; column < columns; ++column)
        list->insertColumn(column, QByteArray::number(column), column < 2 ? 90 : 0);
    return list;
}

class FavouritesFileBench : public benchmark::Fixture {
public:
    // Fills every cell and saves the file before the loop, so the load benchmarks find it on disk
    // and the list is ready for the save benchmarks.
    void SetUp(benchmark::State &) override
    {
        m_list = favouritesShapedList();
        for (int row = 0; row < rows; ++row) {
            m_list->insertRow(row, {});
            for (int column = 0; column < columns; ++column)
                m_list->setCellText(row, column, cellOf(row, column));
        }
        saveListToIni(*m_list, path());
    }
    void TearDown(benchmark::State &) override { m_list.reset(); }

protected:
    // The file sits in the fixture's temporary directory, which QTemporaryDir removes when the
    // fixture is destroyed.
    QString path() const { return m_dir.filePath(QStringLiteral("scgq.ini")); }

    QTemporaryDir m_dir;
    std::unique_ptr<ReportList> m_list;
};

BENCHMARK_DEFINE_F(FavouritesFileBench, SaveList)(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(saveListToIni(*m_list, path()));
}

BENCHMARK_DEFINE_F(FavouritesFileBench, SaveBaselineIniFileAlone)(benchmark::State &state)
{
    for (auto _ : state) {
        // One section per row and one key per column, each holding the same cell text as the list.
        IniFile file(path());
        for (int row = 0; row < rows; ++row) {
            const QByteArray section = QByteArray::number(row);
            for (int column = 0; column < columns; ++column)
                file.setValue(section, QByteArray::number(column), cellOf(row, column));
        }
        benchmark::DoNotOptimize(file.save());
    }
}

BENCHMARK_DEFINE_F(FavouritesFileBench, LoadList)(benchmark::State &state)
{
    for (auto _ : state) {
        // Making and destroying the empty list are paused, so only loading the file and reading
        // the row count are timed.
        state.PauseTiming();
        auto list = favouritesShapedList();
        state.ResumeTiming();
        loadListFromIni(*list, path());
        benchmark::DoNotOptimize(list->rowCount());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}

BENCHMARK_DEFINE_F(FavouritesFileBench, LoadBaselineIniFileAlone)(benchmark::State &state)
{
    for (auto _ : state) {
        // Opens the file SetUp saved and reads all rows × columns = 16,000 keys by row section and
        // column key.
        const IniFile file(path());
        for (int row = 0; row < rows; ++row) {
            const QByteArray section = QByteArray::number(row);
            for (int column = 0; column < columns; ++column)
                benchmark::DoNotOptimize(file.value(section, QByteArray::number(column)));
        }
    }
}

// Milliseconds, since each call handles the whole 2,000-row file.
BENCHMARK_REGISTER_F(FavouritesFileBench, SaveList)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(FavouritesFileBench, SaveBaselineIniFileAlone)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(FavouritesFileBench, LoadList)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(FavouritesFileBench, LoadBaselineIniFileAlone)->Unit(benchmark::kMillisecond);

} // namespace
