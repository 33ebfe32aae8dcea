# One test executable per test class, so that `<executable> <function>` runs one test alone.
# mordwick_add_test(<name> [SOURCES extra...] LIBRARIES libs...) builds <name>.cpp and the extra
# sources, and registers it with ctest to run headless.
function(mordwick_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${name} ${name}.cpp ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  # A static Qt has only the platform plugins that an executable imports.
  if(WIN32)
    qt_import_plugins(${name} INCLUDE Qt6::QOffscreenIntegrationPlugin)
  endif()
endfunction()
