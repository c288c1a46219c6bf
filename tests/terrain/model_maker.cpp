// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_maker.h"

#include <cpl_conv.h>
#include <gdal.h>
#include <gdal_utils.h>
#include <ogr_srs_api.h>

#include <stdexcept>

namespace wayquill::testing {
namespace {

// Builds a spatial reference from any text OSRSetFromUserInput accepts, such as "EPSG:2056", and
// throws when it names no system; the caller owns the handle and releases it with OSRRelease.
OGRSpatialReferenceH systemOf(const std::string& name) {
    OGRSpatialReferenceH system = OSRNewSpatialReference(nullptr);
    if (OSRSetFromUserInput(system, name.c_str()) != OGRERR_NONE)
        throw std::runtime_error("no such system " + name);
    // Traditional GIS order keeps x as longitude or easting and y as latitude or northing, even
    // for EPSG:4326, whose own axis order puts latitude first.
    OSRSetAxisMappingStrategy(system, OAMS_TRADITIONAL_GIS_ORDER);
    return system;
}

}  // namespace

void writeModel(const std::filesystem::path& file, const ModelPlace& place,
                const PixelValues& value, std::optional<double> nodata) {
    // Drivers must be registered before GTiff can be found by name; both writers call this so that
    // either can be the first GDAL use in a test.
    GDALAllRegister();
    GDALDriverH driver = GDALGetDriverByName("GTiff");
    // GDAL reads creation options up to the terminating null pointer.
    const char* tiled[] = {"TILED=YES", "BLOCKXSIZE=256", "BLOCKYSIZE=256", nullptr};
    GDALDatasetH model = GDALCreate(driver, file.c_str(), place.columns, place.rows, 1,
                                    place.tiledFloat32 ? GDT_Float32 : GDT_Float64,
                                    place.tiledFloat32 ? const_cast<char**>(tiled) : nullptr);
    if (!model) throw std::runtime_error("cannot make the model " + file.string());
    // A pixel's corner lies at x = west + column * pixelWidth and y = north - row * pixelHeight;
    // with west 7 and pixelWidth 0.5, column 2 starts at x = 8.
    double transform[6] = {place.west, place.pixelWidth, 0, place.north, 0, -place.pixelHeight};
    GDALSetGeoTransform(model, transform);
    // An empty system leaves the model without a projection.
    if (!place.system.empty()) {
        OGRSpatialReferenceH system = systemOf(place.system);
        char* wkt = nullptr;
        OSRExportToWkt(system, &wkt);
        GDALSetProjection(model, wkt);
        CPLFree(wkt);
        OSRRelease(system);
    }
    GDALRasterBandH band = GDALGetRasterBand(model, 1);
    if (nodata) GDALSetRasterNoDataValue(band, *nodata);
    // One row buffer is reused for every row and handed to GDAL as Float64; GDAL converts the
    // values when the band is Float32.
    std::vector<double> row(static_cast<std::size_t>(place.columns));
    for (int r = 0; r < place.rows; ++r) {
        for (int c = 0; c < place.columns; ++c) row[static_cast<std::size_t>(c)] = value(c, r);
        if (GDALRasterIO(band, GF_Write, 0, r, place.columns, 1, row.data(), place.columns, 1,
                         GDT_Float64, 0, 0) != CE_None)
            throw std::runtime_error("cannot write the model " + file.string());
    }
    // The file on disk is complete only once the dataset is closed.
    GDALClose(model);
}

void writeMosaic(const std::filesystem::path& file,
                 const std::vector<std::filesystem::path>& models) {
    GDALAllRegister();
    // The strings are gathered in full before any c_str pointer is taken, so growing the vector
    // cannot move text that sources points at.
    std::vector<std::string> names;
    for (const auto& model : models) names.push_back(model.string());
    std::vector<const char*> sources;
    for (const auto& name : names) sources.push_back(name.c_str());
    int failed = 0;
    GDALDatasetH mosaic = GDALBuildVRT(file.c_str(), static_cast<int>(sources.size()), nullptr,
                                       sources.data(), nullptr, &failed);
    if (!mosaic || failed) throw std::runtime_error("cannot make the mosaic " + file.string());
    GDALClose(mosaic);
}

namespace {

// Both systems and the transformation are released before `placed` is checked, so a point that
// cannot be placed throws without leaving handles behind.
std::array<double, 2> transformed(const std::string& fromSystem, const std::string& toSystem,
                                  double x, double y) {
    OGRSpatialReferenceH from = systemOf(fromSystem);
    OGRSpatialReferenceH to = systemOf(toSystem);
    OGRCoordinateTransformationH transform = OCTNewCoordinateTransformation(from, to);
    int placed = 0;
    OCTTransformEx(transform, 1, &x, &y, nullptr, &placed);
    OCTDestroyCoordinateTransformation(transform);
    OSRRelease(from);
    OSRRelease(to);
    if (!placed) throw std::runtime_error("cannot place the point");
    return {x, y};
}

}  // namespace

// With EPSG:4326 in traditional order, the result's first element is longitude and its second is
// latitude.
std::array<double, 2> toLongitudeLatitude(const std::string& system, double x, double y) {
    return transformed(system, "EPSG:4326", x, y);
}

std::array<double, 2> fromLongitudeLatitude(const std::string& system, double longitude_deg,
                                            double latitude_deg) {
    return transformed("EPSG:4326", system, longitude_deg, latitude_deg);
}

}  // namespace wayquill::testing
