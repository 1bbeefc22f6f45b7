#include "BenchUtil.h"

#include "files/PictureFile.h"
#include "files/PictureFileList.h"
#include "views/PairViews.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <sys/resource.h>

// Whole-folder throughput of `tessarin-cli render-folder` on 24 MP pairs: decoding, the views
// and encoding, as a user checking a converted series sees it, and the time of each stage for
// one pair on one core (the views on the pool). The pairs are written once per
// run into a temporary folder under /tmp (about 0.5 GB with the outputs) and removed at exit.

namespace {

constexpr int kFolderPairs = 8;

// A photograph-like mono image: soft shapes and shading in colour with sensor-like grain
// (roughly Gaussian, sigma about 3 levels), so that codecs meet what they meet in a film scan
// rather than flat synthetic areas or pure noise.
Bitmap32 MakeGrainyPhoto(int width, int height, std::uint32_t seed) {
    Bitmap32 bmp(width, height);
    const double phase = seed * 0.7;
    std::vector<double> across(static_cast<std::size_t>(width));
    std::vector<double> ripple(across.size());
    for (int x = 0; x < width; ++x) {
        across[std::size_t(x)] = std::sin(6.0 * x / width + phase);
        ripple[std::size_t(x)] = 0.15 * std::sin(37.0 * x / width + phase);
    }
    for (int y = 0; y < height; ++y) {
        TColor32* row = bmp.Row(y);
        const double down = 0.35 * std::cos(4.0 * y / height);
        const double band = std::cos(23.0 * y / height);
        for (int x = 0; x < width; ++x) {
            const double shade = 0.55 + across[std::size_t(x)] * down;
            const double blob = ripple[std::size_t(x)] * band;
            int grain[3];
            for (int& g : grain) {
                seed = seed * 1664525u + 1013904223u;
                // Three 3-bit draws summed: -10..11, sigma about 3.5.
                g = int(seed >> 29) + int((seed >> 26) & 7) + int((seed >> 23) & 7) - 10;
            }
            const auto channel = [](double value, int noise) {
                return std::uint8_t(std::clamp(int(value * 255.0) + noise, 0, 255));
            };
            row[x] = Color32(channel(shade + blob, grain[0]), channel(shade * 0.8 + 0.1, grain[1]),
                             channel(0.9 - shade * 0.6 - blob, grain[2]));
        }
    }
    return bmp;
}

// The eight pairs, mono images as PNG (a film scan's usual form) and depth maps as grey PNG,
// in <root>/mono and <root>/depth.
struct TBenchFolder {
    QTemporaryDir Root{QDir::tempPath() + QStringLiteral("/tsn-render-folder-XXXXXX")};
    bool Ok = false;

    TBenchFolder() {
        if (!Root.isValid())
            return;
        QDir().mkpath(Root.filePath(QStringLiteral("mono")));
        QDir().mkpath(Root.filePath(QStringLiteral("depth")));
        const Bitmap32 depth = MakeBenchDepth(kBenchWidth, kBenchHeight);
        for (int i = 0; i < kFolderPairs; ++i) {
            const QString name = QStringLiteral("frame%1.png").arg(i, 4, 10, QLatin1Char('0'));
            QString error;
            if (!SavePictureFile(MakeGrainyPhoto(kBenchWidth, kBenchHeight, 1000u + i),
                                 Root.filePath(QStringLiteral("mono/") + name), &error) ||
                !SavePictureFile(depth, Root.filePath(QStringLiteral("depth/") + name), &error)) {
                std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
                return;
            }
        }
        Ok = true;
    }
};

TBenchFolder& BenchFolder() {
    static std::unique_ptr<TBenchFolder> folder = std::make_unique<TBenchFolder>();
    return *folder;
}

// Processor time (user and system) of all finished child processes, in seconds.
double ChildCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Runs the command line on the folder, every pair rendered anew; false when it fails.
bool RenderFolder(const QStringList& extra, QString& error) {
    TBenchFolder& f = BenchFolder();
    QDir(f.Root.filePath(QStringLiteral("out"))).removeRecursively();
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    // TSN_CLI names another build of the command line, to compare two versions on one machine.
    const QString cli =
        qEnvironmentVariableIsSet("TSN_CLI")
            ? qEnvironmentVariable("TSN_CLI")
            : QCoreApplication::applicationDirPath() + QStringLiteral("/tessarin-cli");
    process.start(cli, QStringList{QStringLiteral("render-folder"), f.Root.filePath("mono"),
                                   f.Root.filePath("depth"), f.Root.filePath("out")} +
                           extra);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error = QStringLiteral("render-folder failed: %1").arg(process.errorString());
        return false;
    }
    return true;
}

void RunFolderBenchmark(benchmark::State& state, const QStringList& extra) {
    if (!BenchFolder().Ok) {
        state.SkipWithError("cannot write the pairs under /tmp");
        return;
    }
    const double cpuBefore = ChildCpuSeconds();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QString error;
        if (!RenderFolder(extra, error)) {
            state.SkipWithError(error.toLocal8Bit().constData());
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
    }
    // Processor time per pair: what the run costs whatever else the machine does meanwhile.
    state.counters["cpu_s/pair"] =
        (ChildCpuSeconds() - cpuBefore) / (double(kFolderPairs) * double(state.iterations()));
    state.counters["pairs/s"] = benchmark::Counter(
        double(kFolderPairs) * double(state.iterations()), benchmark::Counter::kIsRate);
    SetMegapixelCounter(state, double(kFolderPairs) * kBenchWidth * kBenchHeight);
}

} // namespace

// Eight 24 MP pairs, the anaglyph of each written as PNG.
static void BM_RenderFolder(benchmark::State& state) {
    RunFolderBenchmark(state, {});
}
BENCHMARK(BM_RenderFolder)->Arg(24)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The stages of one pair, to see where the time goes.
static void BM_PairDecode(benchmark::State& state) {
    TBenchFolder& f = BenchFolder();
    Bitmap32 mono, depth;
    for (auto _ : state)
        if (!LoadPicturePair(f.Root.filePath("mono/frame0000.png"),
                             f.Root.filePath("depth/frame0000.png"), mono, depth)) {
            state.SkipWithError("cannot read the pair");
            return;
        }
    SetMegapixelCounter(state, double(kBenchWidth) * kBenchHeight);
}
BENCHMARK(BM_PairDecode)->Arg(24)->Unit(benchmark::kMillisecond);

static void BM_PairViews(benchmark::State& state) {
    TBenchFolder& f = BenchFolder();
    Bitmap32 mono, depth;
    LoadPicturePair(f.Root.filePath("mono/frame0000.png"), f.Root.filePath("depth/frame0000.png"),
                    mono, depth);
    for (auto _ : state) {
        TPairViews views;
        RenderPairViews(mono, depth, TPairViewsRequest{}, views);
        benchmark::DoNotOptimize(views.Anaglyph.Bits());
    }
    SetMegapixelCounter(state, double(mono.PixelCount()));
}
BENCHMARK(BM_PairViews)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anaglyph written as PNG; the second argument is the level (-1: the writer's own setting,
// which previews had before they got the fast level; 1: libdeflate's fastest level, the
// command line's default).
static void BM_PreviewEncode(benchmark::State& state) {
    TBenchFolder& f = BenchFolder();
    Bitmap32 mono, depth;
    LoadPicturePair(f.Root.filePath("mono/frame0000.png"), f.Root.filePath("depth/frame0000.png"),
                    mono, depth);
    TPairViews views;
    RenderPairViews(mono, depth, TPairViewsRequest{}, views);
    const QString file = f.Root.filePath(QStringLiteral("encoded.png"));
    for (auto _ : state)
        if (!SavePictureFile(views.Anaglyph, file, nullptr,
                             TPictureSaveOptions{int(state.range(1))})) {
            state.SkipWithError("cannot write under /tmp");
            return;
        }
    state.counters["MB"] = double(QFileInfo(file).size()) / 1e6;
    SetMegapixelCounter(state, double(mono.PixelCount()));
}
BENCHMARK(BM_PreviewEncode)
    ->Args({24, kPngLevelDefault})
    ->Args({24, 1})
    ->Args({24, 6})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

namespace {

// A series of many tiny pairs, for what grows with the number of files rather than pixels.
struct TManyPairsFolder {
    QTemporaryDir Root{QDir::tempPath() + QStringLiteral("/tsn-many-pairs-XXXXXX")};
    bool Ok = false;

    explicit TManyPairsFolder(int pairs) {
        QString error;
        const QString probe = Root.filePath(QStringLiteral("probe.png"));
        if (!Root.isValid() || !QDir().mkpath(Root.filePath(QStringLiteral("mono"))) ||
            !QDir().mkpath(Root.filePath(QStringLiteral("depth"))) ||
            !SavePictureFile(MakeGrainyPhoto(16, 12, 7), probe, &error))
            return;
        QFile probeFile(probe);
        if (!probeFile.open(QIODevice::ReadOnly))
            return;
        // The same small picture under every name, written plainly: the set-up is not measured.
        const QByteArray bytes = probeFile.readAll();
        for (int i = 0; i < pairs; ++i)
            for (const char* side : {"mono/", "depth/"}) {
                QFile f(Root.filePath(QLatin1String(side) +
                                      QStringLiteral("f%1.png").arg(i, 5, 10, QLatin1Char('0'))));
                if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                    return;
            }
        Ok = true;
    }
};

} // namespace

// render-folder over 1,000 and 4,000 pairs of 16 x 12 pixels: the time per pair must stay the
// same whatever the number of pairs (each write once listed the whole output folder, so a run
// slowed down quadratically).
static void BM_RenderFolderManyPairs(benchmark::State& state) {
    const int pairs = int(state.range(0));
    TManyPairsFolder folder(pairs);
    if (!folder.Ok) {
        state.SkipWithError("cannot write the pairs under /tmp");
        return;
    }
    const QString cli =
        qEnvironmentVariableIsSet("TSN_CLI")
            ? qEnvironmentVariable("TSN_CLI")
            : QCoreApplication::applicationDirPath() + QStringLiteral("/tessarin-cli");
    for (auto _ : state) {
        QDir(folder.Root.filePath(QStringLiteral("out"))).removeRecursively();
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        process.start(cli, {QStringLiteral("render-folder"), folder.Root.filePath("mono"),
                            folder.Root.filePath("depth"), folder.Root.filePath("out")});
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            state.SkipWithError("render-folder failed");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        state.counters["ms/pair"] = double(timer.nsecsElapsed()) * 1e-6 / pairs;
    }
}
BENCHMARK(BM_RenderFolderManyPairs)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
