// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests need one application object for the whole program, with its event dispatch
// showing failures through the stand-in dialogs.
#include <gtest/gtest.h>

#include "app/application.h"
#include "stand_ins.h"

namespace wayquill::testing {

StandInDialogs& applicationDialogs() {
    static StandInDialogs dialogs;
    return dialogs;
}

}  // namespace wayquill::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery runs the program outside ctest's environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    wayquill::Application application(qtArgc, qtArgv, wayquill::testing::applicationDialogs());
    return RUN_ALL_TESTS();
}
