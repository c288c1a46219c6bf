// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The interface of the module that reads elevation models with GDAL: plain C functions, found by
// name in the module once it is loaded, so that nothing of GDAL nor of C++ crosses between the
// module and the program that loads it.
#include <stddef.h>

extern "C" {

// Raised whenever a function changes: a module of another version is not used.
#define WAYQUILL_MODEL_MODULE_VERSION 3

// What is known of a model without reading its pixels.
struct WayquillModelFacts {
    int columns;
    int rows;
    // The model's footprint in WGS 84 degrees: the bounds of its edges placed on the globe.
    double west_deg;
    double south_deg;
    double east_deg;
    double north_deg;
    // The longer side of a pixel on the ground, in metres, at the footprint's centre.
    double pixel_m;
    // The blocks the file keeps its pixels in (a tile, or a strip of rows): reading whole
    // blocks reads each once.
    int blockColumns;
    int blockRows;
};

typedef struct WayquillModel WayquillModel;

int wayquill_model_module_version(void);
// Opens the model `fileName` (band 1) and tells its facts; NULL when GDAL cannot read it or place
// it (no coordinate system, no georeference).
WayquillModel* wayquill_model_open(const char* fileName, struct WayquillModelFacts* facts);
void wayquill_model_close(WayquillModel* model);
// Places `count` points (WGS 84 longitudes and latitudes) in the model's pixels: the column and
// row from its upper-left corner, in pixels (a pixel's centre at .5); NaN where a point cannot be
// placed.
void wayquill_model_place(WayquillModel* model, size_t count, const double* longitudes_deg,
                          const double* latitudes_deg, double* columns, double* rows);
// Reads a window of band 1 into `values`, row by row, the rows `lineValues` values apart (at
// least `columns`: a window can be read straight into a larger block); a pixel equal to the band's
// nodata value is NaN. 0 when the pixels cannot be read.
int wayquill_model_read(WayquillModel* model, int column, int row, int columns, int rows,
                        double* values, size_t lineValues);
}
