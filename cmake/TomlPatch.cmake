# orbilane_patched_toml_headers(<installed> <patch> <copy> <out-var>)
# Where the build finds toml++'s headers with <patch> applied: a copy of the
# folder <installed>/toml++ under <copy>, patched, when the installed headers
# lack the fix; nothing (<out-var> empty: use them as installed) when they
# already carry it, as after a distribution update. Stops the configure only
# when the patch neither applies nor is there already. The outcome is kept
# in <copy> per patch content, so the headers' times (and with them every
# file that includes them) stay put across reconfigures.
function(orbilane_patched_toml_headers installed patch copy out_var)
  file(SHA256 ${patch} patch_hash)
  set(patched ${copy}/${patch_hash}.patched)
  set(already_fixed ${copy}/${patch_hash}.already-fixed)
  if(NOT EXISTS ${patched} AND NOT EXISTS ${already_fixed})
    find_program(PATCH_PROGRAM patch REQUIRED)
    file(REMOVE_RECURSE ${copy})
    file(COPY ${installed}/toml++ DESTINATION ${copy})
    # Headers that already carry the fix take the patch backwards cleanly.
    # --force: never take an unpatched file for a reversed patch.
    execute_process(COMMAND ${PATCH_PROGRAM} -p1 --dry-run --reverse --force --silent -i ${patch}
                    WORKING_DIRECTORY ${copy} RESULT_VARIABLE reverse_result
                    INPUT_FILE /dev/null OUTPUT_QUIET ERROR_QUIET)
    if(reverse_result EQUAL 0)
      file(REMOVE_RECURSE ${copy}/toml++)
      file(TOUCH ${already_fixed})
    else()
      execute_process(COMMAND ${PATCH_PROGRAM} -p1 --forward --silent -i ${patch}
                      WORKING_DIRECTORY ${copy} RESULT_VARIABLE patch_result
                      INPUT_FILE /dev/null)
      if(NOT patch_result EQUAL 0)
        message(FATAL_ERROR "Could not apply ${patch} to ${installed}/toml++, and the headers do "
                            "not carry its fix already")
      endif()
      file(TOUCH ${patched})
    endif()
  endif()
  if(EXISTS ${patched})
    set(${out_var} ${copy} PARENT_SCOPE)
  else()
    set(${out_var} "" PARENT_SCOPE)
  endif()
endfunction()
