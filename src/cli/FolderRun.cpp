#include "cli/FolderRun.h"

#include "files/PictureFile.h"
#include "files/PictureFileList.h"
#include "views/PairViews.h"

#include <condition_variable>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

namespace {

struct TLoadedPair {
    Bitmap32 Mono;
    Bitmap32 Depth;
    bool Ok = false;
    QString Error;
};

// Reads the pairs one ahead on its own thread. A pair is read only once the one before it has
// been taken, so no more than two pairs are in memory at a time: the one being rendered and the
// one read (or being read) next.
class TPairReader {
public:
    explicit TPairReader(const std::vector<TFolderPair>& pairs)
        : FPairs(pairs), FThread([this] { Work(); }) {}
    ~TPairReader() {
        {
            std::lock_guard lock(FMutex);
            FStop = true;
        }
        FChanged.notify_all();
        FThread.join();
    }
    TPairReader(const TPairReader&) = delete;
    TPairReader& operator=(const TPairReader&) = delete;

    // The next pair in order; blocks until it is read.
    TLoadedPair Take() {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [this] { return FReady.has_value(); });
        TLoadedPair pair = std::move(*FReady);
        FReady.reset();
        FChanged.notify_all();
        return pair;
    }

private:
    void Work() {
        for (const TFolderPair& p : FPairs) {
            {
                std::unique_lock lock(FMutex);
                FChanged.wait(lock, [this] { return FStop || !FReady.has_value(); });
                if (FStop)
                    return;
            }
            TLoadedPair loaded;
            try {
                loaded.Ok =
                    LoadPicturePair(p.Mono, p.Depth, loaded.Mono, loaded.Depth, &loaded.Error);
            } catch (const std::exception& e) {
                loaded = TLoadedPair{};
                loaded.Error = QStringLiteral("cannot read the pair: %1").arg(e.what());
            }
            {
                std::lock_guard lock(FMutex);
                FReady = std::move(loaded);
            }
            FChanged.notify_all();
        }
    }

    const std::vector<TFolderPair>& FPairs;
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::optional<TLoadedPair> FReady;
    bool FStop = false;
    std::thread FThread; // last: starts once the members above exist
};

bool WriteOutput(const TFolderOutput& output, const TPairViews& views,
                 const TPictureSaveOptions& save, QString& error) {
    switch (output.Kind) {
    case fok_Picture:
        return SavePictureFile(views.Anaglyph, output.File, &error, save);
    case fok_Topo:
        return SavePictureFile(views.Topo, output.File, &error, save);
    case fok_Wiggle:
        return SaveAnimatedGif({&views.Left, &views.Right}, kWiggleDelayCs, output.File, &error);
    }
    return false;
}

// Writes every output of one pair, the first here and the others each on a thread of its own;
// empty when all were written, otherwise the reasons.
QString WriteOutputs(const std::vector<TFolderOutput>& outputs, const TPairViews& views,
                     const TPictureSaveOptions& save) {
    std::vector<QString> errors(outputs.size());
    std::vector<std::future<bool>> others;
    for (std::size_t i = 1; i < outputs.size(); ++i)
        others.push_back(std::async(std::launch::async, [&, i] {
            return WriteOutput(outputs[i], views, save, errors[i]);
        }));
    QString reasons;
    const auto note = [&](bool ok, const QString& error) {
        if (!ok)
            reasons += (reasons.isEmpty() ? QString() : QStringLiteral("; ")) + error;
    };
    if (!outputs.empty()) {
        bool ok = false;
        try {
            ok = WriteOutput(outputs[0], views, save, errors[0]);
        } catch (const std::bad_alloc&) {
            errors[0] = QStringLiteral("not enough memory");
        }
        note(ok, errors[0]);
    }
    for (std::size_t i = 0; i < others.size(); ++i) {
        bool ok = false;
        try {
            ok = others[i].get();
        } catch (const std::exception& e) {
            errors[i + 1] = QString::fromLocal8Bit(e.what());
        }
        note(ok, errors[i + 1]);
    }
    return reasons;
}

} // namespace

TFolderResult RunFolderPlan(const TFolderRequest& request, const std::vector<TFolderPair>& pairs,
                            TProgress& progress) {
    TFolderResult result;
    const auto report = [&](const TFolderPair& pair, const QString& failure) {
        if (failure.isEmpty()) {
            ++result.Rendered;
            progress.ItemDone(pair.Label(), QStringLiteral("written"));
        } else {
            const QString line = pair.Label() + QStringLiteral(": ") + failure.simplified();
            result.Failures.append(line);
            progress.Message(QStringLiteral("tessarin-cli: failed %1").arg(line));
            progress.ItemDone(pair.Label(), QStringLiteral("failed"));
        }
    };
    // The pair being written, on a thread of its own while the next one is computed: encoding
    // a picture takes one core, and the views of the next pair would leave the other one idle.
    // Its result is reported before anything of a later pair, so the order stays the pairs'.
    struct TWriting {
        const TFolderPair* Pair;
        std::future<QString> Failure;
    };
    std::optional<TWriting> writing;
    const auto finishWriting = [&] {
        if (!writing)
            return;
        QString failure;
        try {
            failure = writing->Failure.get();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        report(*writing->Pair, failure);
        writing.reset();
    };

    TPairReader reader(pairs);
    const TPictureSaveOptions save{request.View.PngLevel};
    for (const TFolderPair& pair : pairs) {
        TLoadedPair loaded = reader.Take();
        if (!loaded.Ok) {
            finishWriting();
            report(pair, loaded.Error);
            continue;
        }
        try {
            TPairViewsRequest views;
            views.HalfWidth = request.View.HalfWidth;
            // Only what the outdated outputs need is computed.
            bool picture = false, topo = false, wiggle = false;
            for (const TFolderOutput& o : pair.Outputs) {
                picture = picture || o.Kind == fok_Picture;
                topo = topo || o.Kind == fok_Topo;
                wiggle = wiggle || o.Kind == fok_Wiggle;
            }
            views.TopoLines = topo ? request.TopoLines : 0;
            views.Mode = picture ? request.View.Mode : stm_Wiggle; // stm_Wiggle: no picture
            views.Views = wiggle;
            auto rendered = std::make_shared<TPairViews>();
            RenderPairViews(loaded.Mono, loaded.Depth, views, *rendered);
            loaded = TLoadedPair{}; // the pair's memory goes back before encoding
            finishWriting();
            writing = TWriting{&pair, std::async(std::launch::async, [&pair, rendered, save] {
                                   return WriteOutputs(pair.Outputs, *rendered, save);
                               })};
        } catch (const std::exception& e) {
            finishWriting();
            report(pair, QString::fromLocal8Bit(e.what()));
        }
    }
    finishWriting();
    return result;
}
