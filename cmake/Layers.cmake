# One static library per layer of src/, each linking only the layers below it:
#
#   platform        the Linux layers without windows (language, program folder, resources, safe
#                   writes, MIDI back ends)
#   data            records, library, container, process-wide state, preferences, texts
#   files           zip container, file kinds, preset store, Scala, the older editor's import
#   midi            port wrapper, device search, System Exclusive, transactions, processes, senders
#   platform_gui    the interface typeface
#   ui_shared       look-and-feel, named fonts, image text button, progress bar, guide note tables
#   midi_gui        progress dialog, communication manager, note reception
#   frame           the application frame (src/app) and the windows (src/ui)
#
# A layer sees only its own headers and those of the layers it links: each layer publishes a
# folder of links to its headers instead of the whole of src/, so including a header of a higher
# layer does not compile. The layers up to midi see no GUI module of JUCE.

set(TONVARIUM_LAYER_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/layer-include)

# tonvarium_add_layer(NAME FOLDERS folder... [EXCLUDE folder...] [GUI] [LINKS target...])
function(tonvarium_add_layer name)
    cmake_parse_arguments(LAYER "GUI" "" "FOLDERS;EXCLUDE;LINKS" ${ARGN})
    set(sources)
    foreach(folder IN LISTS LAYER_FOLDERS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
        list(APPEND sources ${found})
    endforeach()
    foreach(folder IN LISTS LAYER_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "/src/${folder}/")
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/src/app/Main\\.cpp$")

    # The layer's headers, linked under their path below src/.
    set(include_dir ${TONVARIUM_LAYER_INCLUDE_ROOT}/${name})
    file(REMOVE_RECURSE ${include_dir})
    set(headers ${sources})
    list(FILTER headers INCLUDE REGEX "\\.h$")
    foreach(header IN LISTS headers)
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${header})
        get_filename_component(folder ${include_dir}/${relative} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(CREATE_LINK ${header} ${include_dir}/${relative} SYMBOLIC)
    endforeach()

    add_library(tonvarium_${name} STATIC ${sources})
    target_include_directories(tonvarium_${name} PUBLIC ${include_dir})
    if(LAYER_GUI)
        target_link_libraries(tonvarium_${name} PUBLIC tonvarium_juce_gui)
    else()
        target_link_libraries(tonvarium_${name} PUBLIC tonvarium_juce_base)
    endif()
    foreach(lower IN LISTS LAYER_LINKS)
        target_link_libraries(tonvarium_${name} PUBLIC tonvarium_${lower})
    endforeach()
    tonvarium_use_warnings(tonvarium_${name})
endfunction()

tonvarium_add_layer(platform FOLDERS platform EXCLUDE platform/gui)
# The clipboard's X11 back end (src/platform/clipboard) has an X connection of its own.
find_package(X11 REQUIRED)
target_link_libraries(tonvarium_platform PRIVATE X11::X11)

tonvarium_add_layer(data FOLDERS data LINKS platform)
tonvarium_add_layer(files FOLDERS files LINKS data)
tonvarium_add_layer(midi FOLDERS midi EXCLUDE midi/gui LINKS data)
tonvarium_add_layer(platform_gui FOLDERS platform/gui GUI LINKS platform)
tonvarium_add_layer(ui_shared FOLDERS ui/shared GUI LINKS data platform_gui)
tonvarium_add_layer(midi_gui FOLDERS midi/gui GUI LINKS midi ui_shared)
tonvarium_add_layer(frame FOLDERS app ui EXCLUDE ui/shared GUI LINKS files midi_gui)

# Files in resources/ are embedded in the binary; the platform layer reaches them by name
# (ResourceBundle) through TonvariumBinaryData.
file(GLOB TONVARIUM_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
list(FILTER TONVARIUM_RESOURCE_FILES EXCLUDE REGEX "/(README[^/]*|\\.[^/]*)$")
if(TONVARIUM_RESOURCE_FILES)
    juce_add_binary_data(tonvarium_resources
        NAMESPACE TonvariumBinaryData
        HEADER_NAME TonvariumBinaryData.h
        SOURCES ${TONVARIUM_RESOURCE_FILES})
    set_target_properties(tonvarium_resources PROPERTIES POSITION_INDEPENDENT_CODE ON)
    # JUCE regenerates the embedded data when the list of files changes; an edited picture or text
    # must do so too.
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/juce_binarydata_tonvarium_resources/JuceLibraryCode/BinaryData1.cpp
        APPEND DEPENDS ${TONVARIUM_RESOURCE_FILES})
    target_link_libraries(tonvarium_platform PUBLIC tonvarium_resources)
    target_compile_definitions(tonvarium_platform PUBLIC TONVARIUM_HAS_RESOURCES=1)
endif()
