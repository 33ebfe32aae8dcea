# The distribution's hardening for every target: fortified libc calls, the stack protector,
# format-string checks and relocations made read-only and bound at start. The flags are those
# that dpkg-buildflags adds for hardening, so the build follows what Debian asks of its packages;
# without dpkg-buildflags, the same set that Debian 12 gives. -DMORDWICK_HARDENING=OFF leaves
# them out, for a build that brings its own instrumentation.
option(MORDWICK_HARDENING "Build with the distribution's hardening flags" ON)
# dpkg-buildflags gives flags for Linux (ELF) executables; for Windows, MinGW-w64's linker marks
# every executable for address space randomisation and no-execute data on its own.
if(NOT MORDWICK_HARDENING OR WIN32)
  return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)

# The flags that dpkg-buildflags gives for one variable with its hardening features set so.
function(buildflags variable features out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${features} ${DPKG_BUILDFLAGS} --get ${variable}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

# Those of one variable that come from hardening: given with it all on and not with it off
# (with it off, dpkg-buildflags adds flags of its own, such as the gcc options that turn PIE off).
function(hardening_flags variable out)
  buildflags(${variable} +all with)
  buildflags(${variable} -all without)
  foreach(flag IN LISTS without)
    list(REMOVE_ITEM with ${flag})
  endforeach()
  set(${out} ${with} PARENT_SCOPE)
endfunction()

if(DPKG_BUILDFLAGS)
  hardening_flags(CPPFLAGS preprocessor_flags)
  hardening_flags(CXXFLAGS compiler_flags)
  hardening_flags(LDFLAGS linker_flags)
else()
  set(preprocessor_flags -D_FORTIFY_SOURCE=2)
  set(compiler_flags -fstack-protector-strong -Wformat -Werror=format-security)
  set(linker_flags -Wl,-z,relro -Wl,-z,now)
endif()
string(REPLACE ";" " " shown "${preprocessor_flags};${compiler_flags};${linker_flags}")
message(STATUS "Hardening: ${shown}")

# Fortified calls need the optimiser: glibc warns about _FORTIFY_SOURCE in an unoptimised build.
add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${preprocessor_flags}>" ${compiler_flags})
add_link_options(${linker_flags})
