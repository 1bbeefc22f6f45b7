#include "BenchUtil.h"

#include "files/PictureFile.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// One folder for the benchmark files of this run; removed at exit.
const QTemporaryDir& BenchDir() {
    static const QTemporaryDir dir;
    return dir;
}

// Writes picture once under name and returns the path; empty when it cannot.
QString BenchFile(const QString& name, const Bitmap32& picture) {
    const QString path = BenchDir().filePath(name);
    QString error;
    if (!SavePictureFile(picture, path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return QString();
    }
    return path;
}

void LoadBench(benchmark::State& state, const QString& path) {
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the benchmark file");
        return;
    }
    Bitmap32 picture;
    for (auto _ : state) {
        if (!LoadPictureFile(picture, path)) {
            state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(picture.Bits());
    }
    SetMegapixelCounter(state, double(picture.PixelCount()));
}

} // namespace

// A 24 MP photo as the editor's JPEG writer stores it (quality 98), decoded into a bitmap.
static void BM_LoadJpeg(benchmark::State& state) {
    static const QString path =
        BenchFile(QStringLiteral("photo.jpg"), MakeBenchPhoto(kBenchWidth, kBenchHeight));
    LoadBench(state, path);
}
BENCHMARK(BM_LoadJpeg)->Arg(24)->Unit(benchmark::kMillisecond);

// A 24 MP depth map as the editor writes it (8-bit grey PNG), decoded into a bitmap.
static void BM_LoadPng(benchmark::State& state) {
    static const QString path =
        BenchFile(QStringLiteral("depth.png"), MakeBenchDepth(kBenchWidth, kBenchHeight));
    LoadBench(state, path);
}
BENCHMARK(BM_LoadPng)->Arg(24)->Unit(benchmark::kMillisecond);

// Saving a 24 MP depth map as PNG, temporary file and rename included.
static void BM_SavePng(benchmark::State& state) {
    const Bitmap32 depth = MakeBenchDepth(kBenchWidth, kBenchHeight);
    const QString path = BenchDir().filePath(QStringLiteral("saved.png"));
    for (auto _ : state) {
        if (!SavePictureFile(depth, path)) {
            state.SkipWithError("save failed");
            return;
        }
    }
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
    SetMegapixelCounter(state, double(depth.PixelCount()));
}
BENCHMARK(BM_SavePng)->Arg(24)->Unit(benchmark::kMillisecond);
