# Fast rebuilds where the tools are there; nothing here is required.
find_program(TONVARIUM_CCACHE ccache)
if(TONVARIUM_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=time_macros,include_file_mtime CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${TONVARIUM_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()

find_program(TONVARIUM_LLD ld.lld)
if(TONVARIUM_LLD)
    add_link_options(-fuse-ld=lld)
endif()

if(TONVARIUM_SANITIZE)
    add_compile_options(-fsanitize=${TONVARIUM_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=${TONVARIUM_SANITIZE})
endif()

if(TONVARIUM_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "TONVARIUM_FUZZ needs clang")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# The project's own targets build with JUCE's recommended warning flags (JUCE's sources keep their
# own): tonvarium_use_warnings(target), once find_package(JUCE) has defined them.
function(tonvarium_use_warnings target)
    target_link_libraries(${target} PRIVATE juce::juce_recommended_warning_flags)
endfunction()
