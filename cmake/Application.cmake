add_executable(quillotan-tonvarium ${CMAKE_SOURCE_DIR}/src/app/Main.cpp)
target_link_libraries(quillotan-tonvarium PRIVATE tonvarium_frame)
tonvarium_use_warnings(quillotan-tonvarium)
set_target_properties(quillotan-tonvarium PROPERTIES OUTPUT_NAME "quillotan-tonvarium")
