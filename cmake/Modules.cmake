# The precompiled headers that every target shares.
function(ambrela_precompiled name)
    cmake_parse_arguments(ARG "" "" "HEADERS;USES" ${ARGN})
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${name}.cpp CONTENT "// Carries the precompiled header.\n")
    add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

set(standard <algorithm> <functional> <map> <memory> <optional> <set> <variant> <vector>)
ambrela_precompiled(pch-core HEADERS ${standard} <QtCore/QtCore> USES Qt6::Core)
ambrela_precompiled(pch-widgets HEADERS ${standard} <QtWidgets/QtWidgets> USES Qt6::Widgets)
ambrela_precompiled(pch-tests HEADERS ${standard} <QtWidgets/QtWidgets> <gmock/gmock.h>
    USES Qt6::Widgets GTest::gmock)

# ambrela_module(<folder> [WIDGETS] [PROGRAM <name>] USES <libraries>)
#
# Makes the library of src/<folder>, named after it (platform/db gives platform-db), from all its sources. The files
# of its resources/ folder are embedded as ":/<folder>/<file>". With PROGRAM, its main.cpp becomes that program.
function(ambrela_module folder)
    cmake_parse_arguments(ARG "WIDGETS" "PROGRAM" "USES" ${ARGN})
    string(REPLACE "/" "-" name ${folder})
    set(dir ${CMAKE_SOURCE_DIR}/src/${folder})
    set(pch pch-core)
    set(qt Qt6::Core)
    if(ARG_WIDGETS)
        set(pch pch-widgets)
        set(qt Qt6::Widgets)
    endif()
    set_property(GLOBAL APPEND PROPERTY AMBRELA_FOLDERS ${folder})

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    set(main ${sources})
    list(FILTER main INCLUDE REGEX "/main\\.cpp$")
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")

    add_library(${name} STATIC ${sources})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    # CMake 3.25 does not run moc again when a header is merely added.
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${qt} ${ARG_USES})
    target_precompile_headers(${name} REUSE_FROM ${pch})
    target_sources(${name} PRIVATE ${CMAKE_BINARY_DIR}/${pch}.cpp)

    file(GLOB_RECURSE resources CONFIGURE_DEPENDS ${dir}/resources/*)
    if(resources)
        qt_add_resources(${name} ${name}-resources PREFIX /${folder} BASE ${dir}/resources FILES ${resources})
    endif()

    if(ARG_PROGRAM AND main)
        add_executable(${ARG_PROGRAM} ${main})
        set_target_properties(${ARG_PROGRAM} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${AMBRELA_PROGRAM_DIR})
        target_link_libraries(${ARG_PROGRAM} PRIVATE ${name})
        target_precompile_headers(${ARG_PROGRAM} REUSE_FROM ${pch})
        add_dependencies(programs ${ARG_PROGRAM})
    endif()
endfunction()

add_custom_target(programs)
