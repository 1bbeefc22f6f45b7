#include "cli/FolderPlan.h"

#include "files/PictureFileList.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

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

bool IsStemSeparator(QChar c) {
    return c == u'_' || c == u'-' || c == u'.' || c == u' ';
}

// The stems a name can share with a partner: the whole base name and each beginning of it that
// ends before a separator ("frame04_korr" gives "frame04_korr" and "frame04"), case-folded,
// longest first.
QStringList StemsOf(const QString& file) {
    const QString stem = QFileInfo(file).completeBaseName().toCaseFolded();
    QStringList stems{stem};
    for (qsizetype k = stem.size() - 1; k > 0; --k)
        if (IsStemSeparator(stem[k]) && !IsStemSeparator(stem[k - 1]))
            stems << stem.left(k);
    return stems;
}

// Pairs by name stem: a depth map named like its picture, or like it with an addition after a
// separator ("frame04" and "frame04_korr"), either way round. Each depth map goes with the
// picture it shares the longest stem with, and a pair counts only when neither of its files has
// another candidate as good. pairs[i] is the depth map of picture i (-1 for none); the result
// says whether any names were partners at all.
bool PairByName(const QStringList& monoFiles, const QStringList& depthFiles,
                std::vector<qsizetype>& pairs) {
    const qsizetype nM = monoFiles.size(), nD = depthFiles.size();
    // Pictures by their whole stem, and by the shorter stems they begin with.
    QHash<QString, QList<qsizetype>> byStem, byBeginning;
    for (qsizetype m = 0; m < nM; ++m) {
        const QStringList stems = StemsOf(monoFiles[m]);
        byStem[stems.front()] << m;
        for (qsizetype k = 1; k < stems.size(); ++k)
            byBeginning[stems[k]] << m;
    }
    // For each depth map its best picture (-2 when two are equally good) and how many depth
    // maps chose each picture.
    std::vector<qsizetype> best(std::size_t(nD), -1);
    std::vector<int> chosen(std::size_t(nM), 0);
    bool anyPartner = false;
    for (qsizetype d = 0; d < nD; ++d) {
        qsizetype longest = 0;
        const auto consider = [&](qsizetype m, qsizetype shared) {
            anyPartner = true;
            if (shared > longest) {
                longest = shared;
                best[std::size_t(d)] = m;
            } else if (shared == longest && best[std::size_t(d)] != m) {
                best[std::size_t(d)] = -2;
            }
        };
        const QStringList stems = StemsOf(depthFiles[d]);
        for (const QString& stem : stems)
            for (qsizetype m : byStem.value(stem))
                consider(m, stem.size());
        for (qsizetype m : byBeginning.value(stems.front()))
            consider(m, stems.front().size());
        if (best[std::size_t(d)] >= 0)
            ++chosen[std::size_t(best[std::size_t(d)])];
    }
    pairs.assign(std::size_t(nM), -1);
    for (qsizetype d = 0; d < nD; ++d) {
        const qsizetype m = best[std::size_t(d)];
        if (m >= 0 && chosen[std::size_t(m)] == 1)
            pairs[std::size_t(m)] = d;
    }
    return anyPartner;
}

bool NewerThan(const QFileInfo& output, const QDateTime& a, const QDateTime& b) {
    if (!output.isFile())
        return false;
    const QDateTime t = output.lastModified();
    return t.isValid() && a.isValid() && b.isValid() && t > a && t > b;
}

} // namespace

bool ParsePairBy(const QString& text, TPairBy& pairBy, QString& error) {
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("auto"))
        pairBy = pby_Auto;
    else if (t == QLatin1String("name"))
        pairBy = pby_Name;
    else if (t == QLatin1String("position"))
        pairBy = pby_Position;
    else {
        error = QStringLiteral("--pair-by takes auto, name or position, not \"%1\"").arg(text);
        return false;
    }
    return true;
}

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
    plan.MonoFiles = monoFiles.size();
    plan.DepthFiles = depthFiles.size();

    // partner[i]: the depth map of picture i, -1 for none.
    std::vector<qsizetype> partner;
    bool byName = request.PairBy == pby_Name;
    if (request.PairBy != pby_Position) {
        const bool namesPair = PairByName(monoFiles, depthFiles, partner);
        const bool complete =
            monoFiles.size() == depthFiles.size() &&
            std::none_of(partner.begin(), partner.end(), [](qsizetype d) { return d < 0; });
        // Position pairing is kept for series whose names say nothing about each other.
        byName = byName || complete || namesPair;
        if (byName && !complete) {
            std::vector<bool> paired(std::size_t(depthFiles.size()), false);
            for (qsizetype i = 0; i < monoFiles.size(); ++i)
                if (partner[std::size_t(i)] < 0)
                    plan.Unpaired << QFileInfo(monoFiles[i]).fileName();
                else
                    paired[std::size_t(partner[std::size_t(i)])] = true;
            for (qsizetype d = 0; d < depthFiles.size(); ++d)
                if (!paired[std::size_t(d)])
                    plan.Unpaired << QFileInfo(depthFiles[d]).fileName();
            plan.Refusal = QStringLiteral("%1 pictures and %2 depth maps, %3 of them without a "
                                          "partner of the same name")
                               .arg(plan.MonoFiles)
                               .arg(plan.DepthFiles)
                               .arg(plan.Unpaired.size());
            return plan;
        }
        if (!byName && monoFiles.size() != depthFiles.size()) {
            // Neither names nor positions say which files belong together.
            const QStringList& longer =
                monoFiles.size() > depthFiles.size() ? monoFiles : depthFiles;
            for (qsizetype i = std::min(monoFiles.size(), depthFiles.size()); i < longer.size();
                 ++i)
                plan.Unpaired << QFileInfo(longer[i]).fileName();
            plan.Refusal = QStringLiteral("%1 pictures and %2 depth maps whose names do not pair "
                                          "them (--pair-by position pairs them in sorted order)")
                               .arg(plan.MonoFiles)
                               .arg(plan.DepthFiles);
            return plan;
        }
    }
    if (!byName) {
        partner.assign(std::size_t(monoFiles.size()), -1);
        for (qsizetype i = 0; i < std::min(monoFiles.size(), depthFiles.size()); ++i)
            partner[std::size_t(i)] = i;
    }

    const QStringList names = OutputNames(monoFiles);
    const auto inShard = [&](qsizetype position) {
        return position % request.Shard.Count == request.Shard.Index;
    };
    for (qsizetype i = 0; i < monoFiles.size(); ++i) {
        const qsizetype d = partner[std::size_t(i)];
        if (d < 0)
            continue;
        const qsizetype position = plan.SeriesPairs++;
        if (!inShard(position))
            continue;
        ++plan.ShardPairs;
        TFolderPair pair{position, monoFiles[i], depthFiles[d], {}};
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
    // Paired by position, files beyond the shorter list mean the two folders do not hold the
    // same series; each shard reports those of its own positions, so that all shards together
    // report each once.
    const qsizetype count = plan.SeriesPairs;
    const QStringList& longer = monoFiles.size() > count ? monoFiles : depthFiles;
    for (qsizetype i = count; i < longer.size(); ++i)
        if (inShard(i))
            plan.Unpaired.append(QFileInfo(longer[i]).fileName());
    return plan;
}
