# Manual pages of every program built, made by help2man from the programs'
# own --help and --version, installed in share/man/man1 and checked with
# `man --warnings` by the tests.  Called at the end of the top-level
# CMakeLists (deferred) so that every program's target exists by then.
function(tivro_program_pages)
  find_program(HELP2MAN help2man)
  if(NOT HELP2MAN)
    message(STATUS "help2man not found (Debian package help2man): no manual pages")
    return()
  endif()
  set(pages)
  foreach(prog tivroconvert tivroextract tivroedge tivrofourier tivroshell tivrodist tivrograph
               tivropath tivrobench tivrobatch)
    if(prog STREQUAL "tivrobatch")
      set(exe ${CMAKE_BINARY_DIR}/bin/tivrobatch)
      set(deps ${PROJECT_SOURCE_DIR}/batch/tivrobatch)
    elseif(TARGET ${prog})
      set(exe $<TARGET_FILE:${prog}>)
      set(deps ${prog} ${PROJECT_SOURCE_DIR}/platform/program_help.cc)
    else()
      continue()
    endif()
    set(page ${CMAKE_BINARY_DIR}/man/${prog}.1)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${PROJECT_SOURCE_DIR}/batch/make_man_page.sh ${exe} ${page}
      DEPENDS ${deps} ${PROJECT_SOURCE_DIR}/batch/make_man_page.sh
      COMMENT "Manual page ${prog}.1" VERBATIM)
    list(APPEND pages ${page})
    add_test(NAME man_page_${prog} COMMAND ${PROJECT_SOURCE_DIR}/batch/check_man_page.sh ${page})
    add_test(NAME help_and_version_${prog} COMMAND ${PROJECT_SOURCE_DIR}/batch/check_help.sh ${exe})
    if(NOT prog STREQUAL "tivrobatch")
      # SDL2 is loaded at the first window, never at start-up (sdl_api.h).
      add_test(NAME starts_without_sdl_${prog}
               COMMAND sh -c "! readelf -d \"$0\" | grep -q 'NEEDED.*libSDL2'" ${exe})
    endif()
  endforeach()
  add_custom_target(tivro_man_pages ALL DEPENDS ${pages})
  # The batch tests run TIVROEDGE too once it is built.
  if(TARGET tivroedge AND TARGET tivro_batch_test)
    add_dependencies(tivro_batch_test tivroedge)
  endif()
  install(FILES ${pages} DESTINATION share/man/man1)
endfunction()
