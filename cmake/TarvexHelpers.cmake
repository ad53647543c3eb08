# One settings target every Tarvex target links: language level, warnings, strict Qt.
add_library(tarvex_common INTERFACE)
target_compile_features(tarvex_common INTERFACE cxx_std_20)
target_compile_definitions(tarvex_common INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_USE_QSTRINGBUILDER
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_FOREACH
  # A connection without a context object outlives its receiver (Qt 6.7 and later refuse it).
  QT_NO_CONTEXTLESS_CONNECT
  # Qt 5's containers; Qt 6's iterators are always strict, so this only keeps the habit.
  QT_STRICT_ITERATORS
  # Nothing Qt deprecated up to the oldest Qt we build with (6.4): BEFORE is the
  # name Qt 6.4 reads, UP_TO the one from Qt 6.5 on.
  QT_DISABLE_DEPRECATED_BEFORE=0x060400
  QT_DISABLE_DEPRECATED_UP_TO=0x060400
  $<$<PLATFORM_ID:Windows>:NOMINMAX UNICODE _UNICODE>)
if(MSVC)
  target_compile_options(tarvex_common INTERFACE /W4 /permissive-)
else()
  target_compile_options(tarvex_common INTERFACE -Wall -Wextra -Wpedantic
    -Wold-style-cast -Woverloaded-virtual -Wnon-virtual-dtor -Wcast-qual)
endif()
target_include_directories(tarvex_common INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/templates/Version.h.in ${CMAKE_BINARY_DIR}/generated/Version.h @ONLY)

option(TARVEX_WERROR "Treat compiler warnings as errors (CI builds)" OFF)
if(TARVEX_WERROR)
  target_compile_options(tarvex_common INTERFACE $<IF:$<CXX_COMPILER_ID:MSVC>,/WX,-Werror>)
endif()
if(TARVEX_SANITIZE)
  target_compile_options(tarvex_common INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(tarvex_common INTERFACE -fsanitize=address,undefined)
endif()

# A static rule library made of every source file in a folder, so a new file
# needs no edit of the build.
function(tarvex_folder_library name dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT _src)
    return()
  endif()
  add_library(${name} STATIC ${_src})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_link_libraries(${name} PUBLIC tarvex_common ${ARGN})
endfunction()
