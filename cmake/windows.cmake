# The Windows build (cross-built with MinGW-w64 against a static Qt, scripts/windows.sh): every
# executable links the C and C++ runtimes and winpthreads in, so none needs a DLL beside it.
enable_language(RC)
add_link_options(-static)

# ctest runs the test executables through Wine, in a Wine folder of this build's own.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(MORDWICK_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${MORDWICK_WINEPREFIX} ${PROJECT_SOURCE_DIR}/windows/wine_run.sh)
endif()
