# The version block that both programs carry, so that GetFileInfo reads their
# FileVersion as it reads that of any Windows executable.
#
# rgm_embed_version_info(<target>
#     PRODUCT_NAME <text> FILE_DESCRIPTION <text> ORIGINAL_FILENAME <text>
#     INTERNAL_NAME <text> COMPANY_NAME <text> [LEGAL_COPYRIGHT <text>]
#     [VERSION <x.y.z>])
#   Generates at build time the block of <target> from VERSION (default: the
#   project version) and the names given: FileVersion and ProductVersion are
#   the version text, the fixed part holds its numbers. On ELF systems the
#   block goes into the section ".rgm_version" of the program, kept by the
#   linker; on Windows it becomes the program's version resource.
#   LEGAL_COPYRIGHT defaults to "Copyright (C) <COMPANY_NAME>".
#
# rgm_add_version_test(<target>)
#   Adds the CTest test <target>_version, which reads the built program with
#   GetFileInfo and passes when its FileVersion is the embedded version.
#
# Both need the targets of fileinfo/ (the generator and the checker), so call
# them after that folder is added.

function(rgm_embed_version_info target)
  cmake_parse_arguments(ARG ""
    "PRODUCT_NAME;FILE_DESCRIPTION;ORIGINAL_FILENAME;INTERNAL_NAME;COMPANY_NAME;LEGAL_COPYRIGHT;VERSION"
    "" ${ARGN})
  foreach(required PRODUCT_NAME FILE_DESCRIPTION ORIGINAL_FILENAME INTERNAL_NAME COMPANY_NAME)
    if(NOT DEFINED ARG_${required})
      message(FATAL_ERROR "rgm_embed_version_info(${target}): ${required} is required")
    endif()
  endforeach()
  if(NOT DEFINED ARG_VERSION)
    set(ARG_VERSION "${PROJECT_VERSION}")
  endif()
  if(NOT DEFINED ARG_LEGAL_COPYRIGHT)
    set(ARG_LEGAL_COPYRIGHT "Copyright (C) ${ARG_COMPANY_NAME}")
  endif()

  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_version")
  set(source "${dir}/version_block.cpp")
  set(bin "${dir}/version_block.bin")
  add_custom_command(
    OUTPUT "${source}" "${bin}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND rgm_version_block_gen "${source}" "${bin}" "${ARG_VERSION}"
      "CompanyName=${ARG_COMPANY_NAME}"
      "FileDescription=${ARG_FILE_DESCRIPTION}"
      "InternalName=${ARG_INTERNAL_NAME}"
      "LegalCopyright=${ARG_LEGAL_COPYRIGHT}"
      "OriginalFilename=${ARG_ORIGINAL_FILENAME}"
      "ProductName=${ARG_PRODUCT_NAME}"
    DEPENDS rgm_version_block_gen
    COMMENT "Version block of ${target} (${ARG_VERSION})"
    VERBATIM)
  if(WIN32)
    # The same bytes as the version resource (type 16, name 1).
    set(rc "${dir}/version_block.rc")
    file(CONFIGURE OUTPUT "${rc}" CONTENT "1 16 \"${bin}\"\n")
    set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${bin}")
    target_sources(${target} PRIVATE "${rc}")
  else()
    target_sources(${target} PRIVATE "${source}")
  endif()
  set_property(TARGET ${target} PROPERTY RGM_FILE_VERSION "${ARG_VERSION}")
endfunction()

function(rgm_add_version_test target)
  add_test(NAME ${target}_version
    COMMAND rgm_version_check $<TARGET_FILE:${target}> $<TARGET_PROPERTY:${target},RGM_FILE_VERSION>)
  if(RGM_WINE_TESTS)
    set_tests_properties(${target}_version PROPERTIES LABELS wine FIXTURES_REQUIRED wine)
  endif()
endfunction()
