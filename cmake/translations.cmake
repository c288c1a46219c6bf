# SPDX-License-Identifier: GPL-3.0-or-later
# The window's translations: Qt Linguist files in the repository, compiled to .qm files by Qt's
# lrelease (Debian qt6-l10n-tools) and embedded in a target as resources under ":/i18n", where the
# window finds them. lupdate reads the texts out of the window's sources: `update_translations`
# brings the .ts files up to date for a translator, and the test `translations.complete`
# (tests/app) fails while a text of the sources has no finished translation in every language.

find_program(WAYQUILL_LRELEASE lrelease HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}"
             /usr/lib/qt6/bin REQUIRED)
find_program(WAYQUILL_LUPDATE lupdate HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}"
             /usr/lib/qt6/bin REQUIRED)

# wayquill_add_translations(TARGET SOURCE_DIRS dir... TS_FILES file...)
function(wayquill_add_translations target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCE_DIRS;TS_FILES")
    set(qm_files)
    file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/i18n")
    foreach(ts IN LISTS arg_TS_FILES)
        get_filename_component(name "${ts}" NAME_WE)
        set(qm "${CMAKE_CURRENT_BINARY_DIR}/i18n/${name}.qm")
        add_custom_command(OUTPUT "${qm}"
            COMMAND "${WAYQUILL_LRELEASE}" -silent "${ts}" -qm "${qm}"
            DEPENDS "${ts}" VERBATIM)
        list(APPEND qm_files "${qm}")
    endforeach()
    qt_add_resources(${target} wayquill_translations PREFIX /i18n
        BASE "${CMAKE_CURRENT_BINARY_DIR}/i18n" FILES ${qm_files})

    # For translators: the texts of the sources into the .ts files (new ones unfinished).
    add_custom_target(update_translations
        COMMAND "${WAYQUILL_LUPDATE}" -silent -locations none -no-obsolete -I . ${arg_SOURCE_DIRS}
                -ts ${arg_TS_FILES}
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" VERBATIM)
    # For the test of the translations (tests/app), registered where the tests are.
    set_property(GLOBAL PROPERTY WAYQUILL_TRANSLATION_SOURCES ${arg_SOURCE_DIRS})
    set_property(GLOBAL PROPERTY WAYQUILL_TRANSLATION_FILES ${arg_TS_FILES})
endfunction()
