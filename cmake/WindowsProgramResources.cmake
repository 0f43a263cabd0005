# The application manifest and the version resource of a Windows program,
# made from the templates in packaging/windows/ and the project's version:
#   trelk_windows_program_resources(TARGET DESCRIPTION [DIALOG])
# Every program runs asInvoker: with the user's own rights and no file
# virtualisation, so that a folder the user cannot write gives the
# program's own messages instead of files silently kept elsewhere. The
# supported systems keep Windows from running it in a compatibility mode.
# DIALOG adds what only the dialog program declares (Dialog.manifest.part):
# system DPI awareness, because its dialogs are laid out in dialog units of
# their font and so grow with the DPI by themselves, with sharp text,
# instead of being stretched as a bitmap; and the common controls 6, the
# controls in the system's current look.
set(TRELK_WINDOWS_TEMPLATES ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows)

function(trelk_windows_program_resources target description)
  cmake_parse_arguments(PARSE_ARGV 2 arg "DIALOG" "" "")
  set(TRELK_PROGRAM_NAME ${target})
  set(TRELK_PROGRAM_FILE ${target}.exe)
  set(TRELK_PROGRAM_DESCRIPTION ${description})

  # A version of four numbers for the binary fields, missing ones 0.
  string(REPLACE "." ";" numbers "${PROJECT_VERSION}")
  list(APPEND numbers 0 0 0)
  list(SUBLIST numbers 0 4 numbers)
  list(JOIN numbers "." TRELK_VERSION_QUAD)
  list(JOIN numbers "," TRELK_VERSION_COMMAS)

  set(TRELK_DIALOG_MANIFEST "")
  if(arg_DIALOG)
    file(READ ${TRELK_WINDOWS_TEMPLATES}/Dialog.manifest.part TRELK_DIALOG_MANIFEST)
  endif()
  set(directory ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(TRELK_MANIFEST_FILE ${directory}/${target}.manifest)
  configure_file(${TRELK_WINDOWS_TEMPLATES}/Program.manifest.in ${TRELK_MANIFEST_FILE} @ONLY)
  configure_file(${TRELK_WINDOWS_TEMPLATES}/ProgramResources.rc.in
                 ${directory}/ProgramResources.rc @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${TRELK_WINDOWS_TEMPLATES}/Dialog.manifest.part)
  set_source_files_properties(${directory}/ProgramResources.rc PROPERTIES
                              OBJECT_DEPENDS ${TRELK_MANIFEST_FILE})
  target_sources(${target} PRIVATE ${directory}/ProgramResources.rc)
endfunction()
