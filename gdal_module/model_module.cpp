// SPDX-License-Identifier: GPL-3.0-or-later
// The elevation models read with GDAL, behind the module's C functions (model_module.h).
#include "gdal_module/model_module.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

// The transformations between WGS 84 and one coordinate system, made once for the process: making
// them looks the system up in PROJ's database, which costs a run milliseconds, and every run over
// the same models asks for the same ones. Used by one model at a time (`use`).
struct Transformations {
    OGRSpatialReferenceH wgs84 = nullptr;
    OGRSpatialReferenceH own = nullptr;
    OGRCoordinateTransformationH toModel = nullptr;
    OGRCoordinateTransformationH toWgs84 = nullptr;
    std::mutex use;
};

}  // namespace

struct WayquillModel {
    GDALDatasetH dataset = nullptr;
    GDALRasterBandH band = nullptr;
    Transformations* transformations = nullptr;  // the process's, never freed
    OGRCoordinateTransformationH toModel = nullptr;
    OGRCoordinateTransformationH toWgs84 = nullptr;
    double toPixels[6] = {};    // the inverse of the model's geotransform
    double fromPixels[6] = {};  // the geotransform
    bool hasNodata = false;
    double nodata = 0.0;

    ~WayquillModel() {
        if (dataset) GDALClose(dataset);
    }
};

namespace {

constexpr double kEarthRadius_m = 6371008.8;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void setUpGdal() {
    static std::once_flag done;
    std::call_once(done, [] {
        // GDAL's messages would reach the converter's standard error: a model that cannot be read
        // is told by the summary, not by GDAL.
        CPLSetErrorHandler(CPLQuietErrorHandler);
        // Nothing written beside the models (no .aux.xml), and no listing of the folder at every
        // open (a folder of 500 models would be listed 500 times); side files are still looked for.
        CPLSetConfigOption("GDAL_PAM_ENABLED", "NO");
        CPLSetConfigOption("GDAL_DISABLE_READDIR_ON_OPEN", "TRUE");
        GDALAllRegister();
    });
}

// Longitude and latitude in this order, whatever the system's authority says.
OGRSpatialReferenceH traditional(OGRSpatialReferenceH reference) {
    if (reference) OSRSetAxisMappingStrategy(reference, OAMS_TRADITIONAL_GIS_ORDER);
    return reference;
}

// The transformations of the system `system` (WKT), made on first use; nullptr when PROJ cannot
// make them.
Transformations* transformationsOf(const std::string& system) {
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<Transformations>> made;
    const std::lock_guard lock(guard);
    auto found = made.find(system);
    if (found != made.end()) return found->second.get();
    auto transformations = std::make_unique<Transformations>();
    Transformations& t = *transformations;
    t.own = traditional(OSRNewSpatialReference(system.c_str()));
    t.wgs84 = traditional(OSRNewSpatialReference(nullptr));
    if (t.own && t.wgs84 && OSRImportFromEPSG(t.wgs84, 4326) == OGRERR_NONE) {
        t.toModel = OCTNewCoordinateTransformation(t.wgs84, t.own);
        t.toWgs84 = OCTNewCoordinateTransformation(t.own, t.wgs84);
    }
    // Kept also when they could not be made, so that they are not tried at every run.
    Transformations* kept = made.emplace(system, std::move(transformations)).first->second.get();
    return kept->toModel && kept->toWgs84 ? kept : nullptr;
}

// A point of the model's pixels (column, row) on the globe; false where it cannot be placed.
bool onGlobe(const WayquillModel& model, double column, double row, double& longitude,
             double& latitude) {
    const double* g = model.fromPixels;
    double x = g[0] + column * g[1] + row * g[2];
    double y = g[3] + column * g[4] + row * g[5];
    int placed = 0;
    if (!OCTTransformEx(model.toWgs84, 1, &x, &y, nullptr, &placed) || !placed) return false;
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    longitude = x;
    latitude = y;
    return true;
}

// The distance between two near points on the globe, in metres.
double distance_m(double longitudeA, double latitudeA, double longitudeB, double latitudeB) {
    const double middle = (latitudeA + latitudeB) / 2 * kRadiansPerDegree;
    const double east = (longitudeB - longitudeA) * kRadiansPerDegree * std::cos(middle);
    const double north = (latitudeB - latitudeA) * kRadiansPerDegree;
    return kEarthRadius_m * std::hypot(east, north);
}

// The footprint: the bounds of the model's edges placed on the globe, 32 points a side.
bool findFootprint(const WayquillModel& model, WayquillModelFacts& facts) {
    constexpr int kPointsPerSide = 32;
    double west = 1e9, east = -1e9, south = 1e9, north = -1e9;
    bool any = false;
    const auto add = [&](double column, double row) {
        double longitude = 0, latitude = 0;
        if (!onGlobe(model, column, row, longitude, latitude)) return;
        west = std::min(west, longitude);
        east = std::max(east, longitude);
        south = std::min(south, latitude);
        north = std::max(north, latitude);
        any = true;
    };
    for (int i = 0; i <= kPointsPerSide; ++i) {
        const double along = static_cast<double>(i) / kPointsPerSide;
        add(along * facts.columns, 0);
        add(along * facts.columns, facts.rows);
        add(0, along * facts.rows);
        add(facts.columns, along * facts.rows);
    }
    if (!any) return false;
    facts.west_deg = west;
    facts.east_deg = east;
    facts.south_deg = south;
    facts.north_deg = north;
    return true;
}

// The longer side of the pixel at the model's centre, in metres.
bool findPixelSize(const WayquillModel& model, WayquillModelFacts& facts) {
    const double column = facts.columns / 2.0;
    const double row = facts.rows / 2.0;
    double longitude = 0, latitude = 0, eastLongitude = 0, eastLatitude = 0, southLongitude = 0,
           southLatitude = 0;
    if (!onGlobe(model, column, row, longitude, latitude) ||
        !onGlobe(model, column + 1, row, eastLongitude, eastLatitude) ||
        !onGlobe(model, column, row + 1, southLongitude, southLatitude))
        return false;
    facts.pixel_m = std::max(distance_m(longitude, latitude, eastLongitude, eastLatitude),
                             distance_m(longitude, latitude, southLongitude, southLatitude));
    return std::isfinite(facts.pixel_m) && facts.pixel_m > 0;
}

bool place(WayquillModel& model, const char* fileName, WayquillModelFacts& facts) {
    model.dataset =
        GDALOpenEx(fileName, GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    if (!model.dataset || GDALGetRasterCount(model.dataset) < 1) return false;
    model.band = GDALGetRasterBand(model.dataset, 1);
    facts.columns = GDALGetRasterXSize(model.dataset);
    facts.rows = GDALGetRasterYSize(model.dataset);
    if (!model.band || facts.columns < 1 || facts.rows < 1) return false;
    if (GDALGetGeoTransform(model.dataset, model.fromPixels) != CE_None ||
        !GDALInvGeoTransform(model.fromPixels, model.toPixels))
        return false;
    const char* system = GDALGetProjectionRef(model.dataset);
    if (!system || system[0] == '\0') return false;
    model.transformations = transformationsOf(system);
    if (!model.transformations) return false;
    model.toModel = model.transformations->toModel;
    model.toWgs84 = model.transformations->toWgs84;
    const std::lock_guard lock(model.transformations->use);
    GDALGetBlockSize(model.band, &facts.blockColumns, &facts.blockRows);
    int hasNodata = 0;
    model.nodata = GDALGetRasterNoDataValue(model.band, &hasNodata);
    model.hasNodata = hasNodata != 0;
    return findFootprint(model, facts) && findPixelSize(model, facts);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int wayquill_model_module_version(void) {
    return WAYQUILL_MODEL_MODULE_VERSION;
}

__attribute__((visibility("default"))) WayquillModel* wayquill_model_open(
    const char* fileName, WayquillModelFacts* facts) {
    if (!fileName || !facts) return nullptr;
    setUpGdal();
    std::unique_ptr<WayquillModel> model(new (std::nothrow) WayquillModel);
    if (!model) return nullptr;
    *facts = WayquillModelFacts{};
    if (!place(*model, fileName, *facts)) return nullptr;
    return model.release();
}

__attribute__((visibility("default"))) void wayquill_model_close(WayquillModel* model) {
    delete model;
}

__attribute__((visibility("default"))) void wayquill_model_place(WayquillModel* model, size_t count,
                                                                 const double* longitudes_deg,
                                                                 const double* latitudes_deg,
                                                                 double* columns, double* rows) {
    if (!model || count == 0) return;
    std::vector<double> x(longitudes_deg, longitudes_deg + count);
    std::vector<double> y(latitudes_deg, latitudes_deg + count);
    std::vector<int> placed(count, 0);
    const std::lock_guard lock(model->transformations->use);
    if (!OCTTransformEx(model->toModel, static_cast<int>(count), x.data(), y.data(), nullptr,
                        placed.data()))
        std::fill(placed.begin(), placed.end(), 0);
    const double* g = model->toPixels;
    for (size_t i = 0; i < count; ++i) {
        if (!placed[i] || !std::isfinite(x[i]) || !std::isfinite(y[i])) {
            columns[i] = rows[i] = kNaN;
            continue;
        }
        columns[i] = g[0] + x[i] * g[1] + y[i] * g[2];
        rows[i] = g[3] + x[i] * g[4] + y[i] * g[5];
    }
}

__attribute__((visibility("default"))) int wayquill_model_read(WayquillModel* model, int column,
                                                               int row, int columns, int rows,
                                                               double* values, size_t lineValues) {
    if (!model || columns < 1 || rows < 1 || lineValues < static_cast<size_t>(columns)) return 0;
    const auto lineSpace = static_cast<GSpacing>(lineValues * sizeof(double));
    if (GDALRasterIOEx(model->band, GF_Read, column, row, columns, rows, values, columns, rows,
                       GDT_Float64, 0, lineSpace, nullptr) != CE_None)
        return 0;
    if (model->hasNodata) {
        for (int r = 0; r < rows; ++r) {
            double* line = values + static_cast<size_t>(r) * lineValues;
            for (int c = 0; c < columns; ++c) {
                if (line[c] == model->nodata) line[c] = kNaN;
            }
        }
    }
    return 1;
}
}
