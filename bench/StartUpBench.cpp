#include "BenchEditor.h"
#include "BenchUtil.h"

#include "app/FormMain.h"
#include "app/ImageView.h"
#include "app/Program.h"
#include "base/IniFile.h"
#include "support/ScriptedDialogs.h"
#include "texts/IniHeader.h"
#include "texts/ProgramFiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

// Notes the first paint of the image view.
class TPaintWatch : public QObject {
public:
    bool Painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// The program from its start to the first painted frame of the picture, on a pair given on the
// command line: the windows and the controller made, the language step, the settings file, the
// pair decoded with its Sobel edges, contour lines and anaglyph, the window shown and painted.
void StartUp(benchmark::State& state, const QString& mono, const QString& depth) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        TProgramFiles::SetBasePath(dir.path() + QStringLiteral("/tessarin"));
        {
            // A settings file that names the language: no language choice to answer.
            TIniFile ini(TProgramFiles::SettingsFile());
            WriteIniHeader(ini, QStringLiteral("Deutsch"));
            ini.UpdateFile();
        }
        TScriptedDialogs dialogs;
        TPaintWatch watch;
        state.ResumeTiming();

        TProgram::TOptions o;
        o.Dialogs = &dialogs;
        auto program = std::make_unique<TProgram>(o);
        if (!program->Start({mono, depth})) {
            state.SkipWithError("the program did not start");
            return;
        }
        program->Main().View()->installEventFilter(&watch);
        program->Show();
        while (!watch.Painted)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);

        state.PauseTiming();
        if (program->Dm().IsGlobalLock())
            state.SkipWithError("the pair did not open");
        state.counters["MP"] = double(program->Dm().Tiefenmap().PixelCount()) / 1e6;
        program.reset();
        TProgramFiles::SetBasePath({});
        state.ResumeTiming();
    }
}

} // namespace

// The bundled sample pair (1282 x 1110).
static void BM_StartUp_Sample(benchmark::State& state) {
    const QString samples = QStringLiteral(TSN_BENCH_SAMPLES);
    StartUp(state, samples + QStringLiteral("/mono.jpg"), samples + QStringLiteral("/depth.png"));
}
BENCHMARK(BM_StartUp_Sample)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A 24 MP pair (JPEG photograph, PNG depth map).
static void BM_StartUp(benchmark::State& state) {
    TBenchEditor& e = BenchEditor();
    if (!e.Ready()) {
        state.SkipWithError("cannot write the benchmark pair");
        return;
    }
    StartUp(state, e.Root + QStringLiteral("mono/bild.jpg"),
            e.Root + QStringLiteral("TM/bild.png"));
}
BENCHMARK(BM_StartUp)
    ->Arg(24)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
