# The tests' own libretro frontend, for the core's tests and its fuzzer.
if(WIN32)
  set(core_library core_library_windows.cpp)
else()
  set(core_library core_library_posix.cpp)
endif()
add_library(libretro_frontend STATIC ${CMAKE_CURRENT_LIST_DIR}/core_frontend.cpp
            ${CMAKE_CURRENT_LIST_DIR}/${core_library})
target_include_directories(libretro_frontend PUBLIC ${PROJECT_SOURCE_DIR} ${LIBRETRO_INCLUDE_DIR})
target_compile_definitions(libretro_frontend PUBLIC LIBRETRO_CORE="$<TARGET_FILE:plasmaworm_libretro>")
target_link_libraries(libretro_frontend PUBLIC ${CMAKE_DL_LIBS})
add_dependencies(libretro_frontend plasmaworm_libretro)
