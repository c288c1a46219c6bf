// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/elevation_models.h"

#include <algorithm>
#include <cmath>

#include "terrain/model_footprints.h"

namespace wayquill {

ElevationModels::ElevationModels(std::string folder, std::vector<ModelFile> files,
                                 std::string cacheFile)
    : folder_(std::move(folder)), cacheFile_(std::move(cacheFile)), files_(std::move(files)) {
    // Sorted by name so that the index order of models_, finest_ and the `models` answers is the
    // same at every run; models_ runs parallel to files_, index for index, so it is sized to match
    // here.
    std::ranges::sort(files_, {}, &ModelFile::name);
    models_.resize(files_.size());
}

void ElevationModels::place() {
    // Set before anything else so that answer() and unreadable() call this only once, even when
    // there are no files or the cache cannot be read or saved.
    placed_ = true;
    if (files_.empty()) return;
    // The cache is keyed by the resolved folder, so one folder reached through different links
    // shares its notes; the model itself is opened through folder_ as given.
    const std::string folder = resolvedFolder(folder_);
    FootprintCache cache(cacheFile_);
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const ModelFile& file = files_[i];
        Model& model = models_[i];
        // Each model starts unreadable and becomes Placed only through a cache note with a
        // footprint or a readable opening; a file that is not regular stays unreadable and is
        // never noted.
        model.state = State::Unreadable;
        if (!file.regular) continue;
        const std::string path = folder + "/" + file.name;
        // A note whose size and time still match is used as it stands, even one that says
        // unreadable, so that file is not opened again this run.
        if (const NotedModel* noted = cache.find(path, file.size, file.modified_ns)) {
            if (noted->footprint) {
                model.footprint = *noted->footprint;
                model.state = State::Placed;
            }
            continue;
        }
        // The model opened to learn its footprint is kept, so a point in it later does not open it
        // a second time.
        model.opened = std::make_unique<ElevationModel>(folder_ + "/" + file.name);
        NotedModel noted{file.size, file.modified_ns};
        if (model.opened->readable()) {
            model.footprint = model.opened->footprint();
            model.state = State::Placed;
            noted.footprint = model.footprint;
        } else {
            model.opened.reset();
        }
        // A model the module could not be loaded for is not noted: it may read another time.
        if (noted.footprint || modelModule()) cache.note(path, noted);
    }
    // Drops the notes of files in this folder that are no longer listed; notes of other folders
    // are kept.
    cache.forgetIn(folder, [&](const std::string& name) {
        return std::ranges::any_of(files_,
                                   [&](const ModelFile& file) { return file.name == name; });
    });
    cache.save();
    for (std::size_t i = 0; i < models_.size(); ++i) {
        if (models_[i].state == State::Placed) finest_.push_back(i);
    }
    // Finest first: pixel sizes compared to the millimetre, then by name; for example 10 m before
    // 30 m, and two 30 m models in name order.
    std::ranges::stable_sort(finest_, [&](std::size_t a, std::size_t b) {
        return SourceRank{models_[a].footprint.pixel_m, files_[a].name} <
               SourceRank{models_[b].footprint.pixel_m, files_[b].name};
    });
}

ElevationModel* ElevationModels::opened(std::size_t index) {
    Model& model = models_[index];
    if (model.state != State::Placed) return nullptr;
    // A model placed from the cache has not been opened yet; it is opened on the first point
    // inside its footprint.
    if (!model.opened) {
        model.opened = std::make_unique<ElevationModel>(folder_ + "/" + files_[index].name);
        // Changed in a way its size and time do not tell: unreadable from now on.
        if (!model.opened->readable()) {
            model.opened.reset();
            model.state = State::Unreadable;
            return nullptr;
        }
    }
    return model.opened.get();
}

void ElevationModels::answer(std::span<const GroundPoint> points, const SourceRank& tile,
                             std::span<double> grounds_m, std::span<int> models) {
    // Only as many points as the shortest of the three spans are answered; the rest are left
    // untouched.
    const std::size_t count = std::min({points.size(), grounds_m.size(), models.size()});
    std::fill_n(models.begin(), count, kNoModel);
    if (!placed_) place();
    if (finest_.empty() || count == 0) return;
    // The bounds of the points, to pass over the models far from them at once.
    double south = 1e9, north = -1e9, west = 1e9, east = -1e9;
    for (std::size_t i = 0; i < count; ++i) {
        south = std::min(south, points[i].latitude_deg);
        north = std::max(north, points[i].latitude_deg);
        west = std::min(west, points[i].longitude_deg);
        east = std::max(east, points[i].longitude_deg);
    }
    answered_.assign(count, 0);
    bool tileTaken = false;
    // Models are tried finest first; a point answered by one is skipped by every later, coarser
    // one.
    for (const std::size_t index : finest_) {
        const ModelFootprint& footprint = models_[index].footprint;
        if (footprint.south_deg > north || footprint.north_deg < south ||
            footprint.west_deg > east || footprint.east_deg < west)
            continue;
        // A coarser model than the tile: where the tile knows the ground, it answers.
        if (!tileTaken && tile < SourceRank{footprint.pixel_m, files_[index].name}) {
            tileTaken = true;
            for (std::size_t i = 0; i < count; ++i) {
                if (!std::isnan(grounds_m[i])) answered_[i] = 1;
            }
        }
        inside_.clear();
        insideIndex_.clear();
        for (std::size_t i = 0; i < count; ++i) {
            if (answered_[i] ||
                !footprint.contains(points[i].latitude_deg, points[i].longitude_deg))
                continue;
            inside_.push_back(points[i]);
            insideIndex_.push_back(i);
        }
        if (inside_.empty()) continue;
        // Opening happens only here, once some point lies inside; a model that fails to open is
        // skipped, and its points stay open for coarser models.
        ElevationModel* model = opened(index);
        if (!model) continue;
        insideGround_.resize(inside_.size());
        model->groundsAt_m(inside_, insideGround_);
        for (std::size_t j = 0; j < inside_.size(); ++j) {
            // A void in this model leaves the point unanswered, so a coarser model can still
            // answer it.
            if (std::isnan(insideGround_[j])) continue;
            const std::size_t i = insideIndex_[j];
            grounds_m[i] = insideGround_[j];
            models[i] = static_cast<int>(index);
            answered_[i] = 1;
        }
    }
}

std::vector<std::string> ElevationModels::unreadable() {
    // Placing first, so the states come from the cache or the files.
    if (!placed_) place();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < models_.size(); ++i) {
        if (models_[i].state == State::Unreadable) names.push_back(files_[i].name);
    }
    return names;
}

}  // namespace wayquill
