# tobrix_embed(<target> <file> SYMBOL <namespace>::<name> [COMPRESS])
#
# Builds a file into a target. The target's sources then include "embedded/<name>.h", which declares
#
#   extern const std::string_view <name>;                 the bytes, as a zlib stream with COMPRESS
#   extern const std::size_t <name>Size;                  the size of the file itself
#   inline constexpr std::string_view <name>FileName;     its name, without the directory
function(tobrix_embed target file)
  cmake_parse_arguments(PARSE_ARGV 2 arg "COMPRESS" "SYMBOL" "")
  string(REGEX MATCH "^(.+)::([^:]+)$" _ "${arg_SYMBOL}")
  set(namespace ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  cmake_path(ABSOLUTE_PATH file)

  set(root "${PROJECT_BINARY_DIR}/embedded/${target}")
  set(stem "${root}/embedded/${name}")
  file(MAKE_DIRECTORY "${root}/embedded")
  add_custom_command(
    OUTPUT "${stem}.h" "${stem}.cpp"
    COMMAND embed "${file}" "${stem}" ${namespace} ${name} $<IF:$<BOOL:${arg_COMPRESS}>,zlib,plain>
    DEPENDS embed "${file}"
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE "${stem}.h" "${stem}.cpp")
  target_include_directories(${target} PRIVATE "${root}")
endfunction()

add_executable(embed "${CMAKE_CURRENT_LIST_DIR}/embed.cpp")
set_target_properties(embed PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tools")
target_link_libraries(embed PRIVATE ZLIB::ZLIB)
