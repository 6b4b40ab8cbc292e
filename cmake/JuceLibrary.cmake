# The JUCE modules compiled once into a static library. JUCE's module targets are INTERFACE
# libraries that add their sources to whoever links them, so the include directories and module
# definitions are handed on to this library's users explicitly.
add_library(tonvarium_juce STATIC)

target_link_libraries(tonvarium_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_cryptography
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_audio_basics
        juce::juce_audio_devices
    PUBLIC
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS
        ZLIB::ZLIB)

target_compile_definitions(tonvarium_juce
    PUBLIC
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        JUCE_STANDALONE_APPLICATION=1
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_USE_XRANDR=1
        JUCE_USE_XINERAMA=1
        JUCE_USE_XCURSOR=1
        JUCE_ALSA=1
        JUCE_JACK=0
        JUCE_APPLICATION_NAME_STRING="quillotan Tonvarium"
        JUCE_APPLICATION_VERSION_STRING="${PROJECT_VERSION}")

target_compile_definitions(tonvarium_juce
    INTERFACE $<TARGET_PROPERTY:tonvarium_juce,COMPILE_DEFINITIONS>)
set_target_properties(tonvarium_juce PROPERTIES POSITION_INDEPENDENT_CODE ON)

# The project's code sees JUCE's headers through two doors. tonvarium_juce_base offers only the
# modules without windows or graphics (a folder of links to them), so a GUI include in the data,
# file or protocol code does not compile; tonvarium_juce_gui adds the whole module folder for the
# windows. Both are system headers: the project's warning flags are not meant for JUCE's code.
get_target_property(TONVARIUM_JUCE_MODULE_DIR juce::juce_core INTERFACE_INCLUDE_DIRECTORIES)
list(GET TONVARIUM_JUCE_MODULE_DIR 0 TONVARIUM_JUCE_MODULE_DIR)
set(TONVARIUM_JUCE_OTHER_INCLUDES
    "$<FILTER:$<TARGET_PROPERTY:tonvarium_juce,INCLUDE_DIRECTORIES>,EXCLUDE,^${TONVARIUM_JUCE_MODULE_DIR}$>")

set(TONVARIUM_JUCE_BASE_DIR ${CMAKE_BINARY_DIR}/juce-base-modules)
file(MAKE_DIRECTORY ${TONVARIUM_JUCE_BASE_DIR})
foreach(module juce_core juce_events juce_data_structures juce_cryptography juce_audio_basics juce_audio_devices)
    if(NOT EXISTS ${TONVARIUM_JUCE_BASE_DIR}/${module})
        file(CREATE_LINK ${TONVARIUM_JUCE_MODULE_DIR}/${module} ${TONVARIUM_JUCE_BASE_DIR}/${module} SYMBOLIC)
    endif()
endforeach()

add_library(tonvarium_juce_base INTERFACE)
target_link_libraries(tonvarium_juce_base INTERFACE tonvarium_juce)
target_include_directories(tonvarium_juce_base SYSTEM INTERFACE
    ${TONVARIUM_JUCE_BASE_DIR} ${TONVARIUM_JUCE_OTHER_INCLUDES})

add_library(tonvarium_juce_gui INTERFACE)
target_link_libraries(tonvarium_juce_gui INTERFACE tonvarium_juce_base)
target_include_directories(tonvarium_juce_gui SYSTEM INTERFACE ${TONVARIUM_JUCE_MODULE_DIR})
