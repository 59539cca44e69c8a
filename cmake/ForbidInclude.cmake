# cmake -DFOLDER=<folder> -DPREFIX=<header prefix> -DREASON=<text> -DSTAMP=<file>
#   -P ForbidInclude.cmake
# Fails, naming the file and the line, when a header or source file of FOLDER
# includes a header whose path starts with PREFIX; touches STAMP otherwise.
file(GLOB files ${FOLDER}/*.h ${FOLDER}/*.cpp ${FOLDER}/*.inc)
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]${PREFIX}")
  if(lines)
    message(FATAL_ERROR "${file}: ${lines}\n${REASON}")
  endif()
endforeach()
file(TOUCH ${STAMP})
