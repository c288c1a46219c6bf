// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "terrain/elevation_model.h"
#include "terrain/terrain_folder.h"

namespace wayquill {

// How fine a source of ground is, to choose among those that cover a point: the smaller pixel on
// the ground first (the longer side of a pixel, in metres; a tile's post spacing), then the first
// file name.
struct SourceRank {
    double pixel_m = 0.0;
    std::string_view name{};
    bool operator<(const SourceRank& other) const {
        // Pixels of one size, worked out along other ways (a model's through PROJ, a tile's from
        // its post spacing), differ in the last digits: compared to the millimetre.
        const double own_mm = std::round(pixel_m * 1000);
        const double other_mm = std::round(other.pixel_m * 1000);
        return own_mm != other_mm ? own_mm < other_mm : name < other.name;
    }
};

// The elevation models of one terrain folder. Their footprints come from the cache, or from the
// model opened once when the cache has none; a model is opened (and GDAL loaded) only when a
// point lies in its footprint, and at most once for the object's life.
class ElevationModels {
  public:
    ElevationModels(std::string folder, std::vector<ModelFile> files, std::string cacheFile);
    ElevationModels(const ElevationModels&) = delete;
    ElevationModels& operator=(const ElevationModels&) = delete;

    bool empty() const { return files_.empty(); }
    // Answers the points that a model answers better than their tile: `grounds_m` holds the
    // tile's ground (NaN where it has none) of tile rank `tile`, and gets the finest source's with
    // known ground; `models` gets the index of the model that answered, or kNoModel.
    void answer(std::span<const GroundPoint> points, const SourceRank& tile,
                std::span<double> grounds_m, std::span<int> models);
    const std::string& name(int model) const {
        return files_[static_cast<std::size_t>(model)].name;
    }
    // The models GDAL cannot open or place, and the names of no regular file, by name.
    std::vector<std::string> unreadable();

  private:
    enum class State { Unplaced, Placed, Unreadable };
    struct Model {
        State state = State::Unplaced;
        ModelFootprint footprint;
        std::unique_ptr<ElevationModel> opened;
    };

    void place();
    ElevationModel* opened(std::size_t index);

    std::string folder_;
    std::string cacheFile_;
    std::vector<ModelFile> files_;     // by name
    std::vector<Model> models_;        // as files_
    std::vector<std::size_t> finest_;  // the readable models' indices, finest first
    bool placed_ = false;
    std::vector<GroundPoint> inside_;
    std::vector<std::size_t> insideIndex_;
    std::vector<double> insideGround_;
    std::vector<char> answered_;
};

}  // namespace wayquill
