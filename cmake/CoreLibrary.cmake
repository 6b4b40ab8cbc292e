# Everything in src/ but the application's entry point.
file(GLOB_RECURSE TONVARIUM_CORE_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(FILTER TONVARIUM_CORE_SOURCES EXCLUDE REGEX "/src/app/Main\\.cpp$")

add_library(tonvarium_core STATIC ${TONVARIUM_CORE_SOURCES})
target_include_directories(tonvarium_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(tonvarium_core PUBLIC tonvarium_juce)

# The clipboard's X11 back end (src/platform/clipboard) has an X connection of its own.
find_package(X11 REQUIRED)
target_link_libraries(tonvarium_core PRIVATE X11::X11)
target_compile_options(tonvarium_core PRIVATE ${TONVARIUM_WARNINGS})

# Files in resources/ are embedded in the binary; code reaches them through TonvariumBinaryData.
file(GLOB TONVARIUM_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
list(FILTER TONVARIUM_RESOURCE_FILES EXCLUDE REGEX "/(README[^/]*|\\.[^/]*)$")
if(TONVARIUM_RESOURCE_FILES)
    juce_add_binary_data(tonvarium_resources
        NAMESPACE TonvariumBinaryData
        HEADER_NAME TonvariumBinaryData.h
        SOURCES ${TONVARIUM_RESOURCE_FILES})
    set_target_properties(tonvarium_resources PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(tonvarium_core PUBLIC tonvarium_resources)
    target_compile_definitions(tonvarium_core PUBLIC TONVARIUM_HAS_RESOURCES=1)
endif()
