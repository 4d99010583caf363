# Shared build rules: warnings, the installed product tree, test registration with room labels.

set(QUARVEL_ROOMS foundation framework engine settings host substitutes frame panes elements translation rtf e2e)

add_compile_options(-Wall -Wextra)

if(WIN32)
    # ANSI programs: the system's texts are Windows-1252.
    add_compile_definitions(_WIN32_WINNT=0x0501 WINVER=0x0501 _MBCS STRICT)
    set(QUARVEL_ROOT ${CMAKE_BINARY_DIR}/Quarvel)
    set(QUARVEL_PROGRAM_DIR ${QUARVEL_ROOT}/Programmes)
    set(QUARVEL_DATA_DIR ${QUARVEL_PROGRAM_DIR}/Donnees)
    # The installed tree's folders, as the folder table lays them out under the root.
    foreach(dir Programmes Programmes/Donnees Aide Autoformation Exemples "Exemples/Autres Fenetres" Interfaces
                Personnel Personnel/Goodies Personnel/Gabarits Personnel/Modeles Personnel/Externe Util
                Personnel/Modeles/RAD Aide/Videos Personnel/Modeles/GPW "Personnel/Goodies/Splash Screen"
                LangagesExternes Composants Personnel/Guide)
        file(MAKE_DIRECTORY "${QUARVEL_ROOT}/${dir}")
    endforeach()

    # Under Wine the product tree is drive Q: (see scripts/wine-env.sh).
    set(QUARVEL_PROGRAM_DIR_WIN "Q:\\Programmes")

    # Gives a test program the Windows path of the installed program folder as QUARVEL_PROGRAM_DIR.
    function(quarvel_use_program_dir target)
        string(REPLACE "\\" "\\\\" escaped "${QUARVEL_PROGRAM_DIR_WIN}")
        target_compile_definitions(${target} PRIVATE "QUARVEL_PROGRAM_DIR=\"${escaped}\"")
    endfunction()

    # Records whose byte layout is fixed for 32-bit Windows are pinned in the i686 build only; at 64 bits no
    # pointer may be squeezed into an integer of another size.
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(QUARVEL_WIN64 ON)
        set(QUARVEL_WINE_ARCH win64)
        add_compile_options(-Werror=int-to-pointer-cast $<$<COMPILE_LANGUAGE:C>:-Werror=pointer-to-int-cast>)
    else()
        set(QUARVEL_WIN64 OFF)
        set(QUARVEL_WINE_ARCH win32)
    endif()
    # The Wine prefix of this build folder has the width of its programs (read by scripts/wine-env.sh).
    file(WRITE ${CMAKE_BINARY_DIR}/wine-arch "${QUARVEL_WINE_ARCH}\n")

    # Exports: a .def maps decorated __stdcall names to plain ones; at 64 bits nothing is decorated, so the
    # same file is used with its mappings dropped and the plain names stay.
    function(quarvel_exports target def)
        if(QUARVEL_WIN64)
            file(READ ${def} text)
            string(REGEX REPLACE "[ \t]*=[ \t]*[A-Za-z_][A-Za-z0-9_]*@[0-9]+" "" text "${text}")
            get_filename_component(name ${def} NAME)
            set(def ${CMAKE_CURRENT_BINARY_DIR}/${target}-${name})
            file(WRITE ${def} "${text}")
        endif()
        target_link_options(${target} PRIVATE ${def})
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${def})
    endfunction()

    # Every Windows program, test or tool, runs through this wrapper: prefix, locale and display of this build.
    set(QUARVEL_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
    file(WRITE ${QUARVEL_WINE_RUN}
         "#!/bin/sh\nexec \"${CMAKE_SOURCE_DIR}/scripts/wine-env.sh\" --root \"${CMAKE_BINARY_DIR}\" run \"$@\"\n")
    file(CHMOD ${QUARVEL_WINE_RUN} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUARVEL_WINE_RUN})

    # One prefix, display and server for a whole ctest run, ended afterwards.
    add_test(NAME wine_setup COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-env.sh --root ${CMAKE_BINARY_DIR} setup)
    add_test(NAME wine_teardown COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-env.sh --root ${CMAKE_BINARY_DIR} teardown)
    set_tests_properties(wine_setup PROPERTIES FIXTURES_SETUP wine LABELS "${QUARVEL_ROOMS}" TIMEOUT 300)
    set_tests_properties(wine_teardown PROPERTIES FIXTURES_CLEANUP wine LABELS "${QUARVEL_ROOMS}" TIMEOUT 60)
else()
    set(QUARVEL_SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(${QUARVEL_SANITIZE})
    add_link_options(${QUARVEL_SANITIZE})
    if(QUARVEL_FUZZ)
        # Coverage for the fuzzers reaches into the libraries under test.
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
endif()

# GoogleTest from Debian's sources, built with the same compiler as the code under test.
macro(quarvel_add_googletest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endmacro()

# quarvel_rc_1252(VAR source [DEPENDS file...])
# A resource script kept in UTF-8, converted to Windows-1252 (the code page of the programs' texts) in the build
# folder for windres; VAR receives the converted script. What it includes is looked up in the source's folder;
# DEPENDS names those files (headers, pictures) so that a change to one builds the resources again.
function(quarvel_rc_1252 var source)
    cmake_parse_arguments(R "" "" "DEPENDS" ${ARGN})
    get_filename_component(name ${source} NAME)
    get_filename_component(folder ${source} DIRECTORY)
    set(converted ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_custom_command(
        OUTPUT ${converted}
        COMMAND iconv -f UTF-8 -t WINDOWS-1252 ${source} -o ${converted}
        DEPENDS ${source} ${R_DEPENDS}
        COMMENT "Converting ${name} to Windows-1252"
        VERBATIM)
    set_property(SOURCE ${converted} APPEND PROPERTY COMPILE_OPTIONS "--include-dir=${folder}")
    set(${var} ${converted} PARENT_SCOPE)
endfunction()

# quarvel_fuzz_target(NAME n LABEL room SOURCE file LIBS ... SEEDS folder [DICT file] [MAX_LEN bytes])
# A libFuzzer target (clang) and its test, which runs it for QUARVEL_FUZZ_SECONDS. New inputs go to a corpus of the
# build folder; the seeds of the source tree are only read.
function(quarvel_fuzz_target)
    cmake_parse_arguments(F "" "NAME;LABEL;SOURCE;SEEDS;DICT;MAX_LEN" "LIBS" ${ARGN})
    add_executable(${F_NAME} ${F_SOURCE})
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    set(options -max_total_time=${QUARVEL_FUZZ_SECONDS} -rss_limit_mb=1024)
    if(F_MAX_LEN)
        list(APPEND options -max_len=${F_MAX_LEN})
    endif()
    if(F_DICT)
        list(APPEND options -dict=${F_DICT})
    endif()
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/corpus-${F_NAME})
    add_test(NAME ${F_NAME} COMMAND ${F_NAME} ${options} ${CMAKE_CURRENT_BINARY_DIR}/corpus-${F_NAME} ${F_SEEDS})
    set_tests_properties(${F_NAME} PROPERTIES LABELS ${F_LABEL} TIMEOUT 600)
endfunction()

# quarvel_test(NAME n LABEL room SOURCES ... [LIBS ...] [LOCKS ...] [TIMEOUT s])
# One test program; its cases run in one process. LOCKS names shared state (registry, clipboard) that
# tests running in parallel must not touch at the same time.
function(quarvel_test)
    cmake_parse_arguments(T "" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS;LOCKS" ${ARGN})
    if(NOT T_LABEL IN_LIST QUARVEL_ROOMS)
        message(FATAL_ERROR "test ${T_NAME}: label '${T_LABEL}' is not a room")
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} testkit GTest::gtest_main GTest::gmock)
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_color=no)
    set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT})
    if(WIN32)
        set_tests_properties(${T_NAME} PROPERTIES FIXTURES_REQUIRED wine)
    endif()
    if(T_LOCKS)
        set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK "${T_LOCKS}")
    endif()
endfunction()
