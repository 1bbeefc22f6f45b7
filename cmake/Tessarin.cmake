function(tsn_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(TSN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# tsn_add_module(<folder> DEPS <libraries...>): src/<folder>/*.cpp as the static library tsn_<folder>.
function(tsn_add_module folder)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
    # Files a folder embeds (for example the built-in language files) come as Qt resources.
    file(GLOB resources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.qrc)
    if(NOT sources)
        set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    add_library(tsn_${folder} STATIC ${sources} ${resources})
    if(resources)
        set_target_properties(tsn_${folder} PROPERTIES AUTORCC ON)
    endif()
    target_include_directories(tsn_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(tsn_${folder} PUBLIC ${ARG_DEPS})
    tsn_warnings(tsn_${folder})
endfunction()

# tsn_add_tests(<folder> DEPS <libraries...>): tests/<folder>/*.cpp as tests_<folder>; every
# test is registered with CTest under the name <folder>_<Suite>.<Case>.
function(tsn_add_tests folder)
    cmake_parse_arguments(ARG "WIDGETS" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/tests/${folder}/*.h)
    if(NOT sources)
        return()
    endif()
    add_executable(tests_${folder} ${sources})
    target_include_directories(tests_${folder} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    if(ARG_WIDGETS)
        target_link_libraries(tests_${folder} PRIVATE ${ARG_DEPS} tsn_test_support_widgets GTest::gtest)
    else()
        target_link_libraries(tests_${folder} PRIVATE ${ARG_DEPS} tsn_test_support GTest::gtest)
    endif()
    target_compile_definitions(tests_${folder} PRIVATE
        TSN_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
        TSN_SAMPLES="${PROJECT_SOURCE_DIR}/data/samples/aloe")
    if(folder STREQUAL "cli")
        # Command-line tests run the real executable.
        target_compile_definitions(tests_${folder} PRIVATE TSN_CLI_PATH="$<TARGET_FILE:tessarin-cli>"
            TSN_APP_PATH="$<TARGET_FILE:tessarin>")
        add_dependencies(tests_${folder} tessarin-cli tessarin)
    endif()
    tsn_warnings(tests_${folder})
    gtest_discover_tests(tests_${folder}
        TEST_PREFIX ${folder}_
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
