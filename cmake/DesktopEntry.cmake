# The desktop entry from its template, with the program's path as the Exec
# word: quoted by the desktop-entry rules when it holds a reserved character,
# "%" doubled (it starts a field code), and backslashes doubled once more
# for the key-file layer beneath.
function(orbilane_write_desktop_entry template output program)
  set(word "${program}")
  if(word MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" word "${word}")
    set(word "\"${word}\"")
  endif()
  string(REPLACE "%" "%%" word "${word}")
  string(REPLACE "\\" "\\\\" word "${word}")
  set(ORBILANE_EXEC "${word}")
  configure_file("${template}" "${output}" @ONLY)
endfunction()
