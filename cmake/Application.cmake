add_executable(quillotan-tonvarium ${CMAKE_SOURCE_DIR}/src/app/Main.cpp)
target_link_libraries(quillotan-tonvarium PRIVATE tonvarium_frame)
target_compile_options(quillotan-tonvarium PRIVATE ${TONVARIUM_WARNINGS})
set_target_properties(quillotan-tonvarium PROPERTIES OUTPUT_NAME "quillotan-tonvarium")
