#include "cli/FolderPlan.h"

#include "files/PictureFileList.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Output names: the mono image's base name, or its whole name (dot made an underscore) when two
// mono images share a base name, so that no pair overwrites another's output.
QStringList OutputNames(const QStringList& monoFiles) {
    QStringList bases;
    QSet<QString> seen, twice;
    for (const QString& f : monoFiles) {
        const QString base = QFileInfo(f).completeBaseName();
        bases.append(base);
        const QString key = base.toCaseFolded();
        if (seen.contains(key))
            twice.insert(key);
        seen.insert(key);
    }
    for (qsizetype i = 0; i < bases.size(); ++i)
        if (twice.contains(bases[i].toCaseFolded()))
            bases[i] =
                QFileInfo(monoFiles[i]).fileName().replace(QLatin1Char('.'), QLatin1Char('_'));
    return bases;
}

// The red-cyan anaglyph keeps its long-standing name; every other mode is named by its word,
// so that a run in another mode never takes an older picture for its own.
QString PictureSuffix(const TViewOptions& view) {
    if (view.Mode == stm_DuboisRedCyan)
        return QStringLiteral("_anaglyph.png");
    const bool squeezed =
        view.HalfWidth && (view.Mode == stm_SideBySide || view.Mode == stm_CrossEyed);
    return QLatin1Char('_') + StereoModeCliName(view.Mode) +
           (squeezed ? QStringLiteral("-half.png") : QStringLiteral(".png"));
}

bool NewerThan(const QFileInfo& output, const QDateTime& a, const QDateTime& b) {
    if (!output.isFile())
        return false;
    const QDateTime t = output.lastModified();
    return t.isValid() && a.isValid() && b.isValid() && t > a && t > b;
}

} // namespace

bool ParseShard(const QString& text, TShard& shard, QString& error) {
    const QStringList parts = text.split(QLatin1Char('/'));
    bool okIndex = false, okCount = false;
    const int index = parts.size() == 2 ? parts[0].trimmed().toInt(&okIndex) : 0;
    const int count = parts.size() == 2 ? parts[1].trimmed().toInt(&okCount) : 0;
    if (!okIndex || !okCount || count < 1 || index < 0 || index >= count) {
        error = QStringLiteral("--shard takes K/N with 0 <= K < N (the K-th of N slices), not "
                               "\"%1\"")
                    .arg(text);
        return false;
    }
    shard = TShard{index, count};
    return true;
}

QString TFolderPair::Label() const {
    return QFileInfo(Mono).fileName() + QStringLiteral(" + ") + QFileInfo(Depth).fileName();
}

std::vector<TFolderOutput> FolderOutputs(const TFolderRequest& request, const QString& baseName) {
    const QString base = QDir(request.OutDir).filePath(baseName);
    std::vector<TFolderOutput> outputs;
    if (request.Picture)
        outputs.push_back({fok_Picture, base + PictureSuffix(request.View)});
    if (request.TopoLines > 0)
        outputs.push_back({fok_Topo, base + QStringLiteral("_topo.png")});
    if (request.Wiggle)
        outputs.push_back({fok_Wiggle, base + QStringLiteral("_wiggle.gif")});
    return outputs;
}

TFolderPlan PlanFolderRun(const TFolderRequest& request) {
    TFolderPlan plan;
    const QStringList monoFiles = ListPictureFiles(request.MonoDir);
    const QStringList depthFiles = ListPictureFiles(request.DepthDir);
    const qsizetype count = std::min(monoFiles.size(), depthFiles.size());
    plan.MonoFiles = monoFiles.size();
    plan.DepthFiles = depthFiles.size();
    plan.SeriesPairs = count;
    const QStringList names = OutputNames(monoFiles);
    const auto inShard = [&](qsizetype position) {
        return position % request.Shard.Count == request.Shard.Index;
    };
    for (qsizetype i = 0; i < count; ++i) {
        if (!inShard(i))
            continue;
        ++plan.ShardPairs;
        TFolderPair pair{i, monoFiles[i], depthFiles[i], {}};
        const QDateTime mono = QFileInfo(pair.Mono).lastModified();
        const QDateTime depth = QFileInfo(pair.Depth).lastModified();
        for (const TFolderOutput& output : FolderOutputs(request, names[i]))
            if (request.Force || !NewerThan(QFileInfo(output.File), mono, depth))
                pair.Outputs.push_back(output);
        if (pair.Outputs.empty())
            ++plan.UpToDate;
        else
            plan.ToRender.push_back(std::move(pair));
    }
    // Files without a partner mean the two folders do not hold the same series; each shard
    // reports those of its own positions, so that all shards together report each once.
    const QStringList& longer = monoFiles.size() > count ? monoFiles : depthFiles;
    for (qsizetype i = count; i < longer.size(); ++i)
        if (inShard(i))
            plan.Unpaired.append(QFileInfo(longer[i]).fileName());
    return plan;
}
