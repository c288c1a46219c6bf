# SPDX-License-Identifier: GPL-3.0-or-later
# The floors of the program, lowest first: files, terrain, conversion and settings, platform, cli
# and app. Each library sees its own folder and the folders of the libraries it links, nothing
# else. Its include root in the build tree holds a single link, named after the folder, to the
# folder itself, so `#include "app/main_window.h"` in the core does not even resolve. The check
# scripts/check-floors.sh (a test) also names the include that points up.
function(wayquill_floor target)
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(root ${CMAKE_BINARY_DIR}/floors/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# A library of the core: one folder of conversion/ by its job, included as
# "conversion/<folder>/x.h" by the libraries that link it and by no other.
function(wayquill_core_floor target)
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(root ${CMAKE_BINARY_DIR}/floors/conversion-${folder})
    file(MAKE_DIRECTORY ${root}/conversion)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/conversion/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()
