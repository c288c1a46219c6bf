// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gdal_module/model_module.h"

namespace wayquill {

// The functions of the module that reads elevation models with GDAL (wayquill-gdal.so), loaded
// when a run first needs a model rather than when the program starts: GDAL brings some hundred
// libraries with it and costs about 50 ms and 44 MB to start, twenty-five times a run without
// models; linked, every run would pay it.
struct ModelModule {
    decltype(&::wayquill_model_open) open = nullptr;
    decltype(&::wayquill_model_close) close = nullptr;
    decltype(&::wayquill_model_place) place = nullptr;
    decltype(&::wayquill_model_read) read = nullptr;
};

// The module, loaded on the first call and kept for the life of the process (never unloaded: GDAL
// registers its clean-up at exit); nullptr when it cannot be found or loaded, or is of another
// version, and the models are then unreadable. It is looked for beside the program and in the
// program's library folder as installed (bin/../lib/wayquill/), never by the environment.
const ModelModule* modelModule();

}  // namespace wayquill
