// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace wayquill {

// The two button pictures, drawn here rather than shipped as files; transparent around the shape.
// Sizes are in device-independent pixels.
QIcon folderPicture(int size_px);  // yellow folder of the Open button
QIcon crossPicture(int size_px);   // red cross with a dark shadow of the Close button

}  // namespace wayquill
